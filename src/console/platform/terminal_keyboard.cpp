// The characters a terminal types, as key codes of the keyboard BIOS.
#include <cstring>

#include "console/input.h"
#include "console/platform/keys.h"
#include "console/platform/platform.h"
#include "console/platform/terminal_input.h"

namespace {

// A Unicode character as its code page 437 byte, 0 when it has none; the
// graphic characters that stand for the control codes are not typed.
uint8_t cp437_byte(char32_t unicode) {
  if (unicode >= 0x20 && unicode <= 0x7E) return static_cast<uint8_t>(unicode);
  if (unicode < 0x80 || unicode >= 0x10000) return 0;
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

}  // namespace

uint16_t key_for_terminal_char(char32_t c) {
  switch (c) {
    case 0x1B:
      return KEY_ESC;
    case 0x08:
    case 0x7F:
      return KEY_BACKSPACE;
    case 0x09:
      return KEY_TAB;
    case 0x0A:
    case 0x0D:
      return KEY_ENTER;
    default:
      break;
  }
  if (c >= 0x01 && c <= 0x1A) return bios_ctrl_letter(static_cast<unsigned char>('a' + c - 1));
  const uint8_t byte = cp437_byte(c);
  if (byte == 0) return 0;
  const uint16_t key = bios_key_for_char(byte);
  return key ? key : byte;
}

void push_terminal_char(char32_t c) {
  const uint16_t code = key_for_terminal_char(c);
  if (code == 0) return;
  // Ctrl with a letter passes the keyboard filter, as in the window.
  if (c >= 0x01 && c <= 0x1A && key_char(code) == c && ctrl_key_filter(key_scan(code), true))
    return;
  key_buffer_push(code);
}
