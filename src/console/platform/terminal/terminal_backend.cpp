// The terminal backend's life: the terminal opened through ncursesw with
// its terminfo entry, its modes changed and always put back (at close, at
// exit, before a signal ends the process or stops it; set up again when it
// goes on), the mouse reporting turned on and off, the changes of its size,
// and the poll and pause of the host kit with the terminal as their host.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/platform/exit.h"
#include "console/platform/host/host.h"
#include "console/platform/keyboard.h"
#include "console/platform/mouse.h"
#include "console/platform/terminal/terminal.h"
#include "console/platform/terminal/terminal_parts.h"

// After the system's headers: ncurses names some key codes as the key code
// header does, and terminfo names its capabilities as plain words.
#include <curses.h>
#include <term.h>

namespace terminal_backend {

int in_fd = -1, out_fd = -1;
bool is_open;

void write_all(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

namespace {

SCREEN* term_screen;
FILE* in_file;
FILE* out_file;

// The terminal's modes before the backend changed them, and as it runs.
termios saved_modes;
bool have_saved_modes;
termios program_modes;
bool have_program_modes;

// What puts the terminal back when a signal ends or stops the process:
// written with write(2) from the signal handler, so it is made ready at
// opening (the mouse reporting off, the attributes, the cursor and the
// screen as they were); and what sets it up again after a stop.
char restore_text[256];
std::size_t restore_length;
char setup_text[128];
std::size_t setup_length;

// The mouse modes the backend turns on and off itself: any motion (1003) in
// the SGR form (1006).
const char mouse_on[] = "\033[?1003h\033[?1006h";
const char mouse_off[] = "\033[?1006l\033[?1003l";
bool mouse_reporting;

// ---------------------------------------------------------------- host

bool wait_events(int ms) { return wait_input(ms); }

// Too small a terminal holds the system until it is large enough; keys
// typed meanwhile wait in the buffer.
void hold() {
  while (too_small() && !end_signal_received()) wait_input(100);
}

// With nothing happening a poll sleeps up to 50 ms once the system is at
// rest; a key or a mouse report ends the wait at once.
const HostPort port = {take_input, wait_events, present, screen_stale, hold, nullptr, 50, 0};

void terminal_poll() {
  if (is_open) host_poll(port);
}

void terminal_pause(int seconds) {
  if (is_open) host_pause(port, seconds);
}

void terminal_bell() {
  if (is_open) beep();
}

void terminal_pointer_set(int x, int y) {
  // The terminal's pointer cannot be moved; the next press that is not
  // where the driver's pointer now stands reports a movement first.
  host_pointer_placed(x, y);
}

// The terminal put back from a signal handler (exit.h's set_host_restore):
// only write(2) and tcsetattr.
void put_back() {
  const int saved_errno = errno;
  if (out_fd >= 0) write_all(out_fd, restore_text, restore_length);
  if (have_saved_modes && in_fd >= 0) tcsetattr(in_fd, TCSADRAIN, &saved_modes);
  errno = saved_errno;
}

// SIGWINCH: the size is looked up at the next poll.
volatile std::sig_atomic_t size_signalled;
void on_resize(int) { size_signalled = 1; }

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
  host_close();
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
  set_host_restore(nullptr);
  set_signal(SIGWINCH, SIG_DFL);
  std::fclose(in_file);
  std::fclose(out_file);
  in_file = out_file = nullptr;
  in_fd = out_fd = -1;
}

const PlatformBackend the_backend = {terminal_poll, terminal_pause, terminal_bell,
                                     terminal_pointer_set, terminal_close};

void close_at_exit() { terminal_close(); }

bool terminfo_has(const char* name, int fd) {
  int status = 0;
  if (setupterm(name, fd, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

bool has_capability(const char* name) {
  const char* s = tigetstr(name);
  return s && s != reinterpret_cast<const char*>(-1);
}

// Why the terminal cannot show the screen (empty when it can): a terminal
// type without a terminfo entry, or one that cannot address the cursor
// (dumb, a hard-copy terminal, an editor's shell buffer).
std::string unusable_terminal(const std::string& name, int fd) {
  int status = 0;
  if (setupterm(name.c_str(), fd, &status) != OK)
    return "the terminal type '" + name + "' is unknown (no terminfo entry)";
  const bool addresses = has_capability("cup");
  del_curterm(cur_term);
  if (!addresses) return "the terminal '" + name + "' cannot address the cursor";
  return "";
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

void append(char* text, std::size_t size, std::size_t& length, const char* s) {
  const std::size_t n = std::strlen(s);
  if (length + n >= size) return;
  std::memcpy(text + length, s, n);
  length += n;
}

void append_capability(char* text, std::size_t size, std::size_t& length, const char* name) {
  const char* s = tigetstr(name);
  if (s && s != reinterpret_cast<const char*>(-1)) append(text, size, length, s);
}

// What puts the terminal back from a signal handler, and what sets it up
// again after a stop, from its terminfo entry.
void prepare_restore() {
  restore_length = 0;
  append(restore_text, sizeof restore_text, restore_length, mouse_off);
  for (const char* cap : {"sgr0", "cnorm", "rmcup"})
    append_capability(restore_text, sizeof restore_text, restore_length, cap);
  setup_length = 0;
  for (const char* cap : {"smcup", "civis"})
    append_capability(setup_text, sizeof setup_text, setup_length, cap);
  have_program_modes = tcgetattr(in_fd, &program_modes) == 0;
}

bool open_terminal(const TerminalDevice& device, std::string& error) {
  if (!isatty(device.in_fd) || !isatty(device.out_fd)) {
    error = "standard input and output are not a terminal";
    return false;
  }
  // Cells and keys are UTF-8 whatever the locale says.
  host_use_utf8_locale();
  bool direct = false;
  const std::string name = terminal_name(device, &direct);
  error = unusable_terminal(name, device.out_fd);
  if (!error.empty()) return false;
  have_saved_modes = tcgetattr(device.in_fd, &saved_modes) == 0;
  in_fd = dup(device.in_fd);
  out_fd = dup(device.out_fd);
  in_file = fdopen(in_fd, "r");
  out_file = fdopen(out_fd, "w");
  if (in_file) in_fd = fileno(in_file);
  if (out_file) out_fd = fileno(out_file);
  // Signals are the platform's (exit.h), SIGWINCH this backend's own: taken
  // before ncurses would install handlers of its own.
  size_signalled = 0;
  set_signal(SIGWINCH, on_resize);
  set_host_restore(put_back);
  term_screen = in_file && out_file ? newterm(name.c_str(), out_file, in_file) : nullptr;
  if (!term_screen) {
    set_host_restore(nullptr);
    set_signal(SIGWINCH, SIG_DFL);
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
  // The input is read and decoded by the backend itself (terminal_decode.cpp),
  // so neither the keypad's transmit mode nor the meta mode is switched on.
  typeahead(-1);
  leaveok(stdscr, TRUE);
  curs_set(0);
  // The colours of the terminal: 24-bit, 16, 8 (the bright ones as bold),
  // or none (bars and the cursor in reverse video).
  TerminalColours colours = TerminalColours::None;
  if (has_colors()) {
    start_color();
    colours = direct && COLORS >= 0x1000000 ? TerminalColours::Direct
              : COLORS >= 16                ? TerminalColours::Ansi16
                                            : TerminalColours::Ansi8;
  }
  const bool has_reverse = has_capability("rev");
  prepare_restore();

  is_open = true;
  reset_input();
  host_open();
  reset_screen(colours, has_reverse);
  static bool exit_hook;
  if (!exit_hook) std::atexit(close_at_exit);
  exit_hook = true;
  // Ctrl+C is a key here: SIGINT does not end the run.
  set_end_signals(END_ON_TERMINATE | END_ON_HANGUP);
  install_end_signal_handlers();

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

bool take_resize() {
  if (!size_signalled) return false;
  size_signalled = 0;
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  return true;
}

void set_up_again() {
  if (!is_open) return;
  if (have_program_modes) tcsetattr(in_fd, TCSADRAIN, &program_modes);
  std::fflush(out_file);
  write_all(out_fd, setup_text, setup_length);
  if (mouse_reporting) write_all(out_fd, mouse_on, sizeof mouse_on - 1);
  // The size may have changed while it was stopped; all is shown anew.
  size_signalled = 1;
  take_resize();
  clearok(curscr, TRUE);
  size_changed();
}

}  // namespace terminal_backend

bool terminal_at_hand() { return isatty(0) && isatty(1); }

const PlatformBackend* open_terminal_backend(const TerminalDevice& device, std::string& error) {
  using namespace terminal_backend;
  if (is_open) terminal_close();
  if (!open_terminal(device, error)) return nullptr;
  return &the_backend;
}
