// The browser backend: the editor compiled to WebAssembly and shown in a web
// page. The page's script (browser_glue.js and web/page.js) draws the frame
// into a canvas, queues the keyboard and pointer events of the page, keeps
// the drawing directory in the page's memory and offers the files written
// there for download. Built only by the web page's own build (web/).
//
// Usage:
//   platform = open_browser_backend();  // the drawing directory made current
//   start_up();
//
// What it does (on the host kit, host/host.h):
//   [X] Video: the frame as RGBA pixels into the page's canvas when it
//       changed; the driver's pointer drawn by the page over it, in the
//       shape the host kit gives; the page enlarges the picture as the
//       window does.
//   [X] Keyboard: the page's keys by KeyboardEvent.code as HID usages, with
//       the character the user's layout types, through the host kit's rules.
//   [X] Mouse: the page's pointer events in screen pixels; a press (a touch
//       screen's tap included) acts where it lands.
//   [X] Touch: the page's row of keys a touch screen lacks, and its text
//       input for the soft keyboard while the screen shows an entry open
//       (the page reads the cells it looks at through browser_cell_text
//       while a frame is shown); both reach the system as keys.
//   [X] Bell: a short tone, where the page may sound one.
//   [X] Clock: pauses by the page's clock; at rest the system waits for the
//       page's next event and costs nothing.
//   [X] Rest: the page is told when the system has settled
//       (window.dimeditSettled()).
//   [X] End: the page says the editor ended and offers to start it again.
//   [ ] Signals (a page has none).
#pragma once

#include <cstdint>

#include "console/platform/backend.h"

// Fills the drawing directory of the page's memory file system, makes it the
// current directory and returns the backend.
const PlatformBackend* open_browser_backend();

// Modifier bits of a key event as the page reports them.
enum : int {
  BROWSER_SHIFT = 1,
  BROWSER_CTRL = 2,
  BROWSER_ALT = 4,
  BROWSER_NUM_LOCK = 8,
};
