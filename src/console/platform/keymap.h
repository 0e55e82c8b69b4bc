// The key table shared by the backends: a key of the user's keyboard, named
// by its USB HID usage id (keyboard page), turned into what the keyboard BIOS
// of a US keyboard gives for it. SDL's scancodes are these usage ids; a
// browser's KeyboardEvent.code or a terminal's key sequences map onto them.
//
// Usage:
//   const KeyTranslation t = translate_key({usage, shift, ctrl, alt, num_lock});
//   switch (t.kind) {
//     case KeyTranslation::Code:      // the key's code (0: the BIOS gives none)
//       if (t.code) hand_over_key(t.make, ctrl, t.code);
//       break;                        // text the press types is dropped
//     case KeyTranslation::Text:      // the character comes as text input, in
//       break;                        // the user's layout; t.make is its key
//     case KeyTranslation::AltDigit:  // Alt with a keypad digit: composition
//       composition.add(t.digit);     // (its code comes when Alt is let go:
//       break;                        //  composition.finish())
//     case KeyTranslation::Unknown:   // a modifier, or a key the PC lacks
//       break;
//   }
// Pure procedures and fixed tables: no state but the composition's.
#pragma once

#include <cstdint>

// The USB HID usage ids (keyboard page 07h) the table knows.
enum : uint16_t {
  HID_A = 0x04,  // to HID_Z = 0x1D, in alphabetical order
  HID_Z = 0x1D,
  HID_1 = 0x1E,  // to HID_9 = 0x26, then HID_0
  HID_9 = 0x26,
  HID_0 = 0x27,
  HID_ENTER = 0x28,
  HID_ESCAPE = 0x29,
  HID_BACKSPACE = 0x2A,
  HID_TAB = 0x2B,
  HID_SPACE = 0x2C,
  HID_MINUS = 0x2D,
  HID_EQUALS = 0x2E,
  HID_LEFT_BRACKET = 0x2F,
  HID_RIGHT_BRACKET = 0x30,
  HID_BACKSLASH = 0x31,
  HID_SEMICOLON = 0x33,
  HID_APOSTROPHE = 0x34,
  HID_GRAVE = 0x35,
  HID_COMMA = 0x36,
  HID_PERIOD = 0x37,
  HID_SLASH = 0x38,
  HID_F1 = 0x3A,  // to HID_F12 = 0x45
  HID_F10 = 0x43,
  HID_F11 = 0x44,
  HID_F12 = 0x45,
  HID_PRINT_SCREEN = 0x46,
  HID_SCROLL_LOCK = 0x47,
  HID_PAUSE = 0x48,
  HID_INSERT = 0x49,
  HID_HOME = 0x4A,
  HID_PAGE_UP = 0x4B,
  HID_DELETE = 0x4C,
  HID_END = 0x4D,
  HID_PAGE_DOWN = 0x4E,
  HID_RIGHT = 0x4F,
  HID_LEFT = 0x50,
  HID_DOWN = 0x51,
  HID_UP = 0x52,
  HID_KP_DIVIDE = 0x54,
  HID_KP_MULTIPLY = 0x55,
  HID_KP_MINUS = 0x56,
  HID_KP_PLUS = 0x57,
  HID_KP_ENTER = 0x58,
  HID_KP_1 = 0x59,  // to HID_KP_9 = 0x61, then HID_KP_0
  HID_KP_9 = 0x61,
  HID_KP_0 = 0x62,
  HID_KP_PERIOD = 0x63,
  HID_LEFT_CTRL = 0xE0,
  HID_LEFT_SHIFT = 0xE1,
  HID_LEFT_ALT = 0xE2,
  HID_RIGHT_CTRL = 0xE4,
  HID_RIGHT_SHIFT = 0xE5,
  HID_RIGHT_ALT = 0xE6,
};

// A key pressed, with the modifiers held and the Num Lock state.
struct KeyPress {
  uint16_t usage;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

struct KeyTranslation {
  enum Kind { Unknown, Code, Text, AltDigit };
  Kind kind = Unknown;
  uint8_t make = 0;   // the make code the keyboard filter sees
  uint16_t code = 0;  // Code: the key code, 0 when the BIOS gives none
  int digit = 0;      // AltDigit: 0..9
};

// The rules of the keyboard BIOS: the typewriter block types its character
// (as text input) alone or with Shift, gives the control codes with Ctrl
// (letters 01h..1Ah, a few others, the rest nothing) and the make code with
// Alt (the top row's digits, - and = codes of their own); the keypad's digit
// keys type digits with Num Lock or Shift (not both), else move, give codes
// of their own with Ctrl and compose a character code with Alt; the other
// keys have a code alone and with Shift, Ctrl and Alt.
KeyTranslation translate_key(const KeyPress& press);

// The key of the US keyboard that types an ASCII character (blank to tilde),
// with Shift when the character needs it: false for any other character.
bool key_for_character(char32_t character, KeyPress& press);

// Alt with keypad digits: the decimal number they spell, modulo 256, becomes
// the character code given when Alt is let go (nothing for 0).
struct AltComposition {
  bool active = false;
  int value = 0;
  void add(int digit);
  // The code to give at Alt's release (0: none), and the composition over.
  uint16_t finish();
};
