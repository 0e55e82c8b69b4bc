#include "panels/panel.h"

#include <cstdint>
#include <cstdio>

#include "console/input.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "form/form.h"
#include "pictures/picture.h"

int panel_key() {
  if (!key_ready()) return -1;
  return key_char(navigate_key());
}

bool panel_act_requested(int key) {
  return cursor_state.button == MOUSE_LEFT_BUTTON || key == CHAR_SPACE;
}

bool panel_cursor_on(int row, int first_column, int last_column) {
  return cursor_state.row == row && cursor_state.column >= first_column &&
         cursor_state.column <= last_column;
}

void panel_leave(const char* bar, int bar_column, int row) {
  print_at(bar, colour_label, draw_xor, bar_column, row);
  cursor_state.button = 0;
  if (cursor_state.help_state == HELP_SHOWN) {
    clear_help_area();
    cursor_state.help_state = HELP_NONE;
  }
}

namespace {

// The help lines of a field; those of several lines only while the cursor is
// still on the field, so that a move away stops them.
void show_field_help(const PanelField& field) {
  if (field.help_lines == 1) {
    print_at(field.help[0], colour_label, draw_plain, 5, 3);
    return;
  }
  for (int i = 0; i < field.help_lines; ++i)
    if (cursor_state.row == field.row) print_at(field.help[i], colour_label, draw_plain, 5, 1 + i);
  if (field.more_help != nullptr && cursor_state.row == field.row) field.more_help();
}

}  // namespace

void run_field_panel(const PanelField& field, void (*act)(int row)) {
  print_at(field.bar, colour_label, draw_xor, field.bar_column, field.row);
  show_field_help(field);
  while (panel_cursor_on(field.row, field.first_column, field.last_column)) {
    const int key = panel_key();
    if (panel_act_requested(key)) {
      act(field.row);
      break;
    }
    if (cursor_state.help_state == HELP_ASKED) {
      if (field.graphic_help != nullptr)
        field.graphic_help();
      else
        draw_picture(field.picture);
    }
  }
  const bool clear_lines = field.clear_help_on_leave && cursor_state.help_state != HELP_SHOWN;
  panel_leave(field.bar, field.bar_column, field.row);
  if (clear_lines) {
    clear_help_area();
    cursor_state.help_state = HELP_NONE;
  }
}

void show_precision_examples(const char* title, int precision_slot,
                             void (*show_value)(int column, int row)) {
  const int16_t remembered = dim_var_set.ints[precision_slot];
  cursor_state.help_state = HELP_SHOWN;
  clear_help_area();
  call_mouse_driver(MOUSE_HIDE_POINTER);
  print_at(title, colour_label, draw_plain, 16, 6);
  for (int p = 0; p <= 8; ++p) {
    dim_var_set.ints[precision_slot] = static_cast<int16_t>(p);
    const int column = p <= 4 ? 20 : 47;
    const int row = p <= 4 ? p + 1 : p - 4;
    char label[8];
    std::snprintf(label, sizeof label, "(%d)", p);
    print_at(label, colour_label, draw_plain, column - 4, row);
    show_value(column, row);
  }
  dim_var_set.ints[precision_slot] = remembered;
  call_mouse_driver(MOUSE_SHOW_POINTER);
}
