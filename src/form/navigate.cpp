// Keyboard navigation over the field grid. The cursor stands in one of four
// cursor columns, those of the fields of the form table: On/Off; Size/Distance
// and Scalars; Units, Angles, Text Extension and Arrowhead Name; Zeroes and
// Option. The moves step over the headings and between the boxes by the rows
// of the table.
#include "console/input.h"
#include "console/platform/exit.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"
#include "core/dimvars.h"
#include "form/form.h"
#include "form/form_table.h"

namespace {

// The four cursor columns, those of the fields of each column of boxes.
constexpr int on_off_column = form_field(FIELD_SE1).cursor_column;
constexpr int size_column = form_field(FIELD_ASZ).cursor_column;  // and Scalars
constexpr int middle_column = form_field(FIELD_SYS_UNITS).cursor_column;
constexpr int right_column = form_field(FIELD_ZIN).cursor_column;  // Zeroes and Option

// The rows the moves know.
constexpr int top_row = form_field(FIELD_SE1).row;  // every column begins on it
constexpr int top_headings_row = form_box(Box::on_off).heading_row;
constexpr int zin_row = form_field(FIELD_ZIN).row;
constexpr int exit_row = form_field(FIELD_EXIT).row;
constexpr int quit_row = form_field(FIELD_QUIT).row;  // the last row of the right column
constexpr int sah_row = form_field(FIELD_SAH).row;    // the last row of the On/Off column
constexpr int bottom_row = form_field(FIELD_BLK2).row;
constexpr int frame_bottom_row = SCREEN_ROWS - 1;  // the bottom rule of the frame
constexpr int angles_heading_row = form_box(Box::angles).heading_row;
constexpr int text_extension_heading_row = form_box(Box::text_extension).heading_row;
constexpr int arrowhead_heading_row = form_box(Box::arrowhead_name).heading_row;
constexpr int scalars_heading_row = form_box(Box::scalars).heading_row;
constexpr int option_heading_row = form_box(Box::option).heading_row;

static_assert(top_headings_row == top_row - 1, "the top headings stand right above the top row");
static_assert(form_field(FIELD_ALTF).row == bottom_row, "the size column ends with the middle one");

// A column of the screen belongs to the cursor column of its boxes; the rule
// between the middle and the right boxes still to the middle column, and
// below the Option box the middle boxes reach to the right edge.
int snapped_column(int column, int row) {
  if (column <= form_box(Box::on_off).last_column) return on_off_column;
  if (column <= form_box(Box::size_distance).last_column) return size_column;
  if (column <= form_box(Box::option).first_column) return middle_column;
  return row <= quit_row ? right_column : middle_column;
}

void move_up(int& column, int& row) {
  --row;
  if (row == top_headings_row) row = top_row;
  if (column == right_column && row > zin_row && row < exit_row) row = zin_row;
  if (column == middle_column && row == angles_heading_row) row = angles_heading_row - 1;
  if (column == middle_column && row == text_extension_heading_row)
    row = text_extension_heading_row - 1;
  if (column == middle_column && row == arrowhead_heading_row) row = arrowhead_heading_row - 1;
  if (column == size_column && row == scalars_heading_row) row = scalars_heading_row - 1;
  if (column == on_off_column && row > sah_row && row <= bottom_row) row = sah_row;
}

void move_down(int& column, int& row) {
  ++row;
  if (column == right_column && row > zin_row && row < option_heading_row) row = exit_row;
  if (column == middle_column && row == angles_heading_row) row = angles_heading_row + 1;
  if (column == right_column && row == option_heading_row) row = option_heading_row + 1;
  // Below Quit the boxes of the middle column take the cursor.
  if (column == right_column && row > quit_row) column = middle_column;
  if (column == middle_column && row == text_extension_heading_row)
    row = text_extension_heading_row + 1;
  if (column == middle_column && row == arrowhead_heading_row) row = arrowhead_heading_row + 1;
  if (column == size_column && row == scalars_heading_row) row = scalars_heading_row + 1;
  if (column == on_off_column && row > sah_row && row <= frame_bottom_row) row = sah_row;
  if (column != on_off_column && row == frame_bottom_row) row = bottom_row;
}

// Over a heading of the middle column the cursor steps into the field row
// below it.
int below_heading(int row) {
  if (row == angles_heading_row || row == text_extension_heading_row ||
      row == arrowhead_heading_row)
    return row + 1;
  return row;
}

void move_right(int& column, int& row) {
  if (column == on_off_column) {
    column = size_column;
    if (row == scalars_heading_row) row = scalars_heading_row + 1;
  } else if (column == size_column) {
    column = middle_column;
    row = below_heading(row);
  } else if (column == middle_column) {
    column = row <= quit_row ? right_column : on_off_column;
    if (row >= zin_row && row < option_heading_row) row = zin_row;
    if (row == option_heading_row) row = option_heading_row + 1;
    if (row > sah_row && row <= bottom_row) row = sah_row;
  } else {
    // Only Home reaches the rows below SAH here; it lands on SAH, the
    // bottom field of the On/Off column.
    column = on_off_column;
    if (row > sah_row && row <= bottom_row) row = sah_row;
  }
}

void move_left(int& column, int& row) {
  if (column == on_off_column) {
    row = below_heading(row);
    column = row <= quit_row ? right_column : middle_column;
    if (column == right_column && row >= zin_row && row < option_heading_row) row = zin_row;
  } else if (column == size_column) {
    column = on_off_column;
    if (row > sah_row && row <= bottom_row) row = sah_row;
  } else if (column == middle_column) {
    // The Scalars heading is no field: the move goes on to the On/Off column.
    column = row == scalars_heading_row ? on_off_column : size_column;
  } else {
    column = middle_column;
    row = below_heading(row);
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
  // A key whose character has any of its low four bits set is handed back
  // whole (letters, digits, Enter, Tab, Backspace).
  constexpr uint16_t low_character_bits = 0x0F;
  if ((key & low_character_bits) != 0) return key;

  uint8_t scan = key_scan(key);
  switch (scan) {
    case SCAN_HOME:
      column = right_column;
      scan = SCAN_RIGHT;
      break;
    case SCAN_END:
      column = on_off_column;
      scan = SCAN_LEFT;
      break;
    case SCAN_PGUP:
      row = top_row + 1;
      scan = SCAN_UP;
      break;
    case SCAN_PGDN:
      row = bottom_row - 1;
      if (column == right_column) column = middle_column;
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
