// Function keys of the terminal, as ncurses decodes them from terminfo, as
// keys of the shared key table.
#include <curses.h>

namespace {
// ncurses names its key codes as the key code header does; they are taken
// here under names of their own before that header comes in.
constexpr int CURSES_UP = KEY_UP, CURSES_DOWN = KEY_DOWN, CURSES_LEFT = KEY_LEFT,
              CURSES_RIGHT = KEY_RIGHT, CURSES_HOME = KEY_HOME, CURSES_END = KEY_END,
              CURSES_BACKSPACE = KEY_BACKSPACE, CURSES_ENTER = KEY_ENTER;
}  // namespace
#undef KEY_UP
#undef KEY_DOWN
#undef KEY_LEFT
#undef KEY_RIGHT
#undef KEY_HOME
#undef KEY_END
#undef KEY_BACKSPACE
#undef KEY_ENTER

#include "console/platform/keymap.h"
#include "console/platform/terminal/terminal_input.h"

namespace {

struct FunctionKey {
  int curses;
  uint16_t usage;
  bool shift;
};

const FunctionKey function_keys[] = {
    {CURSES_UP, HID_UP, false},
    {CURSES_DOWN, HID_DOWN, false},
    {CURSES_LEFT, HID_LEFT, false},
    {CURSES_RIGHT, HID_RIGHT, false},
    {CURSES_HOME, HID_HOME, false},
    {CURSES_END, HID_END, false},
    {KEY_PPAGE, HID_PAGE_UP, false},
    {KEY_NPAGE, HID_PAGE_DOWN, false},
    {KEY_IC, HID_INSERT, false},
    {KEY_DC, HID_DELETE, false},
    // The keypad in application mode, Num Lock off.
    {KEY_A1, HID_KP_1 + 6, false},  // 7: Home
    {KEY_A3, HID_KP_1 + 8, false},  // 9: PgUp
    {KEY_B2, HID_KP_1 + 4, false},  // 5
    {KEY_C1, HID_KP_1, false},      // 1: End
    {KEY_C3, HID_KP_1 + 2, false},  // 3: PgDn
    {CURSES_ENTER, HID_KP_ENTER, false},
    {CURSES_BACKSPACE, HID_BACKSPACE, false},
    {KEY_BTAB, HID_TAB, true},
};

}  // namespace

TerminalKey terminal_function_key(int curses_code) {
  for (const FunctionKey& k : function_keys)
    if (k.curses == curses_code) return {k.usage, k.shift, false, false};
  if (curses_code >= KEY_F(1) && curses_code <= KEY_F(12))
    return {static_cast<uint16_t>(HID_F1 + curses_code - KEY_F(1)), false, false, false};
  // Shift with F1..F10, which terminals send as F13..F22.
  if (curses_code >= KEY_F(13) && curses_code <= KEY_F(22))
    return {static_cast<uint16_t>(HID_F1 + curses_code - KEY_F(13)), true, false, false};
  return {};
}
