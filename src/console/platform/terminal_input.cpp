// Function keys of the terminal, as ncurses decodes them from terminfo, as
// key codes of the keyboard BIOS.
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

#include "console/platform/keys.h"
#include "console/platform/terminal_input.h"

namespace {

struct FunctionKey {
  int curses;
  uint16_t bios;
};

const FunctionKey function_keys[] = {
    {CURSES_UP, KEY_UP},       {CURSES_DOWN, KEY_DOWN},
    {CURSES_LEFT, KEY_LEFT},   {CURSES_RIGHT, KEY_RIGHT},
    {CURSES_HOME, KEY_HOME},   {KEY_A1, KEY_HOME},  // the keypad's corners and centre
    {CURSES_END, KEY_END},     {KEY_C1, KEY_END},
    {KEY_PPAGE, KEY_PGUP},     {KEY_A3, KEY_PGUP},
    {KEY_NPAGE, KEY_PGDN},     {KEY_C3, KEY_PGDN},
    {KEY_B2, 0x4C00},          {KEY_IC, KEY_INS},
    {KEY_DC, KEY_DEL},         {CURSES_BACKSPACE, KEY_BACKSPACE},
    {CURSES_ENTER, KEY_ENTER}, {KEY_BTAB, 0x0F00},  // Shift+Tab
    {KEY_F(11), 0x8500},       {KEY_F(12), 0x8600},
};

}  // namespace

uint16_t key_for_terminal_key(int curses_code) {
  for (const FunctionKey& k : function_keys)
    if (k.curses == curses_code) return k.bios;
  if (curses_code >= KEY_F(1) && curses_code <= KEY_F(10))
    return static_cast<uint16_t>(KEY_F1 + ((curses_code - KEY_F(1)) << 8));
  // Shift with F1..F10, which terminals send as F13..F22.
  if (curses_code >= KEY_F(13) && curses_code <= KEY_F(22))
    return static_cast<uint16_t>(0x5400 + ((curses_code - KEY_F(13)) << 8));
  return 0;
}
