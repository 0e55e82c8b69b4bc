// Key codes of a US keyboard in the keyboard BIOS form.
#pragma once

#include <cstdint>

// The key code that typing this character gives (its scan code and the
// character itself), or 0 for a character no key types.
uint16_t bios_key_for_char(unsigned char character);
// The key code of Ctrl with a letter key: the letter's scan code, the
// character 1..26. 0 for a character that is not a letter.
uint16_t bios_ctrl_letter(unsigned char letter);
// The make code of the key that types this character (0 when none).
uint8_t scan_code_for_char(unsigned char character);
