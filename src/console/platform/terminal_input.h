// What the terminal types, turned into the system's input: characters and
// function keys (as ncurses' wget_wch gives them) into keys of the shared
// key table (console/platform/keymap.h) and so into key codes of the
// keyboard BIOS, and mouse reports of the SGR form (1006) into pixels.
//
//   hand_over_terminal_char(U'a');   // 0x1E61 into the type-ahead buffer
//   hand_over_terminal_key(terminal_function_key(curses_code));
//   SgrMouse m; if (parse_sgr_mouse("0;10;5M", m)) ...
#pragma once

#include <cstdint>

#include "console/platform/platform.h"

// A key of the user's keyboard, by its HID usage id (0: none), with the
// modifiers the terminal's sequence says were held.
struct TerminalKey {
  uint16_t usage = 0;
  bool shift = false;
  bool ctrl = false;
};

// A function key by its ncurses code: arrows, Home, End, PgUp, PgDn, Ins,
// Del, the keypad, F1..F12, Shift+F1..F10, Shift+Tab, Backspace.
TerminalKey terminal_function_key(int curses_code);
// A control character as its key: Esc, Backspace (DEL or BS), Tab, Enter
// (CR or LF), and Ctrl with a letter for the other bytes 01h..1Ah.
TerminalKey terminal_char_key(char32_t character);

struct KeyCode {
  uint8_t make = 0;   // the make code the keyboard filter sees
  uint16_t code = 0;  // 0: the keyboard BIOS gives none
};
// The code of a key, by the shared key table.
KeyCode terminal_key_code(const TerminalKey& key);
// A printable character that code page 437 holds: its byte with the scan
// code of the US key that types it (scan code 0 when none does).
KeyCode terminal_text_key(char32_t character);

// Hands a key or a typed character over to the keyboard filter and the
// type-ahead buffer (Ctrl+C is swallowed there, as in the window).
void hand_over_terminal_key(const TerminalKey& key);
void hand_over_terminal_char(char32_t character);
// Alt with a letter or digit key, which a terminal sends as Esc followed at
// once by the character: the key with Alt held. False (nothing handed over)
// for any other character.
bool hand_over_terminal_alt(char32_t character);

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
