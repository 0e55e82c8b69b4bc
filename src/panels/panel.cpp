#include "panels/panel.h"

#include "console/input.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "form/form.h"
#include "pictures/picture.h"

int panel_key() {
  if (!key_ready()) return -1;
  return key_char(navigate_key());
}

bool panel_act_requested(int key) { return cursor_state.button == 1 || key == CHAR_SPACE; }

bool panel_cursor_on(int row, int first_column, int last_column) {
  return cursor_state.row == row && cursor_state.column >= first_column &&
         cursor_state.column <= last_column;
}

void panel_leave(const char* bar, int bar_column, int row) {
  print_at(bar, colour_label, draw_xor, bar_column, row);
  cursor_state.button = 0;
  if (cursor_state.help_state == 2) {
    clear_help_area();
    cursor_state.help_state = 0;
  }
}

void run_field_panel(const PanelField& field, void (*act)(int row)) {
  print_at(field.bar, colour_label, draw_xor, field.bar_column, field.row);
  print_at(field.help_line, colour_label, draw_plain, 5, 3);
  while (panel_cursor_on(field.row, field.first_column, field.last_column)) {
    const int key = panel_key();
    if (panel_act_requested(key)) {
      act(field.row);
      break;
    }
    if (cursor_state.help_state == 1) draw_picture(field.picture);
  }
  panel_leave(field.bar, field.bar_column, field.row);
}
