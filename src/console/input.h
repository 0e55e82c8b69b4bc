// Keyboard and mouse input. Key codes are 16-bit in the keyboard BIOS form:
// scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>

#include "console/platform/keys.h"

extern bool has_mouse;

// The code of the waiting key, which stays waiting, or 0.
uint16_t key_ready();
// The next key code; waits for one.
uint16_t read_key();
// The character byte of the next key; waits.
uint8_t read_char();
// Drops every waiting key. Not a poll for input.
void flush_keys();

// The keyboard filter: true for the keys it swallows (Ctrl+C, Ctrl+Break,
// Ctrl+Esc), which then produce no key code. Start-up installs it as the
// platform's keyboard filter (set_key_filter), which every key a backend
// hands over passes; scan is the make code, ctrl whether Ctrl is held.
bool ctrl_key_filter(uint8_t scan, bool ctrl);
// Installs the handling of the signals from outside: those the backend chose
// (SIGINT, SIGTERM, SIGHUP unless it narrowed them) end the run as QUIT does
// with status 128 + the signal's number; SIGQUIT is ignored. Keys typed
// (Ctrl+C, Ctrl+Break) are the keyboard filter's and never end the system.
void install_break_handler();

// Resets the mouse driver directly, past the gate, and tells whether it
// answered that it is there; start-up sets has_mouse from it.
bool mouse_driver_answers();
// The one gate to the mouse driver; does nothing while has_mouse is false.
// function is a MouseFunction.
void call_mouse_driver(int function, int16_t* bx = nullptr, int16_t* cx = nullptr,
                       int16_t* dx = nullptr);
