// Keys from the type-ahead buffer and the mouse through its driver. Every
// key test and every wait for a key is a poll: it gives the backend a turn
// to take its pending events.
#include "console/input.h"

#include "console/platform/backend.h"
#include "console/platform/exit.h"
#include "console/platform/keyboard.h"
#include "console/platform/mouse.h"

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

bool mouse_driver_answers() {
  // What the reset answers when a driver is installed.
  constexpr uint16_t driver_present = 0xFFFF;
  return static_cast<uint16_t>(mouse_driver(MOUSE_RESET, nullptr, nullptr, nullptr)) ==
         driver_present;
}

void call_mouse_driver(int function, int16_t* bx, int16_t* cx, int16_t* dx) {
  if (!has_mouse) return;
  int16_t b = bx ? *bx : 0, c = cx ? *cx : 0, d = dx ? *dx : 0;
  mouse_driver(static_cast<int16_t>(function), &b, &c, &d);
  // Reset, show and hide take no values and give none back.
  if (function == MOUSE_RESET || function == MOUSE_SHOW_POINTER || function == MOUSE_HIDE_POINTER)
    return;
  if (bx) *bx = b;
  if (cx) *cx = c;
  if (dx) *dx = d;
}
