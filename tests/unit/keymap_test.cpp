// The shared key table: keys named by their USB HID usage ids, with the
// modifiers held, turned into what the keyboard BIOS of a US keyboard gives.
#include "console/platform/keymap.h"

#include <gtest/gtest.h>

#include "console/platform/keys.h"

namespace {

// Key presses are run through translate_key and compared with the result expected for a US PC
// keyboard, first from one long table, then as digit strings fed to AltComposition. The Mods bits
// are joined with | in the table and translate spreads them over the flags of a KeyPress. The two
// tests meet at Alt with the keypad: there translate_key gives no code of its own but an AltDigit,
// and AltComposition gathers such digits until finish gives the character.
enum Mods { NONE = 0, SHIFT = 1, CTRL = 2, ALT = 4, NUM = 8 };

// Each bit sets one flag and none excludes another, so NUM | SHIFT (9) sets shift and num_lock
// together. That lets the table ask which modifier wins, as Ctrl with Alt or Shift against Num
// Lock.
KeyTranslation translate(uint16_t usage, int mods) {
  KeyPress press;
  press.usage = usage;
  press.shift = (mods & SHIFT) != 0;
  press.ctrl = (mods & CTRL) != 0;
  press.alt = (mods & ALT) != 0;
  press.num_lock = (mods & NUM) != 0;
  return translate_key(press);
}

// In many codes the high byte is the make code and the low byte the character: Ctrl+a is 1Eh and
// 01h, giving 1E01h. The rows that break this pattern, such as Alt+1 (make 02h, code 7800h) or
// Ctrl+Left (7300h), show why make and code are checked apart.
TEST(Keymap, KeysGiveTheCodesOfTheKeyboardBios) {
  using K = KeyTranslation;
  const struct {
    const char* name;
    // Where a row gives a bare number it is the HID usage id: letters run from 04h for a, so 06h
    // is c and 13h is p; digits run from 1Eh for 1, so 1Fh is 2 and 23h is 6; the keypad runs from
    // 59h for 1, so 5Dh to 60h are 5 to 8.
    uint16_t usage;
    int mods;
    K::Kind kind;
    // Compared in every row. A key that gives nothing still has its make code, as Ctrl+1 has 02h,
    // while an Unknown key has 0.
    uint8_t make;
    // In a Code row 0 is a real expectation: the key is known but puts no code out. In Text,
    // AltDigit and Unknown rows it only fills the column.
    uint16_t code;  // Code only
  } cases[] = {
      // The typewriter block types its character as text, alone or with Shift.
      {"a", HID_A, NONE, K::Text, 0x1E, 0},
      {"Shift+a", HID_A, SHIFT, K::Text, 0x1E, 0},
      {"p", 0x13, NONE, K::Text, 0x19, 0},
      {"0", HID_0, NONE, K::Text, 0x0B, 0},
      {"/", HID_SLASH, NONE, K::Text, 0x35, 0},
      {"Space", HID_SPACE, NONE, K::Text, 0x39, 0},
      // Ctrl: letters 01h..1Ah, a few others their control characters.
      {"Ctrl+a", HID_A, CTRL, K::Code, 0x1E, 0x1E01},
      {"Ctrl+z", HID_Z, CTRL, K::Code, 0x2C, 0x2C1A},
      {"Ctrl+c (the filter's to swallow)", 0x06, CTRL, K::Code, SCAN_C, KEY_CTRL_C},
      {"Ctrl+2", 0x1F, CTRL, K::Code, 0x03, 0x0300},
      {"Ctrl+6", 0x23, CTRL, K::Code, 0x07, 0x071E},
      {"Ctrl+-", HID_MINUS, CTRL, K::Code, 0x0C, 0x0C1F},
      {"Ctrl+[", HID_LEFT_BRACKET, CTRL, K::Code, 0x1A, 0x1A1B},
      {"Ctrl+]", HID_RIGHT_BRACKET, CTRL, K::Code, 0x1B, 0x1B1D},
      {"Ctrl+\\", HID_BACKSLASH, CTRL, K::Code, 0x2B, 0x2B1C},
      {"Ctrl+Space", HID_SPACE, CTRL, K::Code, 0x39, KEY_SPACE},
      {"Ctrl+1 gives nothing", HID_1, CTRL, K::Code, 0x02, 0},
      {"Ctrl+; gives nothing", HID_SEMICOLON, CTRL, K::Code, 0x27, 0},
      // Alt: the make code, but the top row's digits, - and = their own.
      {"Alt+a", HID_A, ALT, K::Code, 0x1E, 0x1E00},
      {"Alt+1", HID_1, ALT, K::Code, 0x02, 0x7800},
      {"Alt+9", HID_9, ALT, K::Code, 0x0A, 0x8000},
      {"Alt+0", HID_0, ALT, K::Code, 0x0B, 0x8100},
      {"Alt+-", HID_MINUS, ALT, K::Code, 0x0C, 0x8200},
      {"Alt+=", HID_EQUALS, ALT, K::Code, 0x0D, 0x8300},
      {"Alt+Space", HID_SPACE, ALT, K::Code, 0x39, KEY_SPACE},
      {"Ctrl+Alt+c goes by Alt", 0x06, CTRL | ALT, K::Code, SCAN_C, 0x2E00},
      // The other keys alone and with Shift, Ctrl and Alt.
      {"Esc", HID_ESCAPE, NONE, K::Code, SCAN_ESC, KEY_ESC},
      {"Ctrl+Esc", HID_ESCAPE, CTRL, K::Code, SCAN_ESC, KEY_ESC},
      {"Alt+Esc", HID_ESCAPE, ALT, K::Code, SCAN_ESC, 0x0100},
      {"Enter", HID_ENTER, NONE, K::Code, 0x1C, KEY_ENTER},
      {"Ctrl+Enter", HID_ENTER, CTRL, K::Code, 0x1C, 0x1C0A},
      {"Backspace", HID_BACKSPACE, NONE, K::Code, 0x0E, KEY_BACKSPACE},
      {"Ctrl+Backspace", HID_BACKSPACE, CTRL, K::Code, 0x0E, 0x0E7F},
      {"Tab", HID_TAB, NONE, K::Code, 0x0F, KEY_TAB},
      {"Shift+Tab", HID_TAB, SHIFT, K::Code, 0x0F, 0x0F00},
      {"F1", HID_F1, NONE, K::Code, SCAN_F1, KEY_F1},
      {"Shift+F1", HID_F1, SHIFT, K::Code, SCAN_F1, 0x5400},
      {"Ctrl+F1", HID_F1, CTRL, K::Code, SCAN_F1, 0x5E00},
      {"Alt+F1", HID_F1, ALT, K::Code, SCAN_F1, 0x6800},
      {"F10", HID_F10, NONE, K::Code, 0x44, KEY_F10},
      {"F11", HID_F11, NONE, K::Code, 0x57, 0x8500},
      {"Alt+F12", HID_F12, ALT, K::Code, 0x58, 0x8C00},
      {"Up", HID_UP, NONE, K::Code, SCAN_UP, KEY_UP},
      {"Shift+Up", HID_UP, SHIFT, K::Code, SCAN_UP, KEY_UP},
      {"Alt+Up", HID_UP, ALT, K::Code, SCAN_UP, 0x9800},
      {"Ctrl+Left", HID_LEFT, CTRL, K::Code, SCAN_LEFT, 0x7300},
      {"Home", HID_HOME, NONE, K::Code, SCAN_HOME, KEY_HOME},
      {"End", HID_END, NONE, K::Code, SCAN_END, KEY_END},
      {"PgUp", HID_PAGE_UP, NONE, K::Code, SCAN_PGUP, KEY_PGUP},
      {"PgDn", HID_PAGE_DOWN, NONE, K::Code, SCAN_PGDN, KEY_PGDN},
      {"Ins", HID_INSERT, NONE, K::Code, 0x52, KEY_INS},
      {"Del", HID_DELETE, NONE, K::Code, 0x53, KEY_DEL},
      {"Ctrl+Del", HID_DELETE, CTRL, K::Code, 0x53, 0x9300},
      {"Pause alone gives nothing", HID_PAUSE, NONE, K::Code, SCAN_SCROLL_LOCK, 0},
      {"Ctrl+Pause is Break", HID_PAUSE, CTRL, K::Code, SCAN_SCROLL_LOCK, 0},
      {"Ctrl+Scroll Lock is Break", HID_SCROLL_LOCK, CTRL, K::Code, SCAN_SCROLL_LOCK, 0},
      {"Ctrl+Print Screen", HID_PRINT_SCREEN, CTRL, K::Code, 0x37, 0x7200},
      // The keypad's operators keep their own make codes.
      {"keypad -", HID_KP_MINUS, NONE, K::Code, 0x4A, 0x4A2D},
      {"keypad +", HID_KP_PLUS, NONE, K::Code, 0x4E, 0x4E2B},
      {"keypad *", HID_KP_MULTIPLY, NONE, K::Code, 0x37, 0x372A},
      {"keypad /", HID_KP_DIVIDE, NONE, K::Code, 0x35, 0x352F},
      {"keypad Enter", HID_KP_ENTER, NONE, K::Code, 0x1C, KEY_ENTER},
      {"Alt+keypad Enter", HID_KP_ENTER, ALT, K::Code, 0x1C, 0xA600},
      // The keypad's digits: digits with Num Lock or Shift (not both).
      {"keypad 8 with Num Lock", 0x60, NUM, K::Code, SCAN_UP, 0x4838},
      {"keypad 8 alone moves", 0x60, NONE, K::Code, SCAN_UP, KEY_UP},
      {"keypad 7 with Shift", 0x5F, SHIFT, K::Code, SCAN_HOME, 0x4737},
      {"keypad 8 with Num Lock and Shift moves", 0x60, NUM | SHIFT, K::Code, SCAN_UP, KEY_UP},
      {"keypad 5 alone", 0x5D, NONE, K::Code, 0x4C, 0x4C00},
      {"keypad . with Num Lock", HID_KP_PERIOD, NUM, K::Code, 0x53, 0x532E},
      {"keypad . alone is Del", HID_KP_PERIOD, NONE, K::Code, 0x53, KEY_DEL},
      {"keypad 0 alone is Ins", HID_KP_0, NONE, K::Code, 0x52, KEY_INS},
      {"Ctrl+keypad 7", 0x5F, CTRL, K::Code, SCAN_HOME, 0x7700},
      {"Ctrl+keypad 5", 0x5D, CTRL | NUM, K::Code, 0x4C, 0x8F00},
      // Alt with the keypad's digits composes; its period gives nothing.
      {"Alt+keypad 6", 0x5E, ALT, K::AltDigit, SCAN_RIGHT, 0},
      {"Alt+keypad .", HID_KP_PERIOD, ALT, K::Code, 0x53, 0},
      // Modifiers and keys the PC keyboard lacks.
      {"Shift alone", HID_LEFT_SHIFT, SHIFT, K::Unknown, 0, 0},
      {"Right Alt alone", HID_RIGHT_ALT, ALT, K::Unknown, 0, 0},
      {"the non-US backslash", 0x64, NONE, K::Unknown, 0, 0},
      {"no key", 0, NONE, K::Unknown, 0, 0},
  };
  for (const auto& c : cases) {
    // The name is added to each failure below it and dropped at the end of the pass, so a message
    // always belongs to the row being run.
    SCOPED_TRACE(c.name);
    const KeyTranslation t = translate(c.usage, c.mods);
    EXPECT_EQ(c.kind, t.kind);
    EXPECT_EQ(c.make, t.make);
    // The code is compared for Code results alone, so the test makes no demand on that field for
    // the other kinds.
    if (c.kind == K::Code) {
      EXPECT_EQ(c.code, t.code) << std::hex << t.code;
    }
  }
  // The table has no column for the digit, so it is checked here. Keypad 0 needs its own check
  // because its usage id follows that of 9: counting on from 1 would give 10 for it instead of 0.
  EXPECT_EQ(6, translate(0x5E, ALT).digit);
  EXPECT_EQ(0, translate(HID_KP_0, ALT).digit);
}

// The sum is kept to one byte: 321 less 256 is 65, or 41h, and 256 comes round to 0. A leading
// zero changes nothing, and no digits at all give the same 0 as a typed 0.
TEST(Keymap, AltWithKeypadDigitsComposesACodeModulo256) {
  const struct {
    const char* digits;
    uint16_t code;
  } cases[] = {
      {"65", 0x41}, {"130", 0x82}, {"0130", 0x82}, {"256", 0}, {"321", 0x41}, {"", 0}, {"0", 0},
  };
  for (const auto& c : cases) {
    // A new composition for each row keeps the digits of one row out of the next.
    AltComposition composition;
    // add takes the digit's value, not its character: "65" arrives as 6 and then 5.
    for (const char* d = c.digits; *d; ++d) composition.add(*d - '0');
    // finish gives the code and also clears it, so the order of these two calls matters: the first
    // reads the composed code, the second must find nothing left.
    EXPECT_EQ(c.code, composition.finish()) << c.digits;
    EXPECT_EQ(0, composition.finish()) << "a second release gives nothing";
  }
}

}  // namespace
