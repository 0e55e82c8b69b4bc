// TEMPORARY: the keys of the page as key codes of the keyboard BIOS, keyed
// by USB HID usage ids, until the shared key table of the backends is in
// place; then the browser backend uses that table and this file goes.
#pragma once

#include <cstdint>

// The key code of a key press (usage id, BROWSER_* modifier bits, the
// character the page's keyboard layout types with it, 0 for none); 0 when it
// gives no code. Sets *swallowed when the keyboard filter took the key.
uint16_t temporary_key_press(int usage, int modifiers, uint32_t character, bool* swallowed);
// A key let go: Alt ends a character composed on the keypad; its code or 0.
uint16_t temporary_key_release(int usage);
