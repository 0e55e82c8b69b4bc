// The pointer on the form: the mouse driver set up for the form's area, and
// its event handler, which keeps the cursor record on the cell under the
// pointer and the buttons held.
#include "console/input.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"
#include "core/dimvars.h"
#include "form/form.h"
#include "form/form_table.h"

void setup_mouse() {
  int16_t lo = pointer_area.top, hi = pointer_area.bottom;
  call_mouse_driver(MOUSE_SET_Y_RANGE, nullptr, &lo, &hi);
  lo = pointer_area.left;
  hi = pointer_area.right;
  call_mouse_driver(MOUSE_SET_X_RANGE, nullptr, &lo, &hi);
  call_mouse_driver(MOUSE_SHOW_POINTER);
  const FormField& start = form_field(start_field);
  int16_t x = cell_pointer_x(start.cursor_column), y = cell_pointer_y(start.row);
  call_mouse_driver(MOUSE_SET_POSITION, nullptr, &x, &y);
  mouse_driver_set_handler(MOUSE_MOVED | MOUSE_LEFT_PRESSED | MOUSE_RIGHT_PRESSED, on_mouse_event);
}

void on_mouse_event(int16_t events, int16_t buttons, int16_t x, int16_t y) {
  cursor_state.button = buttons;
  // Only a movement alone moves the cursor; a press leaves it on its cell.
  if (events == MOUSE_MOVED) {
    cursor_state.column = static_cast<int16_t>(x / CELL_WIDTH);
    cursor_state.row = static_cast<int16_t>(y / CELL_HEIGHT);
  }
}
