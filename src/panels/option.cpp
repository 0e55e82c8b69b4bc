// The Option panel: Exit (which hands the values back in dimout.dat), Help,
// File (the settings files, see file_menu.h) and Quit.
#include <cstdio>

#include "console/cp437.h"
#include "console/platform/platform.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimout.h"
#include "core/dimvars.h"
#include "panels/file_menu.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

enum Command { EXIT = 0, HELP = 1, FILE_COMMAND = 2, QUIT = 3 };

constexpr int first_row = 13;  // Exit
constexpr int first_column = 68;
constexpr int last_column = 78;
constexpr int bar_column = 69;

const char* const highlight_bar = "▐████████▌"_cp437;

// Help texts: EXIT shows line 0 on row 3, HELP lines 1 to 6 on rows 1 to 6,
// FILE line 7 and QUIT line 8 on row 3.
constexpr const char* help_text[9] = {
    "EXIT                  EXIT and make changes                     "_cp437,
    "         Hilite       ∙  ← → ↑ ↓      Mouse  Summa"_cp437,
    "         Edit/Toggle  ∙  [spc] L  1   ┌─┴─┐  ┌(+)┐"_cp437,
    "HELP     End Edit     ∙  ◄─┘   R  2   │▒ ▒│  │ 1 │             "_cp437,
    "         Clear field  ∙  Esc          │L R│  │2 ♦│"_cp437,
    "         Backspace    ∙  ◄-           │   │  │ ♦ │"_cp437,
    "         Graphic Help ∙  F1           ╘═══╛  ╘═══╛"_cp437,
    "FILE                  Retrieve or Save RZF FILES                "_cp437,
    "QUIT                  QUIT, cancel changes and return           "_cp437,
};

static_assert(text_length(help_text[0]) == 64 && text_length(help_text[7]) == 64 &&
                  text_length(help_text[8]) == 64,
              "the one-line help texts are 64 characters");
static_assert(text_length(help_text[3]) == 63, "the middle line of the summary is 63 characters");
static_assert(text_length(help_text[1]) == 50 && text_length(help_text[2]) == 50 &&
                  text_length(help_text[4]) == 50 && text_length(help_text[5]) == 50 &&
                  text_length(help_text[6]) == 50,
              "the other lines of the summary are 50 characters");

void show_command_help(int command) {
  if (command == HELP) {
    for (int line = 1; line <= 6; ++line)
      print_at(help_text[line], colour_label, draw_plain, 5, line);
  } else {
    print_at(help_text[command == EXIT           ? 0
                       : command == FILE_COMMAND ? 7
                                                 : 8],
             colour_label, draw_plain, 5, 3);
  }
}

// EXIT: the values go to dimout.dat and the program ends; when the file
// cannot be written the form stays, so nothing edited is lost.
void exit_with_values() {
  const char* failure = write_dimout_dat();
  if (failure == nullptr) request_exit(0);
  show_status(Status::error);
  char message[96];
  std::snprintf(message, sizeof message, "dimout.dat NOT written: %s", failure);
  print_at(pad_text(message, 64), colour_value, draw_plain, 5, 3);
}

}  // namespace

void option_panel() {
  const int row = cursor_state.row;
  const int command = row - first_row;
  if (command < EXIT || command > QUIT) return;

  print_at(highlight_bar, colour_label, draw_xor, bar_column, row);
  show_command_help(command);

  while (panel_cursor_on(row, first_column, last_column)) {
    const int key = panel_key();
    if (!panel_act_requested(key)) continue;
    if (command == EXIT) {
      exit_with_values();
      cursor_state.button = 0;
    } else if (command == QUIT) {
      request_exit(0);
    } else if (command == FILE_COMMAND) {
      file_menu();
      break;
    }
    // HELP does nothing.
  }

  print_at(highlight_bar, colour_label, draw_xor, bar_column, row);
  if (command == HELP) clear_help_area();
  // The reason of a failed read or save stays until the field is left.
  if (command == FILE_COMMAND && !panel_cursor_on(row, first_column, last_column))
    clear_file_reason();
  cursor_state.help_state = HELP_NONE;
  cursor_state.button = 0;
}
