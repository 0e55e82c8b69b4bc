// The Option panel: Exit (which hands the values back in dimout.dat), Help,
// File (the settings files, see file_menu.h) and Quit.
#include <cstdio>

#include "console/cp437.h"
#include "console/platform/exit.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimout.h"
#include "core/dimvars.h"
#include "form/form_table.h"
#include "panels/file_menu.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

// EXIT: the values go to dimout.dat and the program ends; when the file
// cannot be written the form stays, so nothing edited is lost.
void exit_with_values() {
  const char* failure = write_dimout_dat();
  if (failure == nullptr) request_exit(0);
  show_status(Status::error);
  char message[96];
  std::snprintf(message, sizeof message, "dimout.dat NOT written: %s", failure);
  print_at(pad_text(message, form_box(Box::option).help_width), colour_value, draw_plain,
           help_text_column, help_line_row);
}

// The help of a command: one line on the help line, or the lines of the
// summary of HELP from the help area's first row.
void show_command_help(const FormField& command) {
  if (command.help_lines == 1) {
    print_at(command.help[0], colour_label, draw_plain, help_text_column, help_line_row);
    return;
  }
  for (int line = 0; line < command.help_lines; ++line)
    print_at(command.help[line], colour_label, draw_plain, help_text_column,
             help_area_first_row + line);
}

}  // namespace

void option_panel() {
  const FormField* command = form_field_on_row(Box::option, cursor_state.row);
  if (command == nullptr) return;
  const bool exit = command == &form_field(FIELD_EXIT);
  const bool help = command == &form_field(FIELD_HELP);
  const bool file = command == &form_field(FIELD_FILE);
  const bool quit = command == &form_field(FIELD_QUIT);

  panel_highlight(*command);
  show_command_help(*command);

  while (panel_cursor_on(*command)) {
    const int key = panel_key();
    if (!panel_act_requested(key)) continue;
    if (exit) {
      exit_with_values();
      cursor_state.button = 0;
    } else if (quit) {
      request_exit(0);
    } else if (file) {
      file_menu();
      break;
    }
    // HELP does nothing.
  }

  panel_highlight(*command);
  if (help) clear_help_area();
  // The reason of a failed read or save stays until the field is left.
  if (file && !panel_cursor_on(*command)) clear_file_reason();
  cursor_state.help_state = HELP_NONE;
  cursor_state.button = 0;
}
