// The browser backend. The system runs as it does everywhere: its polling
// loops call poll, and the host kit's poll waits for the page (the call
// stack is set aside by Asyncify while the page runs) until something
// happens, so the page stays responsive and an idle editor costs nothing.
// Input the page collected meanwhile is taken at the next poll; the frame is
// handed to the page as RGBA pixels when it changed.
#include <emscripten.h>
#include <unistd.h>

#include <string>

#include "console/platform/browser/browser.h"
#include "console/platform/cells.h"
#include "console/platform/host/host.h"
#include "console/platform/keyboard.h"
#include "console/platform/video.h"

// The page's side, in browser_glue.js.
extern "C" {
// Takes the oldest queued input event into event[0..3] (its kind first);
// false when none is waiting.
int browser_take_event(int32_t* event);
// Shows a frame of 640 x 350 RGBA pixels.
void browser_present(const uint8_t* rgba);
// The mouse driver's pointer as RGBA pixels, for the page to draw over the
// screen; then whether it shows, and where.
void browser_pointer_shape(const uint8_t* rgba, int width, int height);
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

// A key pressed: its usage id, the modifiers and the character the page's
// keyboard layout types with it (0 for none).
void key_pressed(int usage, int modifiers, uint32_t character) {
  KeyPress press;
  press.usage = static_cast<uint16_t>(usage);
  press.shift = modifiers & BROWSER_SHIFT;
  press.ctrl = modifiers & BROWSER_CTRL;
  press.alt = modifiers & BROWSER_ALT;
  press.num_lock = modifiers & BROWSER_NUM_LOCK;
  host_key_typed(press, static_cast<char32_t>(character));
}

void take_event(const int32_t* event) {
  switch (event[0]) {
    case KEY_DOWN:
      key_pressed(event[1], event[2], static_cast<uint32_t>(event[3]));
      break;
    case KEY_UP:
      host_key_up(static_cast<uint16_t>(event[1]));
      break;
    case POINTER_MOVE:
      host_pointer_moved(event[1], event[2]);
      break;
    case POINTER_PRESS:
      host_pointer_pressed(event[2], event[3], event[1]);
      break;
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

bool wait_events(int ms) {
  browser_wait(ms);
  return take_events();
}

// ---------------------------------------------------------------- drawing

uint8_t rgba[SCREEN_HEIGHT][SCREEN_WIDTH][4];
uint32_t shown_generation;
bool shown_once;
ShownPointer shown_pointer;

bool pointer_moved() { return shown_pointer.changed(); }

void present() {
  if (!shown_once || shown_generation != frame_generation) {
    frame_to_rgba(&rgba[0][0][0], SCREEN_WIDTH * 4);
    browser_present(&rgba[0][0][0]);
    shown_generation = frame_generation;
    shown_once = true;
    // A change on the screen may follow a file written (a save, EXIT).
    browser_scan_files();
  }
  if (shown_pointer.changed()) {
    const bool visible = shown_pointer.take();
    browser_pointer(visible, shown_pointer.x, shown_pointer.y);
  }
}

void rest_changed(bool at_rest) { browser_set_settled(at_rest); }

// At rest a poll waits for the page's next event; a system that is busy
// (keys waiting, the screen changing) gives the page a turn at least every
// 16 ms, so that it paints and takes input.
const HostPort port = {take_events, wait_events,  present, pointer_moved,
                       nullptr,     rest_changed, -1,      16};

// ---------------------------------------------------------------- cells

// What count cells of a row show from column on, read as the text dump
// reads them (UTF-8, a picture cell as ¤), for the page to look at while a
// frame is shown (the page keeps to itself what it looks for).
extern "C" EMSCRIPTEN_KEEPALIVE const char* browser_cell_text(int column, int row, int count) {
  static std::string text;
  text.clear();
  for (int c = column; c < column + count; ++c) {
    if (c < 0 || c >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) break;
    text += cell_utf8(read_cell(c, row));
  }
  return text.c_str();
}

// ---------------------------------------------------------------- backend

void browser_poll() { host_poll(port); }

void browser_pause(int seconds) { host_pause(port, seconds); }

void browser_ring() { browser_bell(); }

void browser_pointer_set(int x, int y) {
  // The page cannot move the user's pointer; the drawn one follows at the
  // next present, and a press elsewhere reports its movement first.
  host_pointer_placed(x, y);
}

void browser_close() {
  host_close();
  present();
  browser_scan_files();
  browser_ended();
}

const PlatformBackend browser_backend = {browser_poll, browser_pause, browser_ring,
                                         browser_pointer_set, browser_close};

}  // namespace

const PlatformBackend* open_browser_backend() {
  browser_prepare_drawing();
  host_open();
  // The arrow alone, on clear pixels, for the page to draw.
  static uint8_t arrow[POINTER_HEIGHT][POINTER_WIDTH][4];
  draw_pointer_rgba(&arrow[0][0][0], POINTER_WIDTH * 4, POINTER_WIDTH, POINTER_HEIGHT, 0, 0);
  browser_pointer_shape(&arrow[0][0][0], POINTER_WIDTH, POINTER_HEIGHT);
  return &browser_backend;
}
