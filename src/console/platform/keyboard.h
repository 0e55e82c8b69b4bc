// The keyboard BIOS: the type-ahead buffer the system reads its keys from,
// the keyboard filter the system hooks in, and the hand-over of a key by a
// backend, at a person's pace where a person types.
//
// Usage, for a backend:
//   hand_over_key(make, ctrl, code);   // a key pressed (filtered, buffered)
//   set_key_pacing(true);              // at opening, in an interactive backend
//   release_paced_key();               // at each poll
// and for the system above, at start-up:
//   set_key_filter(f);
#pragma once

#include <cstdint>

// The type-ahead buffer of the keyboard BIOS: room for 15 key codes.
bool key_buffer_push(uint16_t code);  // false (and a beep) when full
bool key_buffer_peek(uint16_t* code);
bool key_buffer_pop(uint16_t* code);
void key_buffer_clear();
// Whether a key waits in the buffer.
bool key_waiting();

// The keyboard filter of the system, hooked in as a DOS program hooks the
// keyboard interrupt: it sees every key a backend hands over and swallows
// those it returns true for. scan is the make code, ctrl whether Ctrl is
// held. Start-up installs it before the first poll; without one (tools,
// tests) every key gets through.
using KeyFilter = bool (*)(uint8_t scan, bool ctrl);
void set_key_filter(KeyFilter filter);
// What a backend does with a key pressed: the filter sees it first; a key it
// lets through goes into the type-ahead buffer with its code. (A key the
// keyboard BIOS gives no code for is not handed over at all.)
void hand_over_key(uint8_t scan, bool ctrl, uint16_t code);

// Keys at a person's pace. A window, a terminal or a page hands over keys in
// batches (a poll finds several events; over SSH a whole word comes in one
// packet), whereas a person at the PC's keyboard gives one key at a time and
// the system reads each before the next: the line editor even drops the
// type-ahead after every key. With pacing on (the interactive backends turn
// it on when they open) a key handed over while the buffer holds one waits
// in the keyboard's own queue (15 keys in all, as the BIOS holds; one more beeps
// and is dropped), and release_paced_key, called at each poll, moves the
// next one into the empty buffer. Keys that came during a timed pause are
// all put into the buffer when the pause ends (release_all_paced_keys), so
// whatever the system does with type-ahead there it does with them.
void set_key_pacing(bool on);
void release_paced_key();
void release_all_paced_keys();
