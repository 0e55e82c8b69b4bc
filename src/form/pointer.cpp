// The pointer on the form: the mouse driver set up for the form's area, and
// its event handler, which keeps the cursor record on the cell under the
// pointer and the buttons held.
#include "console/input.h"
#include "console/platform/mouse.h"
#include "core/dimvars.h"
#include "form/form.h"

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
