// The host kit: what every interactive backend (the window, the terminal,
// the page) needs of its host and does the same way, written once. A backend
// fills a HostPort with what is particular to its host (how to take its
// events, how to wait for one, how to show the frame) and hands the host's
// input to the rules here; its poll and pause are then host_poll and
// host_pause.
//
// Usage, in a backend:
//   host_open();                     // at opening; host_close() at closing
//   const HostPort port = {take_events, wait_events, present, ...};
//   void my_poll() { host_poll(port); }
//   void my_pause(int seconds) { host_pause(port, seconds); }
//   host_key_down(press); host_text(utf8, n); host_text_done();    // a window
//   host_key_typed(press, character);                             // a page
//   host_char(c); host_key_typed({usage, shift, ctrl}, 0);        // a terminal
//   host_pointer_moved(x, y); host_pointer_pressed(x, y, button);
//   frame_to_rgba(pixels, pitch); draw_pointer_rgba(pixels, pitch, x, y);
//
// What it does:
//   [X] Poll and pause: the end signals looked at, the host's events taken,
//       the input handed over as far as the system is ready for it, the
//       frame shown when it changed (at most every few milliseconds while
//       the system is busy, at once when it is idle), then a wait for the
//       host's next event: short while the system comes to rest, long once
//       it is at rest. Pauses by the wall clock, still taking input.
//   [X] Keys: a host key by its HID usage through the shared key table,
//       typed text through the code page, Alt with keypad digits, keys at
//       a person's pace (keyboard.h).
//   [X] Pointer: a movement is reported once per screen pixel; a press acts
//       where it happens: where the system last heard of another position,
//       a movement there is reported first, and the press is handed over
//       only once the system has taken that movement (it has come to rest);
//       whatever follows a press, and keys typed after a mouse action, wait
//       for the system to take it.
//   [X] Frame: the frame buffer through the palette as RGBA pixels, the
//       driver's pointer drawn over them.
//   [X] Rest: the one rule of rest (settle.h).
//   [X] End: the end signals (exit.h), looked at in every poll and pause.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/platform/keymap.h"

// ---------------------------------------------------------------- loop

struct HostPort {
  // Takes every event the host has pending, handing it to the rules below;
  // true when there was one.
  bool (*take_events)();
  // Waits up to ms milliseconds (-1: until one comes) for an event of the
  // host, then takes it and whatever came with it; true when one came.
  bool (*wait_events)(int ms);
  // Shows the frame buffer now.
  void (*present)();
  // Whether the host shows something the frame buffer's generation does not
  // tell of (a redraw asked for, the pointer moved); nullptr: nothing.
  bool (*stale)();
  // A host that cannot show the screen now (a terminal made too small)
  // holds the system here until it can; nullptr: never.
  void (*hold)();
  // Told at each poll, and at a pause, whether the system is at rest with
  // nothing of the host's waiting for it; nullptr: not told.
  void (*rest_changed)(bool at_rest);
  // The longest wait of a poll once the system is at rest (-1: until the
  // host's next event).
  int idle_wait_ms;
  // A host that runs only between the system's turns (a web page) is given
  // a wait of 0 at least this often while the system is busy; 0: never.
  int yield_interval_ms;
};

void host_poll(const HostPort& port);
void host_pause(const HostPort& port, int seconds);
// A backend opens: everything of one that was closed before is forgotten
// (queued input, what was shown, the rest), and keys go to the system at a
// person's pace (keyboard.h) until it closes.
void host_open();
void host_close();
// A steady clock in milliseconds.
uint64_t host_now_ms();

// ---------------------------------------------------------------- keys

// A key of the host pressed. A key with a code of its own goes to the
// system; a key that types a character leaves it to the text that comes
// with the press (host_text), which then takes the key's make code; Alt with
// keypad digits composes a character code. Text after a key that gave its
// own code is dropped, until host_text_done.
void host_key_down(const KeyPress& press);
// A key let go: Alt ends a composition.
void host_key_up(uint16_t usage);
// Typed text, UTF-8: each character one key, with the make code of the key
// pressed for it or else of its US key; control characters and characters
// the code page lacks type nothing.
void host_text(const char* utf8, std::size_t length);
void host_char(char32_t character);
// The host's events of one turn are taken: later text belongs to no key.
void host_text_done();
// A key and the character it types in one event (0: none), as a page or a
// terminal reports it.
void host_key_typed(const KeyPress& press, char32_t character);

// ---------------------------------------------------------------- pointer

// The user moved the pointer to screen pixel (x, y).
void host_pointer_moved(int x, int y);
// The host's pointer is at (x, y) by no movement of the user's (it came into
// the window, or the system's own move came back): not reported.
void host_pointer_seen(int x, int y);
// A press of button 0 (left) or 1 (right) at (x, y).
void host_pointer_pressed(int x, int y, int button);
// The system moved the pointer itself (driver function 4): movements not yet
// handed over are overtaken by it.
void host_pointer_placed(int x, int y);

// ---------------------------------------------------------------- frame

constexpr int POINTER_WIDTH = 12;
constexpr int POINTER_HEIGHT = 17;
// The frame buffer through the palette registers: four bytes a pixel (red,
// green, blue, 255), row by row, pitch bytes from one row to the next.
void frame_to_rgba(uint8_t* pixels, int pitch);
// The mouse driver's pointer of the graphics modes, an arrow with its hot
// spot at (x, y), drawn over RGBA pixels of width x height (the screen's
// size, or the arrow's own to have the arrow alone).
void draw_pointer_rgba(uint8_t* pixels, int pitch, int width, int height, int x, int y);

// What a host last showed of the driver's pointer, to tell whether it must
// be shown again: it came or went, or moved.
struct ShownPointer {
  bool visible = false;
  int x = -1, y = -1;
  // Whether the pointer shows otherwise now than it was last shown.
  bool changed() const;
  // Notes the pointer as it shows now; true when it shows.
  bool take();
};

// ---------------------------------------------------------------- locale

// Makes the characters of the C library's locale UTF-8 (LC_CTYPE only):
// the user's own when it is UTF-8, else C.UTF-8. Terminals and window
// systems then get their texts in UTF-8 whatever the locale says.
void host_use_utf8_locale();
