// What the terminal types, as keys of the user's keyboard: function keys (as
// ncurses' wget_wch gives them), control characters and Alt with a letter
// or digit, as keys of the shared key table (console/platform/keymap.h) that
// the host kit turns into key codes; and mouse reports of the SGR form
// (1006) as cells and the pixels they stand for.
//
//   TerminalKey k = terminal_function_key(curses_code);  // {HID_UP} ...
//   TerminalKey k = terminal_char_key(0x01);             // Ctrl+A
//   SgrMouse m; if (parse_sgr_mouse("0;10;5M", m)) ...
#pragma once

#include <cstdint>

#include "console/platform/video.h"

// A key of the user's keyboard, by its HID usage id (0: none), with the
// modifiers the terminal's sequence says were held.
struct TerminalKey {
  uint16_t usage = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// A function key by its ncurses code: arrows, Home, End, PgUp, PgDn, Ins,
// Del, the keypad, F1..F12, Shift+F1..F10, Shift+Tab, Backspace.
TerminalKey terminal_function_key(int curses_code);
// A control character as its key: Esc, Backspace (DEL or BS), Tab, Enter
// (CR or LF), and Ctrl with a letter for the other bytes 01h..1Ah.
TerminalKey terminal_char_key(char32_t character);

// Alt with a letter or digit key, which a terminal sends as Esc followed at
// once by the character: the key with Alt held; no key (usage 0) for any
// other character.
TerminalKey terminal_alt_key(char32_t character);

// One mouse report of the SGR form: ESC [ < B ; X ; Y M (a press or a
// motion) or m (a release). text is what follows "ESC [ <", final letter
// included.
struct SgrMouse {
  int button;    // 0 left, 1 middle, 2 right, 3 none (a motion without a button)
  bool motion;   // the pointer moved (with or without a button held)
  bool release;  // a button was let go
  bool wheel;    // the wheel turned
  int column;    // the cell, counted from 0
  int row;
};
bool parse_sgr_mouse(const char* text, SgrMouse& report);

// The pixel a mouse report on a cell stands for: the cell's left edge, 11
// pixels down.
inline int mouse_pixel_x(int column) { return cell_pointer_x(column); }
inline int mouse_pixel_y(int row) { return cell_pointer_y(row); }
