// Keys from the type-ahead buffer and the mouse through its driver. Every
// key test and every wait for a key is a poll: it gives the backend a turn
// to take its pending events.
#include "console/input.h"

#include "console/platform/platform.h"
#include "core/dimvars.h"

bool has_mouse;

uint16_t key_ready() {
  platform->poll();
  uint16_t code;
  return key_buffer_peek(&code) ? code : 0;
}

uint16_t read_key() {
  uint16_t code;
  while (!key_buffer_pop(&code)) platform->poll();
  return code;
}

uint8_t read_char() { return static_cast<uint8_t>(read_key() & 0xFF); }

void flush_keys() {
  uint16_t code;
  while (key_buffer_pop(&code)) {
  }
}

bool ctrl_key_filter(uint8_t scan, bool ctrl) {
  return ctrl && (scan == SCAN_ESC || scan == SCAN_C || scan == SCAN_SCROLL_LOCK);
}

// The keys typed are the keyboard filter's; the signals from outside end the
// run, those the backend chose (see set_end_signals), through its next poll.
void install_break_handler() { install_end_signal_handlers(); }

void call_mouse_driver(int function, int16_t* bx, int16_t* cx, int16_t* dx) {
  if (!has_mouse) return;
  int16_t b = bx ? *bx : 0, c = cx ? *cx : 0, d = dx ? *dx : 0;
  mouse_driver(static_cast<int16_t>(function), &b, &c, &d);
  if (function == 0 || function == 1 || function == 2) return;
  if (bx) *bx = b;
  if (cx) *cx = c;
  if (dx) *dx = d;
}

void setup_mouse() {
  int16_t lo = 113, hi = 332;
  call_mouse_driver(8, nullptr, &lo, &hi);
  lo = 24;
  hi = 560;
  call_mouse_driver(7, nullptr, &lo, &hi);
  call_mouse_driver(1);
  int16_t x = 24, y = 123;
  call_mouse_driver(4, nullptr, &x, &y);
  mouse_driver_set_handler(0x0B, on_mouse_event);
}

void on_mouse_event(int16_t events, int16_t buttons, int16_t x, int16_t y) {
  cursor_state.button = buttons;
  if (events == 1) {
    cursor_state.column = static_cast<int16_t>(x / 8);
    cursor_state.row = static_cast<int16_t>(y / 14);
  }
}
