// The line editor. While a line is edited the field is a solid cyan bar on
// which the typed characters and the position mark are drawn by XOR, and the
// mode word of the status cell reads " *EDIT*  " instead of "*SELECT*".
#include "entry/entry.h"

#include <cstdio>
#include <cstring>

#include "console/input.h"
#include "console/platform/mouse.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "form/values.h"

namespace {

// This must not exceed the 32 blocks of full_blocks, from which the bar is cut, and must leave
// room for the NUL in edit_buffer.
constexpr int max_width = 32;
char edit_buffer[40];

constexpr char full_block = '\xDB';
const char full_blocks[] =
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB"
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB";

// One character at a cell through the text cursor; the cursor is left on
// that cell.
void put_cell(char character, int colour, int column, int row) {
  set_text_cursor(column, row);
  teletype_char(static_cast<uint8_t>(character), static_cast<uint8_t>(colour));
  set_text_cursor(column, row);
}

// The mark is XORed onto a solid block, so painting the block again with paint_block removes it.
void draw_mark(int column, int row) { put_cell('_', colour_label | colour_xor, column, row); }
void paint_block(int column, int row) { put_cell(full_block, colour_label, column, row); }

}  // namespace

char* edit_field(int width, int column, int row) {
  if (width < 1) width = 1;
  if (width > max_width) width = max_width;
  // Keys still waiting from before are dropped so that they do not land in the field.
  flush_keys();
  call_mouse_driver(MOUSE_HIDE_POINTER);
  print_at(pad_text(full_blocks, width), colour_label, draw_plain, column, row);

  int position;
restart:
  // Going back to position 0 is enough to discard the typed text: the buffer is overwritten from
  // the start and gets its NUL only on Enter.
  position = 0;
  show_status(Status::edit);
  draw_mark(column, row);

  for (;;) {
    int input = -1;  // nothing
    // The right button counts as Enter, but a key that is ready in the same pass replaces it.
    if (cursor_state.button == MOUSE_RIGHT_BUTTON) input = CHAR_ENTER;
    if (key_ready()) {
      const uint16_t key = read_key();
      flush_keys();
      input = key == KEY_LEFT ? int{CHAR_BACKSPACE} : int{key_char(key)};
    }
    if (input < 0 || input >= first_ignored_character) continue;
    if (input == CHAR_ENTER) break;
    if (input == CHAR_ESC) {
      show_status(Status::clear);
      print_at(pad_text(full_blocks, width), colour_label, draw_plain, column, row);
      pause_seconds(1);
      flush_keys();
      goto restart;
    }
    if (input == CHAR_BACKSPACE) {
      if (position == 0) {
        show_status(Status::error);
        continue;
      }
      // A full field has no mark, and the cell at position lies outside it. With width 5 and
      // position 5 only cell 4 is repainted.
      if (position < width) paint_block(column + position, row);
      --position;
      paint_block(column + position, row);
      // The character just removed needs no clearing in edit_buffer, since position alone says how
      // much of it counts.
      draw_mark(column + position, row);
      continue;
    }
    if (input >= CHAR_SPACE && position < width) {
      edit_buffer[position] = static_cast<char>(input);
      paint_block(column + position, row);
      put_cell(static_cast<char>(input), colour_label | colour_xor, column + position, row);
      ++position;
      if (position < width) draw_mark(column + position, row);
      set_text_cursor(column + position, row);
      continue;
    }
    // Control characters without a meaning here end up at this point, and so does a printable
    // character when the field is full.
    show_status(Status::syntax);
  }

  // Removes the mark, which is there only while the field has a free cell.
  if (position < width) paint_block(column + position, row);
  show_status(Status::select);
  edit_buffer[position] = '\0';
  call_mouse_driver(MOUSE_SHOW_POINTER);
  flush_keys();
  return edit_buffer;
}

int enter_integer(int old_value, int column, int row, int width, int range_code) {
  // Five characters and the NUL just fill text, so the edited line is never cut by the copy.
  if (width > 5) width = 5;
  char text[6];
  std::snprintf(text, sizeof text, "%s", edit_field(width, column, row));
  int value = 0;
  if (!read_typed_integer(text, range_code, &value)) {
    value = old_value;
    show_status(Status::range);
  }
  char shown[16];
  // The number is right-aligned over the bar: 3 in a width of 5 prints as four blanks and "3".
  std::snprintf(shown, sizeof shown, "%*d", width, value);
  print_at(shown, colour_value, draw_plain, column, row);
  return value;
}

double read_distance(const char* text, const double* previous) {
  const DistanceReading reading = read_typed_distance(text, previous);
  // The refusal only picks the message; the value to return is already settled in the reading,
  // also for a refused text.
  if (reading.refusal == DistanceRefusal::syntax) show_status(Status::syntax);
  if (reading.refusal == DistanceRefusal::range) show_status(Status::range);
  return reading.value;
}

AngleReading read_angle(char* text) {
  const AngleReading reading = parse_angle(text);
  if (reading.refused) show_status(Status::syntax);
  return reading;
}

double enter_distance(double value, int column, int row, int width) {
  const char* text = edit_field(width, column, row);
  // The old value is passed as the previous one, so a refused text gives it back and the field
  // shows it again.
  const double result = read_distance(text, &value);
  show_distance(result, column, row, width);
  return result;
}
