// What the terminal sends, decoded: ncurses turns key sequences into
// characters and key codes (from terminfo and the sequences defined here);
// mouse reports of the SGR form are read here. Both go to the host kit's
// rules as keys of the shared key table and pointer movements and presses.
#include <utility>

#include "console/platform/host/host.h"
#include "console/platform/mouse.h"
#include "console/platform/terminal/terminal_input.h"
#include "console/platform/terminal/terminal_parts.h"
#include "console/platform/video.h"

// After the system's headers: ncurses names some key codes as the key code
// header does.
#include <curses.h>

namespace terminal_backend {

namespace {

// The code ncurses gives for the start of an SGR mouse report.
constexpr int SGR_MOUSE_KEY = KEY_MAX + 1;

void take_key(const TerminalKey& key) {
  if (!key.usage) return;
  KeyPress press;
  press.usage = key.usage;
  press.shift = key.shift;
  press.ctrl = key.ctrl;
  press.alt = key.alt;
  host_key_typed(press, 0);
}

// A character typed: a control character is its key, any other the text.
void take_char(char32_t c) {
  const TerminalKey key = terminal_char_key(c);
  if (key.usage)
    take_key(key);
  else
    host_char(c);
}

void mouse_report(const SgrMouse& m) {
  if (!mouse_driver_present || too_small()) return;
  if (m.column >= SCREEN_COLUMNS || m.row >= SCREEN_ROWS) return;
  if (m.wheel || m.release) return;
  const int x = mouse_pixel_x(m.column), y = mouse_pixel_y(m.row);
  if (m.motion) {
    host_pointer_moved(x, y);
    return;
  }
  if (m.button != 0 && m.button != 2) return;
  host_pointer_pressed(x, y, m.button == 0 ? 0 : 1);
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

// One thing ncurses read. Esc followed at once (within the wait for a
// longer sequence) by a letter or digit is that key with Alt: never a lone
// Esc, which would end the editor. Any other Esc is the key, and what came
// after it is taken in turn (a run of Esc bytes one after the other, never
// one inside the other).
void take(int result, wint_t c) {
  for (;;) {
    if (result == KEY_CODE_YES) {
      if (c == KEY_RESIZE)
        size_changed();
      else if (c == SGR_MOUSE_KEY)
        read_mouse_report();
      else
        take_key(terminal_function_key(static_cast<int>(c)));
      return;
    }
    if (c != 0x1B) {
      take_char(static_cast<char32_t>(c));
      return;
    }
    wint_t next;
    const int r = wget_wch(stdscr, &next);
    if (r == OK) {
      const TerminalKey alt = terminal_alt_key(static_cast<char32_t>(next));
      if (alt.usage) {
        take_key(alt);
        return;
      }
    }
    take_char(0x1B);
    if (r == ERR) return;
    result = r;
    c = next;
  }
}

}  // namespace

void define_keys() {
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

// Waits up to ms milliseconds (-1: until something comes) in the terminal's
// input wait; true when something came.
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

}  // namespace terminal_backend
