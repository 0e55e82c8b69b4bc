// What the terminal types, turned into the system's input: characters and
// function keys (as ncurses' wget_wch gives them) into key codes of the
// keyboard BIOS, and mouse reports of the SGR form (1006) into pixels.
//
//   uint16_t code = key_for_terminal_char(U'a');      // 0x1E61
//   uint16_t code = key_for_terminal_key(curses_key); // KEY_UP for ncurses' arrow
//   SgrMouse m; if (parse_sgr_mouse("0;10;5M", m)) ...
//
// Each returns 0 (or false) for what gives no key code or no report.
#pragma once

#include <cstdint>

// A character: Ctrl with a letter (01h..1Ah, but Tab, Enter and Backspace,
// which the terminal sends as those same bytes), Esc, Backspace as DEL or
// BS, Enter as CR or LF, and every printable character that code page 437
// holds (with its US-keyboard scan code, or scan code 0 when no key of that
// keyboard types it).
uint16_t key_for_terminal_char(char32_t character);
// Puts the key code of a typed character into the keyboard buffer, unless
// the keyboard filter swallows it (Ctrl+C).
void push_terminal_char(char32_t character);

// A function key by its ncurses code: arrows, Home, End, PgUp, PgDn, Ins,
// Del, F1..F12, Shift+F1..F10, Shift+Tab, Backspace and the keypad's Enter.
uint16_t key_for_terminal_key(int curses_code);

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
inline int mouse_pixel_x(int column) { return column * 8; }
inline int mouse_pixel_y(int row) { return row * 14 + 11; }
