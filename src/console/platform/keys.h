// Key codes of a US keyboard in the keyboard BIOS form: the scan code in the
// high byte, the character in the low byte. Every key code and scan code the
// system uses is named here once; backends, navigation, the line editor, the
// panels, the script parser and the tests all read them by these names.
//
// Usage:
//   if (code == KEY_ESC) ...
//   if (key_scan(code) == SCAN_UP) ...   if (key_char(code) == CHAR_ENTER) ...
//   key_buffer_push(bios_key_for_char('a'));  // 1E61h
#pragma once

#include <cstdint>

// Whole key codes, as read_key returns them.
enum : uint16_t {
  KEY_ESC = 0x011B,
  KEY_BACKSPACE = 0x0E08,
  KEY_TAB = 0x0F09,
  KEY_ENTER = 0x1C0D,
  KEY_SPACE = 0x3920,
  KEY_F1 = 0x3B00,
  KEY_F2 = 0x3C00,
  KEY_F3 = 0x3D00,
  KEY_F4 = 0x3E00,
  KEY_F5 = 0x3F00,
  KEY_F6 = 0x4000,
  KEY_F7 = 0x4100,
  KEY_F8 = 0x4200,
  KEY_F9 = 0x4300,
  KEY_F10 = 0x4400,
  KEY_HOME = 0x4700,
  KEY_UP = 0x4800,
  KEY_PGUP = 0x4900,
  KEY_LEFT = 0x4B00,
  KEY_RIGHT = 0x4D00,
  KEY_END = 0x4F00,
  KEY_DOWN = 0x5000,
  KEY_PGDN = 0x5100,
  KEY_INS = 0x5200,
  KEY_DEL = 0x5300,
  // Forms with Shift, Ctrl and Alt. The function keys' forms run on from
  // these, F2 to F10 each 0100h further.
  KEY_SHIFT_TAB = 0x0F00,
  KEY_CTRL_BACKSPACE = 0x0E7F,
  KEY_CTRL_ENTER = 0x1C0A,
  KEY_SHIFT_F1 = 0x5400,
  KEY_CTRL_F1 = 0x5E00,
  KEY_ALT_F1 = 0x6800,
  KEY_CTRL_HOME = 0x7700,
  KEY_CTRL_UP = 0x8D00,
  KEY_CTRL_PGUP = 0x8400,
  KEY_CTRL_LEFT = 0x7300,
  KEY_CTRL_RIGHT = 0x7400,
  KEY_CTRL_END = 0x7500,
  KEY_CTRL_DOWN = 0x9100,
  KEY_CTRL_PGDN = 0x7600,
  KEY_CTRL_INS = 0x9200,
  KEY_CTRL_DEL = 0x9300,
  // The keys the keyboard filter swallows: Ctrl+C, and Ctrl+Break, for which
  // the keyboard BIOS buffers the code 0000h. Ctrl+Esc gives KEY_ESC.
  KEY_CTRL_C = 0x2E03,
  KEY_CTRL_BREAK = 0x0000,
};

// Scan codes (the high byte of a key code), as navigation compares them.
enum : uint8_t {
  SCAN_ESC = 0x01,
  SCAN_C = 0x2E,
  SCAN_F1 = 0x3B,
  SCAN_SCROLL_LOCK = 0x46,  // Break with Ctrl
  SCAN_HOME = 0x47,
  SCAN_UP = 0x48,
  SCAN_PGUP = 0x49,
  SCAN_LEFT = 0x4B,
  SCAN_RIGHT = 0x4D,
  SCAN_END = 0x4F,
  SCAN_DOWN = 0x50,
  SCAN_PGDN = 0x51,
};

// Characters (the low byte of a key code) the line editor and the panels
// compare against.
enum : uint8_t {
  CHAR_BACKSPACE = 0x08,
  CHAR_ENTER = 0x0D,
  CHAR_ESC = 0x1B,
  CHAR_SPACE = 0x20,
};

// The scan code and the character of a key code.
constexpr uint8_t key_scan(uint16_t code) { return static_cast<uint8_t>(code >> 8); }
constexpr uint8_t key_char(uint16_t code) { return static_cast<uint8_t>(code & 0xFF); }

// The key code that typing this character gives (its scan code and the
// character itself), or 0 for a character no key types.
uint16_t bios_key_for_char(unsigned char character);
// The key code of Ctrl with a letter key: the letter's scan code, the
// character 1..26. 0 for a character that is not a letter.
uint16_t bios_ctrl_letter(unsigned char letter);
// The make code of the key that types this character (0 when none).
uint8_t scan_code_for_char(unsigned char character);
