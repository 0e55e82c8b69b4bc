// What a terminal types, handed over as keys of the keyboard BIOS: function
// keys and control characters through the shared key table, the other
// characters as the text they type.
#include "console/platform/codepage.h"
#include "console/platform/keymap.h"
#include "console/platform/keys.h"
#include "console/platform/platform.h"
#include "console/platform/terminal_input.h"

// Usage 0 in the result tells hand_over_terminal_char that this is no control key and that the
// character goes on to terminal_text_key.
TerminalKey terminal_char_key(char32_t c) {
  switch (c) {
    case 0x1B:
      return {HID_ESCAPE, false, false};
    case 0x08:
    case 0x7F:
      return {HID_BACKSPACE, false, false};
    case 0x09:
      return {HID_TAB, false, false};
    case 0x0A:
    case 0x0D:
      return {HID_ENTER, false, false};
    default:
      break;
  }
  // 08h, 09h, 0Ah and 0Dh were taken above, so Ctrl+H, I, J and M arrive as Backspace, Tab and
  // Enter. 03h gives HID_A + 2, the C key, with Ctrl.
  if (c >= 0x01 && c <= 0x1A) return {static_cast<uint16_t>(HID_A + c - 1), false, true};
  return {};
}

KeyCode terminal_key_code(const TerminalKey& key) {
  KeyPress press;
  press.usage = key.usage;
  press.shift = key.shift;
  press.ctrl = key.ctrl;
  const KeyTranslation t = translate_key(press);
  // Any other kind of translation yields code 0, which hand_over_terminal_key drops.
  if (t.kind != KeyTranslation::Code) return {};
  return {t.make, t.code};
}

KeyCode terminal_text_key(char32_t c) {
  // The graphic characters that stand for the control codes are not typed.
  const int byte = c >= 0x20 ? cp437_from_unicode(c) : -1;
  if (byte < 0x20) return {};
  const uint8_t character = static_cast<uint8_t>(byte);
  const uint16_t code = bios_key_for_char(character);
  // Without a BIOS key the character itself is the code; it is at least 20h, so the caller's test
  // for 0 lets it through.
  return {scan_code_for_char(character), code ? code : static_cast<uint16_t>(character)};
}

void hand_over_terminal_key(const TerminalKey& key) {
  const KeyCode k = terminal_key_code(key);
  if (k.code) hand_over_key(k.make, key.ctrl, k.code);
}

void hand_over_terminal_char(char32_t c) {
  const TerminalKey key = terminal_char_key(c);
  if (key.usage) {
    hand_over_terminal_key(key);
    return;
  }
  const KeyCode k = terminal_text_key(c);
  if (k.code) hand_over_key(k.make, false, k.code);
}

bool hand_over_terminal_alt(char32_t c) {
  // Capitals fold to small letters and Shift is not set: Alt+A and Alt+a are one key.
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  uint16_t usage = 0;
  if (c >= 'a' && c <= 'z') usage = static_cast<uint16_t>(HID_A + (c - 'a'));
  if (c >= '1' && c <= '9') usage = static_cast<uint16_t>(HID_1 + (c - '1'));
  // HID usages run 1 to 9 and then 0, so 0 falls outside the sum above.
  if (c == '0') usage = HID_0;
  if (!usage) return false;
  KeyPress press;
  press.usage = usage;
  press.alt = true;
  const KeyTranslation t = translate_key(press);
  if (t.kind == KeyTranslation::Code && t.code) hand_over_key(t.make, false, t.code);
  // True even when the table gave no code and nothing was handed over.
  return true;
}
