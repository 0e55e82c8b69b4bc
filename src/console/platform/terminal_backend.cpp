// The terminal backend through ncursesw: the cells of the frame buffer
// written to the terminal, its keys and mouse reports fed to the keyboard
// buffer and the mouse driver, and the terminal put back on every way out.
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "console/platform/cells.h"
#include "console/platform/platform.h"
#include "console/platform/terminal.h"
#include "console/platform/terminal_cells.h"
#include "console/platform/terminal_input.h"

// After the system's headers: ncurses names some key codes as the key code
// header does, and terminfo names its capabilities as plain words.
#include <curses.h>
#include <term.h>

namespace {

// ---------------------------------------------------------------- state

SCREEN* term_screen;
FILE* in_file;
FILE* out_file;
int in_fd = -1, out_fd = -1;
bool is_open;
TerminalColours colours = TerminalColours::Ansi16;
bool has_colour;

// The terminal's modes before the backend changed them.
termios saved_modes;
bool have_saved_modes;

// What puts the terminal back after a crash: written with write(2) from the
// signal handler, so it is made ready at opening.
char crash_restore[256];
std::size_t crash_restore_length;

// The mouse modes the backend turns on and off itself: any motion (1003) in
// the SGR form (1006).
const char mouse_on[] = "\033[?1003h\033[?1006h";
const char mouse_off[] = "\033[?1006l\033[?1003l";
bool mouse_reporting;

// The code ncurses gives for the start of an SGR mouse report.
constexpr int SGR_MOUSE_KEY = KEY_MAX + 1;

volatile std::sig_atomic_t ending_signal;

uint64_t now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000;
}

void write_all(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

// ---------------------------------------------------------------- cells

// What each cell of the terminal shows now, and the pixels it was read from.
struct ShownCell {
  CellReading reading;
  char32_t character;
  int pair;
};
ShownCell shown[SCREEN_ROWS][SCREEN_COLUMNS];
uint8_t shown_pixels[SCREEN_HEIGHT][SCREEN_WIDTH];
uint8_t shown_palette[17];
bool all_cells_stale = true;
uint32_t shown_generation;
uint64_t last_present_ms;
bool too_small;

// Colour pairs by their two terminal colours, made as they are first needed.
std::map<std::pair<int, int>, int> colour_pairs;

int pair_for(int fg, int bg) {
  if (!has_colour) return 0;
  const auto found = colour_pairs.find({fg, bg});
  if (found != colour_pairs.end()) return found->second;
  int pair = static_cast<int>(colour_pairs.size()) + 1;
  if (pair >= COLOR_PAIRS) {
    // Every pair is taken (a long run through many palettes): start afresh.
    colour_pairs.clear();
    all_cells_stale = true;
    pair = 1;
  }
  init_extended_pair(pair, fg, bg);
  colour_pairs[{fg, bg}] = pair;
  return pair;
}

bool cell_pixels_changed(int column, int row) {
  for (int y = row * CELL_HEIGHT; y < (row + 1) * CELL_HEIGHT; ++y)
    if (std::memcmp(&shown_pixels[y][column * CELL_WIDTH], &frame_buffer[y][column * CELL_WIDTH],
                    CELL_WIDTH) != 0)
      return true;
  return false;
}

void keep_cell_pixels(int column, int row) {
  for (int y = row * CELL_HEIGHT; y < (row + 1) * CELL_HEIGHT; ++y)
    std::memcpy(&shown_pixels[y][column * CELL_WIDTH], &frame_buffer[y][column * CELL_WIDTH],
                CELL_WIDTH);
}

// Writes the cells whose reading or colours changed; ncurses sends only
// what differs from what the terminal already shows.
void present() {
  if (too_small) return;
  const bool palette_changed =
      all_cells_stale || std::memcmp(shown_palette, palette_registers, sizeof shown_palette) != 0;
  std::memcpy(shown_palette, palette_registers, sizeof shown_palette);
  int terminal_colours[16];
  for (int i = 0; i < 16; ++i) terminal_colours[i] = terminal_colour(i, colours);
  const bool stale = all_cells_stale;
  all_cells_stale = false;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      ShownCell& s = shown[row][column];
      const bool pixels_changed = stale || cell_pixels_changed(column, row);
      if (!pixels_changed && !palette_changed) continue;
      if (pixels_changed) {
        s.reading = read_cell(column, row);
        keep_cell_pixels(column, row);
      }
      const TerminalCell c = terminal_cell(column, row, s.reading);
      const int pair = pair_for(terminal_colours[c.fg], terminal_colours[c.bg]);
      if (!stale && c.character == s.character && pair == s.pair) continue;
      s.character = c.character;
      s.pair = pair;
      const wchar_t text[2] = {static_cast<wchar_t>(c.character), 0};
      cchar_t cell;
      int extended_pair = pair;
      setcchar(&cell, text, A_NORMAL, 0, &extended_pair);
      mvwadd_wch(stdscr, row, column, &cell);
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
  shown_generation = frame_generation;
  last_present_ms = now_ms();
}

// A program that draws and polls in quick turns is shown at most every few
// milliseconds; an idle one at once.
constexpr uint64_t PRESENT_INTERVAL_MS = 10;

void present_if_changed(bool idle) {
  if (too_small || (!all_cells_stale && shown_generation == frame_generation)) return;
  if (!idle && now_ms() - last_present_ms < PRESENT_INTERVAL_MS) return;
  present();
}

// The terminal's size changed: the whole screen again, or the one line that
// says it is too small.
void size_changed() {
  int height, width;
  getmaxyx(stdscr, height, width);
  too_small = height < SCREEN_ROWS || width < SCREEN_COLUMNS;
  werase(stdscr);
  clearok(curscr, TRUE);
  all_cells_stale = true;
  if (too_small) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "dimedit needs a terminal of 80 x 25 or more (this one: %d x %d)", width, height);
    if (width < static_cast<int>(sizeof line)) line[width > 0 ? width : 0] = '\0';
    mvwaddstr(stdscr, 0, 0, line);
    wnoutrefresh(stdscr);
    doupdate();
  } else {
    present();
  }
}

// ---------------------------------------------------------------- input

// The screen pixel of the last movement reported.
int motion_x = -1, motion_y = -1;

void mouse_report(const SgrMouse& m) {
  if (!mouse_driver_present || too_small) return;
  if (m.column >= SCREEN_COLUMNS || m.row >= SCREEN_ROWS) return;
  const int x = mouse_pixel_x(m.column), y = mouse_pixel_y(m.row);
  if (m.wheel || m.release) return;
  if (m.motion) {
    if (x == motion_x && y == motion_y) return;
    motion_x = x;
    motion_y = y;
    mouse_report_move(x, y);
    return;
  }
  if (m.button != 0 && m.button != 2) return;
  // A press acts where it happens: where the pointer is not, it moves there
  // first.
  int px, py;
  mouse_pointer_position(&px, &py);
  if (px != x || py != y) {
    motion_x = x;
    motion_y = y;
    mouse_report_move(x, y);
  }
  mouse_report_press(m.button == 0 ? 0 : 1);
}

// The rest of an SGR mouse report, after its introducer.
void read_mouse_report() {
  char text[32];
  std::size_t n = 0;
  wtimeout(stdscr, 50);
  for (;;) {
    wint_t c;
    const int r = wget_wch(stdscr, &c);
    if (r != OK || n + 1 >= sizeof text) break;
    text[n++] = static_cast<char>(c);
    if (c == 'M' || c == 'm') break;
  }
  wtimeout(stdscr, 0);
  text[n] = '\0';
  SgrMouse m;
  if (parse_sgr_mouse(text, m)) mouse_report(m);
}

void take(int result, wint_t c) {
  if (result == KEY_CODE_YES) {
    if (c == KEY_RESIZE) {
      size_changed();
    } else if (c == SGR_MOUSE_KEY) {
      read_mouse_report();
    } else {
      hand_over_terminal_key(terminal_function_key(static_cast<int>(c)));
    }
    return;
  }
  if (c == 0x1B) {
    // Esc followed at once (within the wait for a longer sequence) by a
    // letter or digit is that key with Alt: never a lone Esc, which would
    // end the editor.
    wint_t next;
    const int r = wget_wch(stdscr, &next);
    if (r == OK && hand_over_terminal_alt(static_cast<char32_t>(next))) return;
    hand_over_terminal_char(0x1B);
    if (r != ERR) take(r, next);
    return;
  }
  hand_over_terminal_char(static_cast<char32_t>(c));
}

// Takes whatever has come without waiting; true when anything had.
bool take_input() {
  bool any = false;
  wtimeout(stdscr, 0);
  wint_t c;
  int r;
  while ((r = wget_wch(stdscr, &c)) != ERR) {
    take(r, c);
    any = true;
  }
  return any;
}

// Waits up to ms milliseconds in the terminal's input wait; true when
// something came.
bool wait_input(int ms) {
  wtimeout(stdscr, ms);
  wint_t c;
  const int r = wget_wch(stdscr, &c);
  wtimeout(stdscr, 0);
  if (r == ERR) return false;
  take(r, c);
  take_input();
  return true;
}

// SIGTERM and SIGHUP end the program as QUIT does, from its next poll.
// (The platform's handlers, installed at start-up for the set chosen at
// opening, take the place of the backend's own from then on.)
void check_ending_signal() {
  const int s = ending_signal;
  if (s) request_exit(128 + s);
  end_if_signalled();
}

// ---------------------------------------------------------------- backend

constexpr int IDLE_WAIT_MS = 10;
uint32_t generation_at_last_poll;

void terminal_poll() {
  if (!is_open) return;
  check_ending_signal();
  const bool had_input = take_input();
  release_paced_key();
  uint16_t waiting;
  const bool busy =
      had_input || key_buffer_peek(&waiting) || frame_generation != generation_at_last_poll;
  generation_at_last_poll = frame_generation;
  present_if_changed(!busy);
  // Too small a terminal holds the system until it is large enough; keys
  // typed meanwhile wait in the buffer.
  while (too_small && !ending_signal && !end_signal_received()) wait_input(100);
  check_ending_signal();
  if (busy) return;
  if (wait_input(IDLE_WAIT_MS)) {
    release_paced_key();
    present_if_changed(true);
  }
  check_ending_signal();
}

void terminal_pause(int seconds) {
  if (!is_open) return;
  const uint64_t end = now_ms() + static_cast<uint64_t>(seconds) * 1000;
  for (;;) {
    check_ending_signal();
    take_input();
    present_if_changed(true);
    const uint64_t now = now_ms();
    if (now >= end) break;
    const uint64_t left = end - now;
    wait_input(static_cast<int>(left < 100 ? left : 100));
  }
  release_all_paced_keys();
  generation_at_last_poll = frame_generation;
}

void terminal_bell() {
  if (is_open) beep();
}

void terminal_pointer_set(int, int) {
  // The terminal's pointer cannot be moved; the next press that is not
  // where the driver's pointer now stands reports a movement first.
}

void on_ending_signal(int s) { ending_signal = s; }

const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void on_crash_signal(int s) {
  write_all(out_fd, crash_restore, crash_restore_length);
  if (have_saved_modes) tcsetattr(in_fd, TCSANOW, &saved_modes);
  std::signal(s, SIG_DFL);
  std::raise(s);
}

void set_signal(int s, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(s, &action, nullptr);
}

// Reads and drops what the terminal still sends, until it has been quiet
// for a moment (at most a fifth of a second in all).
void discard_late_input() {
  char bytes[256];
  for (int round = 0; round < 8; ++round) {
    pollfd p{in_fd, POLLIN, 0};
    if (::poll(&p, 1, 25) <= 0 || read(in_fd, bytes, sizeof bytes) <= 0) break;
  }
  tcflush(in_fd, TCIFLUSH);
}

void terminal_close() {
  if (!is_open) return;
  is_open = false;
  set_key_pacing(false);
  if (mouse_reporting) {
    std::fflush(out_file);
    write_all(out_fd, mouse_off, sizeof mouse_off - 1);
    mouse_reporting = false;
    // The rest of a click that ended the program (its release report) may
    // still be on the way: it is taken here, not left for the shell to show.
    discard_late_input();
  }
  curs_set(1);
  endwin();
  delscreen(term_screen);
  term_screen = nullptr;
  if (have_saved_modes) tcsetattr(in_fd, TCSADRAIN, &saved_modes);
  for (int s : crash_signals) set_signal(s, SIG_DFL);
  set_signal(SIGTERM, SIG_DFL);
  set_signal(SIGHUP, SIG_DFL);
  std::fclose(in_file);
  std::fclose(out_file);
  in_file = out_file = nullptr;
  in_fd = out_fd = -1;
}

const PlatformBackend terminal_backend = {terminal_poll, terminal_pause, terminal_bell,
                                          terminal_pointer_set, terminal_close};

void close_at_exit() { terminal_close(); }

// Cells and keys are UTF-8 whatever the locale says.
void use_utf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool terminfo_has(const char* name, int fd) {
  int status = 0;
  if (setupterm(name, fd, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

// The terminfo entry to run with: for 24-bit colour the direct-colour twin
// of the terminal's entry (xterm-256color: xterm-direct), when there is one.
std::string terminal_name(const TerminalDevice& device, bool* direct) {
  const char* term = device.term ? device.term : std::getenv("TERM");
  std::string name = term && *term ? term : "xterm";
  const char* colorterm = device.colorterm ? device.colorterm : std::getenv("COLORTERM");
  *direct = false;
  if (colorterm && (!std::strcmp(colorterm, "truecolor") || !std::strcmp(colorterm, "24bit"))) {
    const std::string twin = name.substr(0, name.find('-')) + "-direct";
    if (name.find("direct") != std::string::npos) {
      *direct = true;
    } else if (terminfo_has(twin.c_str(), device.out_fd)) {
      name = twin;
      *direct = true;
    }
  }
  return name;
}

void append_capability(const char* name) {
  const char* s = tigetstr(name);
  if (!s || s == reinterpret_cast<const char*>(-1)) return;
  const std::size_t n = std::strlen(s);
  if (crash_restore_length + n >= sizeof crash_restore) return;
  std::memcpy(crash_restore + crash_restore_length, s, n);
  crash_restore_length += n;
}

bool open_terminal(const TerminalDevice& device, std::string& error) {
  if (!isatty(device.in_fd) || !isatty(device.out_fd)) {
    error = "standard input and output are not a terminal";
    return false;
  }
  use_utf8();
  bool direct = false;
  const std::string name = terminal_name(device, &direct);
  have_saved_modes = tcgetattr(device.in_fd, &saved_modes) == 0;
  in_fd = dup(device.in_fd);
  out_fd = dup(device.out_fd);
  in_file = fdopen(in_fd, "r");
  out_file = fdopen(out_fd, "w");
  if (in_file) in_fd = fileno(in_file);
  if (out_file) out_fd = fileno(out_file);
  term_screen = in_file && out_file ? newterm(name.c_str(), out_file, in_file) : nullptr;
  if (!term_screen) {
    error = "cannot use the terminal '" + name + "'";
    if (in_file) std::fclose(in_file);
    if (out_file) std::fclose(out_file);
    in_file = out_file = nullptr;
    return false;
  }
  set_term(term_screen);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  define_key("\033[<", SGR_MOUSE_KEY);
  // The cursor keys in both forms, whether or not the terminal took the
  // keypad's application mode.
  for (const auto& [sequence, key] : {std::pair{"\033[A", KEY_UP},
                                      {"\033[B", KEY_DOWN},
                                      {"\033[C", KEY_RIGHT},
                                      {"\033[D", KEY_LEFT},
                                      {"\033[H", KEY_HOME},
                                      {"\033[F", KEY_END},
                                      {"\033OA", KEY_UP},
                                      {"\033OB", KEY_DOWN},
                                      {"\033OC", KEY_RIGHT},
                                      {"\033OD", KEY_LEFT},
                                      {"\033OH", KEY_HOME},
                                      {"\033OF", KEY_END}})
    define_key(sequence, key);
  has_colour = has_colors();
  if (has_colour) {
    start_color();
    colours = direct && COLORS >= 0x1000000 ? TerminalColours::Direct
              : COLORS >= 16                ? TerminalColours::Ansi16
                                            : TerminalColours::Ansi8;
  }
  crash_restore_length = 0;
  std::memcpy(crash_restore, mouse_off, sizeof mouse_off - 1);
  crash_restore_length = sizeof mouse_off - 1;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_capability(cap);

  is_open = true;
  set_key_pacing(true);
  colour_pairs.clear();
  all_cells_stale = true;
  too_small = false;
  motion_x = motion_y = -1;
  ending_signal = 0;
  static bool exit_hook;
  if (!exit_hook) std::atexit(close_at_exit);
  exit_hook = true;
  for (int s : crash_signals) set_signal(s, on_crash_signal);
  set_signal(SIGTERM, on_ending_signal);
  set_signal(SIGHUP, on_ending_signal);
  // Ctrl+C is a key here: SIGINT does not end the run.
  set_end_signals(END_ON_TERMINATE | END_ON_HANGUP);

  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  if (mouse_driver_present) {
    std::fflush(out_file);
    write_all(out_fd, mouse_on, sizeof mouse_on - 1);
    mouse_reporting = true;
  }
  size_changed();
  return true;
}

}  // namespace

bool terminal_at_hand() { return isatty(0) && isatty(1); }

const PlatformBackend* open_terminal_backend(const TerminalDevice& device, std::string& error) {
  if (is_open) terminal_close();
  if (!open_terminal(device, error)) return nullptr;
  return &terminal_backend;
}
