// Control characters as the keys that type them.
#include "console/platform/keymap.h"
#include "console/platform/terminal/terminal_input.h"

// Turns a character into its key, with usage 0 when none fits.
TerminalKey terminal_char_key(char32_t c) {
  switch (c) {
    case 0x1B:
      return {HID_ESCAPE};
    case 0x08:
    case 0x7F:
      return {HID_BACKSPACE};
    case 0x09:
      return {HID_TAB};
    case 0x0A:
    case 0x0D:
      return {HID_ENTER};
    default:
      break;
  }
  // The switch must come first, as Backspace, Tab and Enter lie in this range; 03h gives HID_A +
  // 2.
  if (c >= 0x01 && c <= 0x1A) return {static_cast<uint16_t>(HID_A + c - 1), false, true, false};
  return {};
}
