// Keyboard navigation over the field grid. The cursor stands in one of four
// cursor columns: 3 (On/Off), 14 (Size/Distance and Scalars), 41 (Units,
// Angles, Text Extension, Arrowhead Name) and 70 (Zeroes and Option).
#include "console/input.h"
#include "console/platform/platform.h"
#include "core/dimvars.h"
#include "form/form.h"

namespace {

int snapped_column(int column, int row) {
  if (column <= 11) return 3;
  if (column <= 38) return 14;
  if (column <= 68) return 41;
  return row <= 16 ? 70 : 41;
}

void move_up(int& column, int& row) {
  --row;
  if (row == 7) row = 8;
  if (column == 70 && row >= 9 && row <= 12) row = 8;
  if (column == 41 && row == 12) row = 11;
  if (column == 41 && row == 17) row = 16;
  if (column != 3 && row == 20) row = 19;
  if (column == 3 && (row == 22 || row == 23)) row = 21;
}

void move_down(int& column, int& row) {
  ++row;
  if (column == 70 && row >= 9 && row <= 11) row = 13;
  if ((column == 41 || column == 70) && row == 12) row = 13;
  if ((column == 41 || column == 70) && row == 17) {
    row = 18;
    column = 41;
  }
  if (column != 3 && row == 20) row = 21;
  if (column == 3 && row >= 22 && row <= 24) row = 21;
  if (column != 3 && row == 24) row = 23;
}

// Over a heading row the cursor steps into the field row below it.
int below_heading(int row) {
  if (row == 12 || row == 17 || row == 20) return row + 1;
  return row;
}

void move_right(int& column, int& row) {
  switch (column) {
    case 3:
      column = 14;
      if (row == 20) row = 21;
      break;
    case 14:
      column = 41;
      row = below_heading(row);
      break;
    case 41:
      column = row <= 16 ? 70 : 3;
      if (row >= 8 && row <= 11) row = 8;
      if (row == 12) row = 13;
      if (row == 22 || row == 23) row = 21;
      break;
    default:
      // Only Home reaches rows 22 and 23 here; it lands on SAH, the bottom
      // field of the On/Off column.
      column = 3;
      if (row == 22 || row == 23) row = 21;
      break;
  }
}

void move_left(int& column, int& row) {
  switch (column) {
    case 3:
      row = below_heading(row);
      column = row <= 16 ? 70 : 41;
      if (column == 70 && row >= 8 && row <= 11) row = 8;
      break;
    case 14:
      column = 3;
      if (row == 22 || row == 23) row = 21;
      break;
    case 41:
      column = row == 20 ? 3 : 14;
      break;
    default:
      column = 41;
      row = below_heading(row);
      break;
  }
}

}  // namespace

uint16_t navigate_key() {
  int column = snapped_column(cursor_state.column, cursor_state.row);
  int row = cursor_state.row;
  cursor_state.column = static_cast<int16_t>(column);

  const uint16_t key = read_key();
  if (key == KEY_ESC) request_exit(0);
  if (key == KEY_SPACE) return CHAR_SPACE;
  if ((key & 0x0F) != 0) return key;

  uint8_t scan = key_scan(key);
  switch (scan) {
    case SCAN_HOME:
      column = 70;
      scan = SCAN_RIGHT;
      break;
    case SCAN_END:
      column = 3;
      scan = SCAN_LEFT;
      break;
    case SCAN_PGUP:
      row = 9;
      scan = SCAN_UP;
      break;
    case SCAN_PGDN:
      row = 22;
      if (column == 70) column = 41;
      scan = SCAN_DOWN;
      break;
    default:
      break;
  }
  if (scan == SCAN_F1) {
    if (cursor_state.help_state == HELP_NONE) cursor_state.help_state = HELP_ASKED;
    return 0;
  }
  switch (scan) {
    case SCAN_UP:
      move_up(column, row);
      break;
    case SCAN_DOWN:
      move_down(column, row);
      break;
    case SCAN_RIGHT:
      move_right(column, row);
      break;
    case SCAN_LEFT:
      move_left(column, row);
      break;
    default:
      break;
  }
  cursor_state.column = static_cast<int16_t>(column);
  cursor_state.row = static_cast<int16_t>(row);
  int16_t x = static_cast<int16_t>(cell_pointer_x(column));
  int16_t y = static_cast<int16_t>(cell_pointer_y(row));
  call_mouse_driver(MOUSE_SET_POSITION, nullptr, &x, &y);
  return scan;
}
