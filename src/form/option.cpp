// The Option panel: Exit, Help, File and Quit, and the settings files that
// File lists, reads and saves.
#include "form/option.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "console/cp437.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/status.h"
#include "core/dimvars.h"
#include "console/platform/platform.h"
#include "entry/entry.h"
#include "form/form.h"
#include "form/values.h"
#include "linear/format.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

// The values are offsets from first_row, so the option's screen row gives the command directly:
// row 13 is EXIT, row 15 is 15 - 13 = 2, FILE_COMMAND. A change of the order here must follow the
// rows on the form.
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

// The file dialog line: row 3 from column 5, every text 56 cells wide so
// that each covers the one before.
constexpr int dialog_column = 5;
constexpr int dialog_row = 3;
constexpr int dialog_width = 56;
constexpr const char* file_menu_line = "Directory of xxx.RZF   Read in xxx.RZF   Save to xxx.RZF";
static_assert(text_length(file_menu_line) == dialog_width, "the menu fills the dialog line");
// The blocks stand over the letters that choose: D at offset 0, R at 23 and S at 41 of
// file_menu_line. If the menu text is reworded, these places and the letters tested in file_menu
// change with it.
const char* const key_letter_marks = "█                      █                 █"_cp437;
constexpr const char* read_prompt = "Read in file:          .RZF";
constexpr const char* save_prompt = "Save to file:          .RZF";
constexpr const char* not_found_message = "File NOT found";
constexpr const char* illegal_name_message = "ILLEGAL CHARACTERS in filename";
constexpr const char* replace_question = "File already exists: Replace EXISTING file <Y/N>";
// Where the typed name stands in the prompts.
constexpr int name_column = 20;
// The field fills the gap left in both prompts: ".RZF" starts at offset 23, column 5 + 23 = 28,
// and the name takes columns 20 to 27.
constexpr int name_width = 8;

// The listing: five columns of 15 cells on rows 1 to 6, 29 names a page.
constexpr int names_per_page = 29;
// Five columns by six rows make 30 cells; names take 29 and the last one, column 4 + 15 * 4 = 64
// on row 6, is kept for "[*MORE*]".
constexpr int listing_cell_width = 15;

// Padding to the full width wipes what a longer text left on the line.
void show_dialog(const char* text, int colour) {
  print_at(pad_text(text, dialog_width), colour, 0, dialog_column, dialog_row);
}

// A message on the dialog line for one second.
void show_dialog_message(const char* text) {
  show_dialog(text, 4);
  pause_seconds(1);
}

// Polls until one of the two happens and takes neither: a key stays to be read by the caller, and
// the button stays set in cursor_state. Callers set the button to 0 first, as a press still
// recorded there would end the wait at once.
void wait_for_key_or_button() {
  while (key_ready() == 0 && cursor_state.button == 0) {
  }
}

// With the error_code form a missing or unreadable path gives false instead of an exception.
bool is_regular_file(const char* path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Being limited to ASCII letters and digits, the test also refuses dots, slashes and blanks, so a
// name that passes it cannot lead out of the current directory.
bool is_letter_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A text of the set as it goes into a settings file: up to its NUL or line
// feed, at most 16 characters.
void copy_settings_text(char* out, const char* text) {
  // out must have room for settings_text_max + 1 characters, the last for the NUL. An empty text
  // gives an empty text.
  int n = 0;
  while (n < settings_text_max && text[n] != '\0' && text[n] != '\n') {
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
}

// One line of a settings file into text, without its line feed, keeping its
// first 16 characters. False when the file ends before the line feed.
bool read_text_line(FILE* f, char* text) {
  int n = 0;
  for (;;) {
    const int c = std::getc(f);
    if (c == EOF) {
      text[n] = '\0';
      return false;
    }
    if (c == '\n') break;
    // Characters past the limit are still read but dropped, so that the next read starts at the
    // following line and not in the middle of this one.
    if (n < settings_text_max) text[n++] = static_cast<char>(c);
  }
  text[n] = '\0';
  return true;
}

// What is wrong with a settings file, in the reader's own result area.
char problem_text[160];

// The text goes through "%s", so a percent sign in it is printed as it stands. The two overloads
// below take their text as the format instead, with one place for the number or the detail. The
// three share problem_text, so a message stands until the next call of one of them.
const char* problem(const char* text) {
  std::snprintf(problem_text, sizeof problem_text, "%s", text);
  return problem_text;
}

const char* problem(const char* text, long number) {
  std::snprintf(problem_text, sizeof problem_text, text, number);
  return problem_text;
}

const char* problem(const char* text, const char* detail) {
  std::snprintf(problem_text, sizeof problem_text, text, detail);
  return problem_text;
}

const char* read_problem(FILE* f) {
  // errno is kept before fclose, which may change it.
  const int error = errno;
  std::fclose(f);
  return problem("read error: %s", std::strerror(error));
}

void show_command_help(int command) {
  if (command == HELP) {
    for (int line = 1; line <= 6; ++line) print_at(help_text[line], 3, 0, 5, line);
  } else {
    print_at(help_text[command == EXIT ? 0 : command == FILE_COMMAND ? 7 : 8], 3, 0, 5, 3);
  }
}

// EXIT: the values go to dimout.dat and the program ends; when the file
// cannot be written the form stays, so nothing edited is lost.
void exit_with_values() {
  const char* failure = write_dimout_dat();
  if (failure == nullptr) request_exit(0);
  show_status(1);
  char message[96];
  std::snprintf(message, sizeof message, "dimout.dat NOT written: %s", failure);
  // The message is filled to 64 cells, the length of the EXIT help text, which stands on the same
  // row and column and is thereby covered.
  print_at(pad_text(message, 64), 4, 0, 5, 3);
}

}  // namespace

// Tries the name as given first, then behind each PATH entry, and returns the first regular file
// or nullptr. The result lies in a static buffer that the next call overwrites. A file found
// without PATH comes back spelled exactly as the name, and read_settings_file depends on that.
const char* find_on_path(const char* name) {
  static char found[4096];
  if (name == nullptr || name[0] == '\0') return nullptr;
  if (is_regular_file(name)) {
    std::snprintf(found, sizeof found, "%s", name);
    return found;
  }
  const char* path = std::getenv("PATH");
  if (path == nullptr) return nullptr;
  // Entries are separated by ";" and, as this platform writes PATH, by ":".
  const char* entry = path;
  while (*entry != '\0') {
    // For "/usr/bin:/bin" the first length is 8, the path tried is "/usr/bin/" and the name, and
    // the step below moves 8 + 1 characters on to "/bin". An empty entry has length 0 and is
    // passed over.
    std::size_t length = std::strcspn(entry, ";:");
    if (length > 0 && length < sizeof found) {
      const char last = entry[length - 1];
      const char* separator = (last == '/' || last == '\\') ? "" : "/";
      const int n = std::snprintf(found, sizeof found, "%.*s%s%s", static_cast<int>(length), entry,
                                  separator, name);
      // A result of snprintf at or above the buffer size means the path was cut; such a path is
      // not tried, as it would name something else.
      if (n > 0 && static_cast<std::size_t>(n) < sizeof found && is_regular_file(found))
        return found;
    }
    entry += length;
    if (*entry != '\0') ++entry;
  }
  return nullptr;
}

// Returns nullptr when the whole file has the expected form, otherwise a message. On failure
// values may be partly filled, so a caller must not use it then. The layout is the one
// encode_settings_values writes: 21 integers of 2 bytes, 17 reals of 8 bytes (42 + 136 = 178),
// then two lines of text.
const char* read_settings_values(const char* path, SettingsValues* values) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return problem("cannot open: %s", std::strerror(errno));

  unsigned char fixed[settings_fixed_size];
  const std::size_t got = std::fread(fixed, 1, sizeof fixed, f);
  // A failed read also gives a short count, so the error is tested first; otherwise it would be
  // reported as a file that is too short. The same order is kept after both text lines.
  if (std::ferror(f)) return read_problem(f);
  if (got < sizeof fixed) {
    std::fclose(f);
    return problem("too short: %ld of the 178 bytes of numbers", static_cast<long>(got));
  }
  // The low byte comes first: 2C 01 gives 0x012C, 300, and FF FF becomes -1 through the cast to
  // int16_t.
  for (int i = 0; i < 21; ++i)
    values->ints[i] = static_cast<int16_t>(fixed[2 * i] | (fixed[2 * i + 1] << 8));
  for (int i = 0; i < 17; ++i) {
    uint64_t bits = 0;
    // The reals start at byte 42, after the integers. Going from the eighth byte down to the first
    // puts the last byte of the file's eight at the top, whatever the byte order of the machine.
    for (int k = 7; k >= 0; --k) bits = (bits << 8) | fixed[42 + 8 * i + k];
    std::memcpy(&values->reals[i], &bits, sizeof bits);
  }

  const bool post_ended = read_text_line(f, values->post);
  if (std::ferror(f)) return read_problem(f);
  if (!post_ended) {
    std::fclose(f);
    return problem("too short: no line end after POST");
  }
  const bool apost_ended = read_text_line(f, values->apost);
  if (std::ferror(f)) return read_problem(f);
  if (!apost_ended) {
    std::fclose(f);
    return problem("too short: no line end after APOST");
  }
  if (std::getc(f) != EOF) {
    long extra = -1;
    // One surplus byte has already been read, hence the + 1: if the values end at byte 198 of a
    // 200-byte file, here is 199, end is 200, and extra is 2. When the position cannot be found,
    // extra stays -1 and the message goes without a number.
    const long here = std::ftell(f);
    if (here >= 0 && std::fseek(f, 0, SEEK_END) == 0) {
      const long end = std::ftell(f);
      if (end >= here) extra = end - here + 1;
    }
    std::fclose(f);
    if (extra > 0) return problem("too long: %ld bytes after the APOST line", extra);
    return problem("too long: bytes after the APOST line");
  }
  if (std::ferror(f)) return read_problem(f);
  std::fclose(f);
  return nullptr;
}

// Takes a copy of the set for saving; the two texts are cut at a line feed, which would otherwise
// end their line early in the file.
void current_settings_values(SettingsValues* values) {
  std::memcpy(values->ints, dim_var_set.ints, sizeof values->ints);
  std::memcpy(values->reals, dim_var_set.reals, sizeof values->reals);
  copy_settings_text(values->post, dim_var_set.texts[SLOT_POST]);
  copy_settings_text(values->apost, dim_var_set.texts[SLOT_APOST]);
}

void apply_settings_values(const SettingsValues* values) {
  std::memcpy(dim_var_set.ints, values->ints, sizeof values->ints);
  std::memcpy(dim_var_set.reals, values->reals, sizeof values->reals);
  copy_settings_text(dim_var_set.texts[SLOT_POST], values->post);
  copy_settings_text(dim_var_set.texts[SLOT_APOST], values->apost);
}

// Writes the bytes in the order read_settings_values expects and returns their number. The buffer
// must hold settings_fixed_size plus, for both texts, settings_text_max + 1 bytes, the extra one
// being the line feed; no NUL is written.
std::size_t encode_settings_values(const SettingsValues* values, unsigned char* bytes) {
  std::size_t n = 0;
  for (int i = 0; i < 21; ++i) {
    const uint16_t v = static_cast<uint16_t>(values->ints[i]);
    bytes[n++] = static_cast<unsigned char>(v & 0xFF);
    bytes[n++] = static_cast<unsigned char>(v >> 8);
  }
  for (int i = 0; i < 17; ++i) {
    uint64_t bits;
    std::memcpy(&bits, &values->reals[i], sizeof bits);
    for (int k = 0; k < 8; ++k) bytes[n++] = static_cast<unsigned char>(bits >> (8 * k));
  }
  for (const char* text : {values->post, values->apost}) {
    char cut[settings_text_max + 1];
    copy_settings_text(cut, text);
    for (const char* p = cut; *p; ++p) bytes[n++] = static_cast<unsigned char>(*p);
    bytes[n++] = '\n';
  }
  return n;
}

// Writes under a temporary name beside the target and renames it when everything has succeeded, so
// a failed write leaves an existing file as it was. Returns nullptr on success, otherwise a
// reason; a system error's text lies in a static buffer and stands until the next failure.
const char* write_file_whole(const char* path, const void* data, std::size_t size) {
  static char reason[160];
  char temporary[4200];
  const int length =
      std::snprintf(temporary, sizeof temporary, "%s.%ld.tmp", path, static_cast<long>(getpid()));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof temporary) return "name too long";
  // A temporary file left by an earlier run of this same process id is ours.
  std::remove(temporary);
  // The "x" makes the open fail if the name exists again after the removal, instead of writing
  // into that file.
  FILE* f = std::fopen(temporary, "wbx");
  if (f == nullptr) {
    std::snprintf(reason, sizeof reason, "%s", std::strerror(errno));
    return reason;
  }
  int error = 0;
  // fflush brings out errors of buffered data before the rename. EIO stands in when errno is 0,
  // because an error of 0 would count as success below.
  if (std::fwrite(data, 1, size, f) != size || std::fflush(f) != 0) error = errno ? errno : EIO;
  // The file is closed even after a failed write, and the first error is the one kept.
  if (std::fclose(f) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0 && std::rename(temporary, path) != 0) error = errno ? errno : EIO;
  if (error != 0) {
    std::remove(temporary);
    std::snprintf(reason, sizeof reason, "%s", std::strerror(error));
    return reason;
  }
  return nullptr;
}

// The caller's buffer needs room for the longest lines: 21 integers of up to 7 bytes, 17 reals of
// up to 25 and 5 texts of up to 30, line feeds included, make 722 bytes and a NUL. The returned
// size leaves the NUL out.
std::size_t dimout_text(char* text) {
  std::size_t n = 0;
  for (int i = 0; i < 21; ++i) {
    int value = dim_var_set.ints[i];
    // The set counts the angle systems from 1, dim.dat from 0.
    if (i == SLOT_SYS_ANGLE) value = static_cast<int16_t>(value - 1);
    n += static_cast<std::size_t>(std::snprintf(text + n, 16, "%d\n", value));
  }
  for (int i = 0; i < 17; ++i) {
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // and no locale changes the decimal point. It writes no NUL, so the end is taken from r.ptr.
    const std::to_chars_result r = std::to_chars(text + n, text + n + 40, dim_var_set.reals[i]);
    n = static_cast<std::size_t>(r.ptr - text);
    text[n++] = '\n';
  }
  // Each text as dim.dat holds it: at most 28 characters, then "." unless it
  // begins with one, so that the reader's cut at the last "." gives it back.
  for (int i = 0; i < 5; ++i) {
    const char* value = dim_var_set.texts[i];
    int k = 0;
    while (k < 28 && value[k] != '\0' && value[k] != '\n') text[n++] = value[k++];
    // "ABC" is written as "ABC." and an empty text as a lone ".".
    if (value[0] != '.') text[n++] = '.';
    text[n++] = '\n';
  }
  text[n] = '\0';
  return n;
}

const char* write_dimout_dat(const char* path) {
  static char text[2048];
  const std::size_t size = dimout_text(text);
  return write_file_whole(path, text, size);
}

void file_menu() {
  print_at(file_menu_line, 3, 0, dialog_column, dialog_row);
  print_at(key_letter_marks, 3, 1, dialog_column, dialog_row);
  // Forgets a press recorded earlier, which would close the menu before a choice could be made.
  cursor_state.button = 0;
  wait_for_key_or_button();
  char choice = 0;
  if (key_ready() != 0) choice = to_upper(static_cast<char>(read_char()));
  // A button cancels the menu, even when a key came with it.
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
  show_dialog(read_prompt, 3);
  char name[13];
  // Eight characters, ".RZF" and the NUL fill the 13 bytes exactly.
  std::snprintf(name, sizeof name, "%.8s.RZF", edit_field(name_width, name_column, dialog_row));
  // The file is opened in the current directory only, so one that exists
  // only along PATH cannot be read.
  const char* found = find_on_path(name);
  if (found == nullptr || std::strcmp(found, name) != 0) {
    show_dialog_message(not_found_message);
    return;
  }
  SettingsValues values;
  // The file is read into a local copy, and the set is changed after the whole file has been
  // accepted.
  const char* failure = read_settings_values(name, &values);
  if (failure != nullptr) {
    // Nothing of a damaged file is taken.
    show_status(1);
    char message[200];
    std::snprintf(message, sizeof message, "File NOT read, %s", failure);
    show_dialog_message(message);
    return;
  }
  apply_settings_values(&values);
  // The set is already changed here; this redraws the form from it and also fits the new values to
  // the form, such as a precision above 8, which becomes 8.
  show_all_values();
}

void save_settings_file() {
  show_dialog(save_prompt, 3);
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
  if (find_on_path(name) != nullptr) {
    show_dialog(replace_question, 4);
    // Drops keys typed ahead, so that none of them answers the question unseen.
    flush_keys();
    if (to_upper(static_cast<char>(read_char())) == 'N') return;
  }
  SettingsValues values;
  current_settings_values(&values);
  unsigned char bytes[settings_fixed_size + 2 * (settings_text_max + 1)];
  const std::size_t size = encode_settings_values(&values, bytes);
  const char* failure = write_file_whole(name, bytes, size);
  if (failure != nullptr) {
    show_status(1);
    char message[200];
    std::snprintf(message, sizeof message, "File NOT saved: %s", failure);
    show_dialog_message(message);
  }
}

void list_settings_files() {
  // Ordinary files named *.RZF, hidden ones left out, in the order of their
  // names so that the listing is the same every time.
  std::vector<std::string> names;
  // If the directory cannot be opened, the loop does not run and the empty list ends in the "not
  // found" message.
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The ending is compared in capitals, so "a.rzf" is left out, and so is a bare ".RZF", which
    // has no name before it.
    if (name.size() <= 4 || name[0] == '.' || name.compare(name.size() - 4, 4, ".RZF") != 0)
      continue;
    // A separate error code, so that one entry whose type cannot be read is skipped without ending
    // the whole listing.
    std::error_code status_error;
    if (!it->is_regular_file(status_error)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) {
    show_dialog_message(not_found_message);
    return;
  }

  clear_help_area();
  int n = 0;
  for (const std::string& name : names) {
    // Tested before a name is printed, so the "[*MORE*]" page break comes when a 30th name really
    // exists; exactly 29 names fill one page without it.
    if (n == names_per_page) {
      n = 0;
      print_at("[*MORE*]", 3, 0, 64, 6);
      cursor_state.button = 0;
      flush_keys();
      wait_for_key_or_button();
      flush_keys();
      clear_help_area();
    }
    // A name longer than its cell is cut so the columns stay apart.
    char shown[listing_cell_width];
    std::snprintf(shown, sizeof shown, "%s", name.c_str());
    // Names run along the rows: n = 7 goes to column 4 + 15 * 2 = 34 on row 1 + 1 = 2.
    print_at(shown, 4, 0, 4 + listing_cell_width * (n % 5), 1 + n / 5);
    ++n;
  }
  cursor_state.button = 0;
  wait_for_key_or_button();
  // The key that ended the wait is still unread and is passed on to navigate_key instead of being
  // lost.
  if (key_ready() != 0) navigate_key();
  clear_help_area();
}

void option_panel() {
  // The row is kept because cursor_state.row may change while the panel runs, and the bar must be
  // printed on the same row at the end.
  const int row = cursor_state.row;
  const int command = row - first_row;
  if (command < EXIT || command > QUIT) return;

  print_at(highlight_bar, 3, 1, bar_column, row);
  show_command_help(command);

  while (panel_cursor_on(row, first_column, last_column)) {
    const int key = panel_key();
    if (!panel_act_requested(key)) continue;
    if (command == EXIT) {
      exit_with_values();
      // Clears the press after a failed write, so that it is not taken as a second request on the
      // next round.
      cursor_state.button = 0;
    } else if (command == QUIT) {
      request_exit(0);
    } else if (command == FILE_COMMAND) {
      file_menu();
      break;
    }
    // HELP does nothing.
  }

  print_at(highlight_bar, 3, 1, bar_column, row);
  if (command == HELP) clear_help_area();
  cursor_state.help_state = 0;
  cursor_state.button = 0;
}
