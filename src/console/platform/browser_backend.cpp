// The browser backend. The system runs as it does everywhere: its polling
// loops call poll, and poll yields to the browser (the call stack is set
// aside by Asyncify while the page runs) until something happens, so the page
// stays responsive and an idle editor costs nothing. Input the page collected
// meanwhile is taken at the next poll; the frame is handed to the page
// through the palette when it changed.
#include <emscripten.h>
#include <unistd.h>

#include "console/platform/browser.h"
#include "console/platform/codepage.h"
#include "console/platform/keymap.h"
#include "console/platform/keys.h"
#include "console/platform/settle.h"

// The page's side, in browser_glue.js.
extern "C" {
// Takes the oldest queued input event into event[0..3] (its kind first);
// false when none is waiting.
int browser_take_event(int32_t* event);
// Shows a frame of 640 x 350 RGBA pixels.
void browser_present(const uint8_t* rgba);
// Shows or hides the mouse pointer drawn over the screen.
void browser_pointer(int visible, int x, int y);
// Tells the page whether the system has settled.
void browser_set_settled(int settled);
void browser_bell();
// Returns to the browser until an input event is queued or ms milliseconds
// have passed (ms < 0: until an event).
void browser_wait(int ms);
// Looks for files the system wrote into the drawing directory.
void browser_scan_files();
// Fills the drawing directory and makes it the current one.
void browser_prepare_drawing();
// The editor has ended.
void browser_ended();
}

namespace {

enum EventKind : int32_t { KEY_DOWN = 1, KEY_UP = 2, POINTER_MOVE = 3, POINTER_PRESS = 4 };

// The player's rule of rest.
SettleWatch rest;

// The pointer position last reported to the mouse driver (or set by it).
int motion_x = -1, motion_y = -1;

// Alt with keypad digits composes a character code, given when Alt is let go.
AltComposition composition;

void give_key(uint8_t make, bool ctrl, uint16_t code) {
  if (code != 0) hand_over_key(make, ctrl, code);
}

// A key pressed: its usage id, the modifiers and the character the page's
// keyboard layout types with it (0 for none).
void key_pressed(int usage, int modifiers, uint32_t character) {
  KeyPress press;
  press.usage = static_cast<uint16_t>(usage);
  press.shift = modifiers & BROWSER_SHIFT;
  press.ctrl = modifiers & BROWSER_CTRL;
  press.alt = modifiers & BROWSER_ALT;
  press.num_lock = modifiers & BROWSER_NUM_LOCK;
  const KeyTranslation key = translate_key(press);
  uint8_t make = key.make;
  switch (key.kind) {
    case KeyTranslation::Code:
      give_key(key.make, press.ctrl, key.code);
      return;
    case KeyTranslation::AltDigit:
      composition.add(key.digit);
      return;
    case KeyTranslation::Unknown:
      // A key the PC keyboard lacks still types its character, with the US
      // key of that character.
      if (press.ctrl || press.alt) return;
      make = 0;
      break;
    case KeyTranslation::Text:
      break;
  }
  // The character in the layout and shift state of the user's keyboard; the
  // graphic characters that stand for the control codes are not typed.
  const int code = character < 0x80 ? static_cast<int>(character)
                                    : cp437_from_unicode(static_cast<char32_t>(character));
  if (code < CHAR_SPACE || code == 0x7F) return;
  const uint8_t byte = static_cast<uint8_t>(code);
  if (!make) make = scan_code_for_char(byte);
  give_key(make, false, static_cast<uint16_t>(make << 8 | byte));
}

void take_event(const int32_t* event) {
  rest.event_released();
  switch (event[0]) {
    case KEY_DOWN:
      key_pressed(event[1], event[2], static_cast<uint32_t>(event[3]));
      break;
    case KEY_UP:
      if (event[1] == HID_LEFT_ALT || event[1] == HID_RIGHT_ALT)
        give_key(0, false, composition.finish());
      break;
    case POINTER_MOVE:
    case POINTER_PRESS: {
      if (!mouse_driver_present) break;
      const int x = event[0] == POINTER_MOVE ? event[1] : event[2];
      const int y = event[0] == POINTER_MOVE ? event[2] : event[3];
      // A press acts where it happens: a movement there is reported first.
      if (x != motion_x || y != motion_y) {
        motion_x = x;
        motion_y = y;
        mouse_report_move(x, y);
      }
      if (event[0] == POINTER_PRESS) mouse_report_press(event[1]);
      break;
    }
    default:
      break;
  }
}

bool take_events() {
  int32_t event[4];
  bool any = false;
  while (browser_take_event(event)) {
    take_event(event);
    any = true;
  }
  return any;
}

// ---------------------------------------------------------------- drawing

uint8_t rgba[SCREEN_HEIGHT][SCREEN_WIDTH][4];
uint32_t shown_generation;
bool shown_once;
bool shown_pointer;
int shown_pointer_x = -1, shown_pointer_y = -1;

void present_if_changed() {
  if (!shown_once || shown_generation != frame_generation) {
    uint8_t colours[16][3];
    for (int i = 0; i < 16; ++i) ega_colour_to_rgb(palette_registers[i] & 0x3F, colours[i]);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const uint8_t* c = colours[frame_buffer[y][x] & 0x0F];
        uint8_t* p = rgba[y][x];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
        p[3] = 0xFF;
      }
    }
    browser_present(&rgba[0][0][0]);
    shown_generation = frame_generation;
    shown_once = true;
    // A change on the screen may follow a file written (a save, EXIT).
    browser_scan_files();
  }
  const bool visible = mouse_driver_present && mouse_pointer_shown();
  int x = -1, y = -1;
  if (visible) mouse_pointer_position(&x, &y);
  if (visible != shown_pointer || x != shown_pointer_x || y != shown_pointer_y) {
    browser_pointer(visible, x, y);
    shown_pointer = visible;
    shown_pointer_x = x;
    shown_pointer_y = y;
  }
}

// ---------------------------------------------------------------- backend

// A system that is busy (keys waiting, the screen changing) gives the page a
// turn at least this often, so that it paints and takes input.
constexpr double YIELD_INTERVAL_MS = 16;
double last_yield_ms;

void browser_poll() {
  take_events();
  release_paced_key();
  const bool settled = rest.poll();
  present_if_changed();
  browser_set_settled(settled);
  if (settled) {
    // At rest: nothing changes until the user does something.
    browser_wait(-1);
  } else if (emscripten_get_now() - last_yield_ms >= YIELD_INTERVAL_MS) {
    browser_wait(0);
  } else {
    return;
  }
  last_yield_ms = emscripten_get_now();
}

void browser_pause(int seconds) {
  browser_set_settled(0);
  present_if_changed();
  const double end = emscripten_get_now() + seconds * 1000.0;
  for (;;) {
    const double left = end - emscripten_get_now();
    if (left <= 0) break;
    browser_wait(static_cast<int>(left) + 1);
    take_events();
    present_if_changed();
  }
  release_all_paced_keys();
  last_yield_ms = emscripten_get_now();
}

void browser_ring() { browser_bell(); }

void browser_pointer_set(int x, int y) {
  // The page cannot move the user's pointer; the drawn one follows at the
  // next present, and a press elsewhere reports its movement first.
  motion_x = x;
  motion_y = y;
}

void browser_close() {
  set_key_pacing(false);
  present_if_changed();
  browser_scan_files();
  browser_ended();
}

const PlatformBackend browser_backend = {browser_poll, browser_pause, browser_ring,
                                         browser_pointer_set, browser_close};

}  // namespace

const PlatformBackend* open_browser_backend() {
  browser_prepare_drawing();
  set_key_pacing(true);
  return &browser_backend;
}
