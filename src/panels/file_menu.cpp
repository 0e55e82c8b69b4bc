// The File menu: Directory, Read and Save of settings files on the dialog
// line of the help area.
#include "panels/file_menu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "core/path_search.h"
#include "core/settings_file.h"
#include "entry/entry.h"
#include "form/form.h"
#include "form/form_table.h"
#include "form/values.h"

namespace {

// The file dialog line: the help line, every text 56 cells wide so that each
// covers the one before.
constexpr int dialog_column = help_text_column;
constexpr int dialog_row = help_line_row;
constexpr int dialog_width = 56;
constexpr const char* file_menu_line = "Directory of xxx.RZF   Read in xxx.RZF   Save to xxx.RZF";
static_assert(text_length(file_menu_line) == dialog_width, "the menu fills the dialog line");
const char* const key_letter_marks = "█                      █                 █"_cp437;
constexpr const char* read_prompt = "Read in file:          .RZF";
constexpr const char* save_prompt = "Save to file:          .RZF";
constexpr const char* not_found_message = "File NOT found";
constexpr const char* illegal_name_message = "ILLEGAL CHARACTERS in filename";
constexpr const char* replace_question = "File already exists: Replace EXISTING file <Y/N>";
// A file that cannot be read or saved: the dialog line says so, and the
// reason, which can be long, stands on the line below it.
constexpr const char* not_read_message = "File NOT read: the reason is shown below";
constexpr const char* not_saved_message = "File NOT saved: the reason is shown below";
constexpr int reason_row = dialog_row + 1;
constexpr int reason_width = help_area_last_column - dialog_column + 1;
static_assert(text_length(replace_question) <= dialog_width &&
                  text_length(read_prompt) <= dialog_width &&
                  text_length(not_read_message) <= dialog_width &&
                  text_length(not_saved_message) <= dialog_width,
              "every message fits the dialog line");
// Where the typed name stands in the prompts.
constexpr int name_column = 20;
constexpr int name_width = 8;

// The listing: five columns of 15 cells from column 4 on the rows of the
// help area, 29 names a page; "[*MORE*]" takes the place of the thirtieth.
constexpr int names_per_page = 29;
constexpr int listing_columns = 5;
constexpr int listing_first_column = 4;
constexpr int listing_cell_width = 15;
constexpr int more_column = listing_first_column + listing_cell_width * (listing_columns - 1);

void show_dialog(const char* text, int colour) {
  print_at(pad_text(text, dialog_width), colour, draw_plain, dialog_column, dialog_row);
}

// A message on the dialog line for one second.
void show_dialog_message(const char* text) {
  show_dialog(text, colour_value);
  pause_seconds(1);
}

void wait_for_key_or_button() {
  while (key_ready() == 0 && cursor_state.button == 0) {
  }
}

// A failure of a file: the message on the dialog line, the file's name and
// the reason below it, with " *ERROR*" and its beep; the reason stays until
// the File field is left.
void show_file_failure(const char* message, const char* file, const char* reason) {
  show_status(Status::error);
  char line[200];
  std::snprintf(line, sizeof line, "%s: %s", file, reason);
  print_at(pad_text(line, reason_width), colour_value, draw_plain, dialog_column, reason_row);
  show_dialog_message(message);
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_letter_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

void file_menu() {
  print_at(file_menu_line, colour_label, draw_plain, dialog_column, dialog_row);
  print_at(key_letter_marks, colour_label, draw_xor, dialog_column, dialog_row);
  cursor_state.button = 0;
  wait_for_key_or_button();
  char choice = 0;
  if (key_ready() != 0) choice = to_upper(static_cast<char>(read_char()));
  if (cursor_state.button != 0) choice = 0;
  cursor_state.button = 0;
  if (choice == 'D')
    list_settings_files();
  else if (choice == 'R')
    read_settings_file();
  else if (choice == 'S')
    save_settings_file();
}

void read_settings_file() {
  show_dialog(read_prompt, colour_label);
  char name[13];
  std::snprintf(name, sizeof name, "%.8s.RZF", edit_field(name_width, name_column, dialog_row));
  // The file is looked for in the current directory only (the case of its
  // name aside), so one that exists only along PATH cannot be read.
  const std::string found = find_settings_file(name);
  if (found.empty()) {
    show_dialog_message(not_found_message);
    return;
  }
  SettingsValues values;
  const char* failure = read_settings_values(found.c_str(), &values, true);
  if (failure != nullptr) {
    // Nothing of a damaged file is taken.
    show_file_failure(not_read_message, found.c_str(), failure);
    return;
  }
  apply_settings_values(&values);
  show_all_values();
}

void save_settings_file() {
  show_dialog(save_prompt, colour_label);
  char name[13];
  std::snprintf(name, sizeof name, "%.8s", edit_field(name_width, name_column, dialog_row));
  bool legal = name[0] != '\0';
  for (const char* p = name; *p; ++p)
    if (!is_letter_or_digit(*p)) legal = false;
  if (!legal) {
    show_dialog_message(illegal_name_message);
    return;
  }
  std::strcat(name, ".RZF");
  // A file of this name in any case is the one that is replaced.
  std::string target = find_settings_file(name);
  const bool exists = !target.empty() || find_on_path(name) != nullptr;
  if (target.empty()) target = name;
  if (exists) {
    show_dialog(replace_question, colour_value);
    flush_keys();
    if (to_upper(static_cast<char>(read_char())) == 'N') return;
  }
  const char* failure = write_settings_file(target.c_str());
  if (failure != nullptr) show_file_failure(not_saved_message, target.c_str(), failure);
}

void list_settings_files() {
  // Ordinary files named *.RZF in any case, hidden ones left out, in the
  // order of their names so that the listing is the same every time.
  const std::vector<std::string> names = settings_file_names();
  if (names.empty()) {
    show_dialog_message(not_found_message);
    return;
  }

  clear_help_area();
  int n = 0;
  for (const std::string& name : names) {
    if (n == names_per_page) {
      n = 0;
      print_at("[*MORE*]", colour_label, draw_plain, more_column, help_area_last_row);
      cursor_state.button = 0;
      flush_keys();
      wait_for_key_or_button();
      flush_keys();
      clear_help_area();
    }
    // A name longer than its cell is cut so the columns stay apart.
    char shown[listing_cell_width];
    std::snprintf(shown, sizeof shown, "%s", name.c_str());
    print_at(shown, colour_value, draw_plain,
             listing_first_column + listing_cell_width * (n % listing_columns),
             help_area_first_row + n / listing_columns);
    ++n;
  }
  cursor_state.button = 0;
  wait_for_key_or_button();
  if (key_ready() != 0) navigate_key();
  clear_help_area();
}

void clear_file_reason() {
  print_at(pad_text("", reason_width), colour_value, draw_plain, dialog_column, reason_row);
}

std::vector<const char*> file_dialog_messages() {
  return {file_menu_line,       read_prompt,      save_prompt,      not_found_message,
          illegal_name_message, replace_question, not_read_message, not_saved_message};
}
