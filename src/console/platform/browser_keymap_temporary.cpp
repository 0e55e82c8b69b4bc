// TEMPORARY: a copy of the window's key table keyed by USB HID usage ids
// (the ids of KeyboardEvent.code), kept only until the shared key table of
// the backends is in place.
#include "console/platform/browser_keymap_temporary.h"

#include <cstring>

#include "console/input.h"
#include "console/platform/browser.h"
#include "console/platform/keys.h"

namespace {

// Usage ids of the keys the table below names.
enum : int {
  // Usage ids run without gaps through the letters, the digits, F1 to F12 and keypad 1 to the
  // decimal point, so one base each is enough and the code reaches the rest by offset.
  HID_A = 0x04,
  HID_1 = 0x1E,
  // Usage ids place 0 after 9, so this is also the exclusive end of the range 1 to 9.
  HID_0 = 0x27,
  HID_ENTER = 0x28,
  HID_ESCAPE = 0x29,
  HID_BACKSPACE = 0x2A,
  HID_TAB = 0x2B,
  HID_SPACE = 0x2C,
  HID_F1 = 0x3A,
  HID_KP_1 = 0x59,
  HID_LEFT_ALT = 0xE2,
  HID_RIGHT_ALT = 0xE6,
};

// The typewriter block by its US-keyboard character without Shift.
char character_of_key(int usage) {
  if (usage >= HID_A && usage < HID_A + 26) return static_cast<char>('a' + usage - HID_A);
  if (usage >= HID_1 && usage < HID_0) return static_cast<char>('1' + usage - HID_1);
  switch (usage) {
    case HID_0:
      return '0';
    case HID_SPACE:
      return ' ';
    case 0x2D:
      return '-';
    case 0x2E:
      return '=';
    case 0x2F:
      return '[';
    case 0x30:
      return ']';
    case 0x31:
      return '\\';
    case 0x33:
      return ';';
    case 0x34:
      return '\'';
    case 0x35:
      return '`';
    case 0x36:
      return ',';
    case 0x37:
      return '.';
    case 0x38:
      return '/';
    default:
      return 0;
  }
}

// The make code goes to the Ctrl filter and is kept apart because the key codes do not always
// carry it: F11 has make 0x57 but plain code 0x8500. A code of 0 means that the key gives nothing
// in that modifier state.
struct SpecialKey {
  int usage;
  uint8_t make;
  uint16_t plain, shift, ctrl, alt;
};
const SpecialKey special_keys[] = {
    {HID_ESCAPE, 0x01, 0x011B, 0x011B, 0x011B, 0x0100},
    {HID_BACKSPACE, 0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {HID_TAB, 0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {HID_ENTER, 0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {HID_F1 + 0, 0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {HID_F1 + 1, 0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {HID_F1 + 2, 0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {HID_F1 + 3, 0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {HID_F1 + 4, 0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {HID_F1 + 5, 0x40, 0x4000, 0x5900, 0x6300, 0x6D00},
    {HID_F1 + 6, 0x41, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {HID_F1 + 7, 0x42, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {HID_F1 + 8, 0x43, 0x4300, 0x5C00, 0x6600, 0x7000},
    {HID_F1 + 9, 0x44, 0x4400, 0x5D00, 0x6700, 0x7100},
    {HID_F1 + 10, 0x57, 0x8500, 0x8700, 0x8900, 0x8B00},
    {HID_F1 + 11, 0x58, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {0x49, 0x52, 0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0x4C, 0x53, 0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0x4A, 0x47, 0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4D, 0x4F, 0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4B, 0x49, 0x4900, 0x4900, 0x8400, 0x9900},  // Page Up
    {0x4E, 0x51, 0x5100, 0x5100, 0x7600, 0xA100},  // Page Down
    {0x52, 0x48, 0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x51, 0x50, 0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x50, 0x4B, 0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4F, 0x4D, 0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x58, 0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},  // keypad Enter
    {0x54, 0x35, 0x352F, 0x352F, 0x9500, 0xA400},  // keypad /
    {0x55, 0x37, 0x372A, 0x372A, 0x9600, 0x3700},  // keypad *
    {0x56, 0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // keypad -
    {0x57, 0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // keypad +
    {0x46, 0x37, 0x0000, 0x0000, 0x7200, 0x0000},  // Print Screen
    {0x48, 0x46, 0x0000, 0x0000, 0x0000, 0x0000},  // Pause
    {0x47, 0x46, 0x0000, 0x0000, 0x0000, 0x0000},  // Scroll Lock
};

// The digit serves twice: as the character typed under Num Lock, and as the value added to a
// composed code while Alt is down.
struct KeypadKey {
  uint8_t make;
  char digit;
  uint16_t ctrl;
};
// Keypad 1..9, 0 and the decimal point, in usage order.
const KeypadKey keypad_keys[] = {
    {0x4F, '1', 0x7500}, {0x50, '2', 0x9100}, {0x51, '3', 0x7600}, {0x4B, '4', 0x7300},
    {0x4C, '5', 0x8F00}, {0x4D, '6', 0x7400}, {0x47, '7', 0x7700}, {0x48, '8', 0x8D00},
    {0x49, '9', 0x8400}, {0x52, '0', 0x9200}, {0x53, '.', 0x9300},
};

// Codes for Ctrl with a typewriter key, given by its US character. Keys not listed give 0, which
// callers take as no code.
uint16_t ctrl_code(char character) {
  if (character >= 'a' && character <= 'z')
    return bios_ctrl_letter(static_cast<unsigned char>(character));
  switch (character) {
    case '2':
      return 0x0300;
    case '6':
      return 0x071E;
    case '-':
      return 0x0C1F;
    case '[':
      return 0x1A1B;
    case ']':
      return 0x1B1D;
    case '\\':
      return 0x2B1C;
    case ' ':
      return 0x3920;
    default:
      return 0;
  }
}

// Alt codes have a low byte of 0, except for the space. The digits 1 to 9 do not use their make
// code but a run from 0x78: '3' gives 0x78 + 2, so 0x7A00. Letters and the remaining signs keep
// their make code in the high byte.
uint16_t alt_code(char character, uint8_t make) {
  if (character >= '1' && character <= '9')
    return static_cast<uint16_t>((0x78 + character - '1') << 8);
  switch (character) {
    case '0':
      return 0x8100;
    case '-':
      return 0x8200;
    case '=':
      return 0x8300;
    case ' ':
      return 0x3920;
    default:
      return static_cast<uint16_t>(make << 8);
  }
}

// Finds the byte by encoding the character as UTF-8 and comparing it with the table's texts:
// U+00E9 becomes C3 A9, which stands at 0x82. The search starts at 0x80, so the graphic characters
// of the control codes give 0, as does a character without a byte.
uint8_t cp437_byte(uint32_t unicode) {
  if (unicode >= 0x20 && unicode <= 0x7E) return static_cast<uint8_t>(unicode);
  if (unicode < 0x80 || unicode >= 0x10000) return 0;
  // The zeroed fourth byte ends the string for strcmp, as at most three bytes are filled.
  char text[4] = {};
  if (unicode < 0x800) {
    text[0] = static_cast<char>(0xC0 | unicode >> 6);
    text[1] = static_cast<char>(0x80 | (unicode & 0x3F));
  } else {
    text[0] = static_cast<char>(0xE0 | unicode >> 12);
    text[1] = static_cast<char>(0x80 | ((unicode >> 6) & 0x3F));
    text[2] = static_cast<char>(0x80 | (unicode & 0x3F));
  }
  for (int code = 0x80; code < 256; ++code)
    if (std::strcmp(cp437_to_utf8[code], text) == 0) return static_cast<uint8_t>(code);
  return 0;
}

// Tells a composition in progress from a plain Alt, so letting go of Alt without keypad digits
// gives no code.
bool composing;
// Holds the value between key presses, so it must be back at 0 before the next composition starts.
int composed;

}  // namespace

// Tries the typewriter block, then the keypad, then the special keys, and last the bare character.
// In each of them Alt is looked at before Ctrl, and Ctrl before Shift.
uint16_t temporary_key_press(int usage, int modifiers, uint32_t character, bool* swallowed) {
  const bool shift = modifiers & BROWSER_SHIFT;
  const bool ctrl = modifiers & BROWSER_CTRL;
  const bool alt = modifiers & BROWSER_ALT;
  *swallowed = false;
  if (const char key = character_of_key(usage)) {
    const uint8_t make = scan_code_for_char(static_cast<unsigned char>(key));
    // The filter is asked before Alt is looked at, so it sees Ctrl+Alt combinations too. The flag
    // lets the caller tell a key it took from one that simply has no code.
    if (ctrl && ctrl_key_filter(make, true)) {
      *swallowed = true;
      return 0;
    }
    if (alt) return alt_code(key, make);
    if (ctrl) return ctrl_code(key);
    // The make code follows the key's US position but the byte follows the user's layout: where
    // the US y key types z, the code has the make code of y and the byte 0x7A.
    const uint8_t byte = cp437_byte(character);
    return byte ? static_cast<uint16_t>(make << 8 | byte) : 0;
  }
  if (usage >= HID_KP_1 && usage < HID_KP_1 + 11) {
    const KeypadKey& k = keypad_keys[usage - HID_KP_1];
    if (alt) {
      if (k.digit != '.') {
        composing = true;
        // Each digit shifts the value by one decimal place, so 1, 3, 0 gives 1, 13, 130. The
        // remainder keeps it within a byte: 3, 0, 0 ends at 300 % 256 = 44.
        composed = (composed * 10 + (k.digit - '0')) % 256;
      }
      return 0;
    }
    if (ctrl) return k.ctrl;
    // Shift reverses Num Lock, so digits come when exactly one of the two is on.
    if (((modifiers & BROWSER_NUM_LOCK) != 0) != shift)
      return static_cast<uint16_t>(k.make << 8 | static_cast<uint8_t>(k.digit));
    return k.digit != '.' ? static_cast<uint16_t>(k.make << 8) : 0x5300;
  }
  for (const SpecialKey& k : special_keys) {
    if (k.usage != usage) continue;
    if (ctrl && ctrl_key_filter(k.make, true)) {
      *swallowed = true;
      return 0;
    }
    return alt ? k.alt : ctrl ? k.ctrl : shift ? k.shift : k.plain;
  }
  // A key the PC keyboard lacks types its character with the US key of it.
  if (ctrl || alt) return 0;
  const uint8_t byte = cp437_byte(character);
  if (!byte) return 0;
  // With no usage known, the make code comes from the character itself.
  return static_cast<uint16_t>(scan_code_for_char(byte) << 8 | byte);
}

uint16_t temporary_key_release(int usage) {
  // Either Alt key ends the composition, whichever one was held while the digits came.
  if ((usage == HID_LEFT_ALT || usage == HID_RIGHT_ALT) && composing) {
    const int code = composed;
    composing = false;
    composed = 0;
    // The high byte stays 0: a composed 130 is returned as 0x0082.
    return static_cast<uint16_t>(code);
  }
  return 0;
}
