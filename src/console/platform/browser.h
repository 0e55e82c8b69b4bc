// The browser backend: the editor compiled to WebAssembly and shown in a web
// page. The page's script (browser_glue.js and web/page.js) draws the frame
// into a canvas, queues the keyboard and pointer events of the page, keeps
// the drawing directory in the page's memory and offers the files written
// there for download.
#pragma once

#include <cstdint>

#include "console/platform/platform.h"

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
