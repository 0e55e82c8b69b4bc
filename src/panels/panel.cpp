#include "panels/panel.h"

#include <cstdint>
#include <cstdio>

#include "console/input.h"
#include "console/platform/mouse.h"
#include "console/screen.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "form/form.h"
#include "form/form_table.h"
#include "pictures/picture.h"

int panel_key() {
  if (!key_ready()) return -1;
  return key_char(navigate_key());
}

bool panel_act_requested(int key) {
  return cursor_state.button == MOUSE_LEFT_BUTTON || key == CHAR_SPACE;
}

bool panel_cursor_on(const FormField& field) {
  const FormBox& box = form_box(field.box);
  return cursor_state.row == field.row && cursor_state.column >= box.first_column &&
         cursor_state.column <= box.last_column;
}

void panel_highlight(const FormField& field) {
  const FormBox& box = form_box(field.box);
  print_at(box.bar, colour_label, draw_xor, box.bar_column, field.row);
}

void panel_leave(const FormField& field) {
  panel_highlight(field);
  cursor_state.button = 0;
  if (cursor_state.help_state == HELP_SHOWN) {
    clear_help_area();
    cursor_state.help_state = HELP_NONE;
  }
}

namespace {

// The help lines of a field; those of several lines only while the cursor is
// still on the field, so that a move away stops them.
void show_field_help(const PanelField& panel) {
  const FormField& field = panel.field;
  if (field.help_lines == 1) {
    print_at(field.help[0], colour_label, draw_plain, help_text_column, help_line_row);
    return;
  }
  for (int i = 0; i < field.help_lines; ++i)
    if (cursor_state.row == field.row)
      print_at(field.help[i], colour_label, draw_plain, help_text_column, help_area_first_row + i);
  if (panel.more_help != nullptr && cursor_state.row == field.row) panel.more_help();
}

// The precision examples: the title on the last row of the help area, the
// precisions 0 to 4 in the left column and 5 to 8 in the right one, each
// value after its label "(p)".
constexpr int examples_title_column = 16;
constexpr int examples_left_column = 20;
constexpr int examples_right_column = 47;
constexpr int examples_in_left_column = 5;
constexpr int example_label_cells = 4;

}  // namespace

void run_field_panel(const PanelField& panel, void (*act)(const FormField& field)) {
  const FormField& field = panel.field;
  panel_highlight(field);
  show_field_help(panel);
  while (panel_cursor_on(field)) {
    const int key = panel_key();
    if (panel_act_requested(key)) {
      act(field);
      break;
    }
    if (cursor_state.help_state == HELP_ASKED) {
      if (panel.graphic_help != nullptr)
        panel.graphic_help();
      else
        draw_picture(field.picture);
    }
  }
  const bool clear_lines = field.help_lines > 1 && cursor_state.help_state != HELP_SHOWN;
  panel_leave(field);
  if (clear_lines) {
    clear_help_area();
    cursor_state.help_state = HELP_NONE;
  }
}

namespace {

int16_t& held_int(const FormField& field) { return dim_var_set.ints[field.slot]; }

// How many cells a number of the form takes when written with "%d".
int cells_of(int value) {
  char text[16];
  return std::snprintf(text, sizeof text, "%d", value);
}

// The integer typed over the field, within range; the old one when the
// text is refused.
void enter_held_int(const FormField& field, int range_code) {
  held_int(field) = static_cast<int16_t>(
      enter_integer(held_int(field), field.value_column, field.row, field.width, range_code));
}

}  // namespace

bool enter_system_number(const FormField& field, void (*show_system)()) {
  const int old = held_int(field);
  enter_held_int(field, integer_range(field.slot));
  if (held_int(field) != old) {
    // A number of several cells (read from a file) leaves the cell after the
    // entry's behind.
    print_at(" ", colour_label, draw_plain, field.value_column + field.width, field.row);
    show_system();
    return true;
  }
  // The refused entry printed the old number back over the system's name.
  if (cells_of(old) > 2) show_system();
  return false;
}

bool enter_precision(const FormField& field) {
  const int old = held_int(field);
  enter_held_int(field, integer_range(field.slot));
  if (held_int(field) == old) return false;
  // The form writes a precision with "%-2d"; a value read from a file may
  // have taken more cells than the entry's one.
  char text[16];
  std::snprintf(text, sizeof text, "%-2d", held_int(field));
  const int previous = cells_of(old);
  print_at(pad_text(text, previous > 2 ? previous : 2), colour_value, draw_plain,
           field.value_column, field.row);
  return true;
}

void show_precision_examples(const char* title, int precision_slot,
                             void (*show_value)(int column, int row)) {
  const int16_t remembered = dim_var_set.ints[precision_slot];
  cursor_state.help_state = HELP_SHOWN;
  clear_help_area();
  call_mouse_driver(MOUSE_HIDE_POINTER);
  print_at(title, colour_label, draw_plain, examples_title_column, help_area_last_row);
  for (int p = 0; p <= 8; ++p) {
    dim_var_set.ints[precision_slot] = static_cast<int16_t>(p);
    const bool left = p < examples_in_left_column;
    const int column = left ? examples_left_column : examples_right_column;
    const int row = help_area_first_row + (left ? p : p - examples_in_left_column);
    char label[8];
    std::snprintf(label, sizeof label, "(%d)", p);
    print_at(label, colour_label, draw_plain, column - example_label_cells, row);
    show_value(column, row);
  }
  dim_var_set.ints[precision_slot] = remembered;
  call_mouse_driver(MOUSE_SHOW_POINTER);
}
