#include "console/platform/keymap.h"

#include "console/platform/keys.h"

namespace {

// The keys of the typewriter block by their US-keyboard character without
// Shift; their make codes come from that character. The letters, digits
// and the others are listed in the order of their usage ids.
struct CharacterKey {
  uint16_t usage;
  char character;
};
const CharacterKey character_keys[] = {
    {HID_A, 'a'},
    {0x05, 'b'},
    {0x06, 'c'},
    {0x07, 'd'},
    {0x08, 'e'},
    {0x09, 'f'},
    {0x0A, 'g'},
    {0x0B, 'h'},
    {0x0C, 'i'},
    {0x0D, 'j'},
    {0x0E, 'k'},
    {0x0F, 'l'},
    {0x10, 'm'},
    {0x11, 'n'},
    {0x12, 'o'},
    {0x13, 'p'},
    {0x14, 'q'},
    {0x15, 'r'},
    {0x16, 's'},
    {0x17, 't'},
    {0x18, 'u'},
    {0x19, 'v'},
    {0x1A, 'w'},
    {0x1B, 'x'},
    {0x1C, 'y'},
    {HID_Z, 'z'},
    {HID_1, '1'},
    {0x1F, '2'},
    {0x20, '3'},
    {0x21, '4'},
    {0x22, '5'},
    {0x23, '6'},
    {0x24, '7'},
    {0x25, '8'},
    {HID_9, '9'},
    {HID_0, '0'},
    {HID_MINUS, '-'},
    {HID_EQUALS, '='},
    {HID_LEFT_BRACKET, '['},
    {HID_RIGHT_BRACKET, ']'},
    {HID_BACKSLASH, '\\'},
    {HID_SEMICOLON, ';'},
    {HID_APOSTROPHE, '\''},
    {HID_GRAVE, '`'},
    {HID_COMMA, ','},
    {HID_PERIOD, '.'},
    {HID_SLASH, '/'},
    {HID_SPACE, ' '},
};

// The other keys but F1 to F10 with their codes alone and with Shift, Ctrl and Alt (0: the
// BIOS gives no code), and the make code the keyboard filter sees.
struct SpecialKey {
  uint16_t usage;
  uint8_t make;
  uint16_t plain, shift, ctrl, alt;
};
const SpecialKey special_keys[] = {
    {HID_ESCAPE, SCAN_ESC, KEY_ESC, KEY_ESC, KEY_ESC, 0x0100},
    {HID_BACKSPACE, 0x0E, KEY_BACKSPACE, KEY_BACKSPACE, KEY_CTRL_BACKSPACE, 0x0E00},
    {HID_TAB, 0x0F, KEY_TAB, KEY_SHIFT_TAB, 0x9400, 0xA500},
    {HID_ENTER, 0x1C, KEY_ENTER, KEY_ENTER, KEY_CTRL_ENTER, 0x1C00},
    {HID_F11, 0x57, 0x8500, 0x8700, 0x8900, 0x8B00},
    {HID_F12, 0x58, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {HID_INSERT, 0x52, KEY_INS, KEY_INS, KEY_CTRL_INS, 0xA200},
    {HID_DELETE, 0x53, KEY_DEL, KEY_DEL, KEY_CTRL_DEL, 0xA300},
    {HID_HOME, SCAN_HOME, KEY_HOME, KEY_HOME, KEY_CTRL_HOME, 0x9700},
    {HID_END, SCAN_END, KEY_END, KEY_END, KEY_CTRL_END, 0x9F00},
    {HID_PAGE_UP, SCAN_PGUP, KEY_PGUP, KEY_PGUP, KEY_CTRL_PGUP, 0x9900},
    {HID_PAGE_DOWN, SCAN_PGDN, KEY_PGDN, KEY_PGDN, KEY_CTRL_PGDN, 0xA100},
    {HID_UP, SCAN_UP, KEY_UP, KEY_UP, KEY_CTRL_UP, 0x9800},
    {HID_DOWN, SCAN_DOWN, KEY_DOWN, KEY_DOWN, KEY_CTRL_DOWN, 0xA000},
    {HID_LEFT, SCAN_LEFT, KEY_LEFT, KEY_LEFT, KEY_CTRL_LEFT, 0x9B00},
    {HID_RIGHT, SCAN_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_CTRL_RIGHT, 0x9D00},
    {HID_KP_ENTER, 0x1C, KEY_ENTER, KEY_ENTER, KEY_CTRL_ENTER, 0xA600},
    {HID_KP_DIVIDE, 0x35, 0x352F, 0x352F, 0x9500, 0xA400},
    {HID_KP_MULTIPLY, 0x37, 0x372A, 0x372A, 0x9600, 0x3700},
    {HID_KP_MINUS, 0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {HID_KP_PLUS, 0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {HID_PRINT_SCREEN, 0x37, 0x0000, 0x0000, 0x7200, 0x0000},
    // Break is Ctrl with Pause or Scroll Lock: the filter takes it. Alone
    // these keys give no code.
    {HID_PAUSE, SCAN_SCROLL_LOCK, 0x0000, 0x0000, 0x0000, 0x0000},
    {HID_SCROLL_LOCK, SCAN_SCROLL_LOCK, 0x0000, 0x0000, 0x0000, 0x0000},
};

// The keypad's digit keys: a digit with Num Lock (or Shift without it), else
// the movement key they double as.
struct KeypadKey {
  uint16_t usage;
  uint8_t make;
  char digit;
  uint16_t ctrl;
};
const KeypadKey keypad_keys[] = {
    {0x5F, SCAN_HOME, '7', KEY_CTRL_HOME},
    {0x60, SCAN_UP, '8', KEY_CTRL_UP},
    {HID_KP_9, SCAN_PGUP, '9', KEY_CTRL_PGUP},
    {0x5C, SCAN_LEFT, '4', KEY_CTRL_LEFT},
    {0x5D, 0x4C, '5', 0x8F00},
    {0x5E, SCAN_RIGHT, '6', KEY_CTRL_RIGHT},
    {HID_KP_1, SCAN_END, '1', KEY_CTRL_END},
    {0x5A, SCAN_DOWN, '2', KEY_CTRL_DOWN},
    {0x5B, SCAN_PGDN, '3', KEY_CTRL_PGDN},
    {HID_KP_0, 0x52, '0', KEY_CTRL_INS},
    {HID_KP_PERIOD, 0x53, '.', KEY_CTRL_DEL},
};

// Ctrl with a key of the typewriter block: the letters give 01h..1Ah, a few
// others their control characters, the rest nothing.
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
      return KEY_SPACE;
    default:
      return 0;
  }
}

// Alt with a key of the typewriter block: the make code and character 00h,
// but the digits, - and = of the top row have codes of their own.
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
      return KEY_SPACE;
    default:
      return static_cast<uint16_t>(make << 8);
  }
}

KeyTranslation code(uint8_t make, uint16_t key_code) {
  KeyTranslation t;
  t.kind = KeyTranslation::Code;
  t.make = make;
  t.code = key_code;
  return t;
}

}  // namespace

KeyTranslation translate_key(const KeyPress& press) {
  for (const CharacterKey& k : character_keys) {
    if (k.usage != press.usage) continue;
    const uint8_t make = scan_code_for_char(static_cast<unsigned char>(k.character));
    if (press.alt) return code(make, alt_code(k.character, make));
    if (press.ctrl) return code(make, ctrl_code(k.character));
    // The character itself comes with the text input, in the layout and
    // shift state of the user's keyboard.
    KeyTranslation t;
    t.kind = KeyTranslation::Text;
    t.make = make;
    return t;
  }
  for (const KeypadKey& k : keypad_keys) {
    if (k.usage != press.usage) continue;
    if (press.alt) {
      if (k.digit == '.') return code(k.make, 0);
      KeyTranslation t;
      t.kind = KeyTranslation::AltDigit;
      t.make = k.make;
      t.digit = k.digit - '0';
      return t;
    }
    if (press.ctrl) return code(k.make, k.ctrl);
    if (press.num_lock != press.shift)
      return code(k.make, static_cast<uint16_t>(k.make << 8 | static_cast<uint8_t>(k.digit)));
    if (k.digit != '.') return code(k.make, static_cast<uint16_t>(k.make << 8));
    return code(k.make, KEY_DEL);
  }
  if (press.usage >= HID_F1 && press.usage <= HID_F10) {
    // F1 to F10 follow each other by 0100h in every form.
    const int n = press.usage - HID_F1;
    const uint16_t f1 = press.alt     ? KEY_ALT_F1
                        : press.ctrl  ? KEY_CTRL_F1
                        : press.shift ? KEY_SHIFT_F1
                                      : KEY_F1;
    return code(static_cast<uint8_t>(SCAN_F1 + n), static_cast<uint16_t>(f1 + (n << 8)));
  }
  for (const SpecialKey& k : special_keys) {
    if (k.usage != press.usage) continue;
    return code(k.make, press.alt ? k.alt : press.ctrl ? k.ctrl : press.shift ? k.shift : k.plain);
  }
  // Modifiers and keys the PC keyboard lacks give no code of their own.
  return {};
}

bool key_for_character(char32_t character, KeyPress& press) {
  // The characters Shift gives on the US keyboard, each over its key's own.
  static constexpr char shifted[] = "!@#$%^&*()_+{}|:\"~<>?";
  static constexpr char unshifted[] = "1234567890-=[]\\;'`,./";
  press = KeyPress{};
  if (character >= 'A' && character <= 'Z') {
    press.shift = true;
    character = character - 'A' + 'a';
  }
  for (int i = 0; shifted[i] != '\0'; ++i) {
    if (character != static_cast<unsigned char>(shifted[i])) continue;
    press.shift = true;
    character = static_cast<unsigned char>(unshifted[i]);
    break;
  }
  for (const CharacterKey& k : character_keys) {
    if (character != static_cast<unsigned char>(k.character)) continue;
    press.usage = k.usage;
    return true;
  }
  return false;
}

void AltComposition::add(int digit) {
  active = true;
  value = (value * 10 + digit) % 256;
}

uint16_t AltComposition::finish() {
  const uint16_t result = active ? static_cast<uint16_t>(value) : 0;
  active = false;
  value = 0;
  return result;
}
