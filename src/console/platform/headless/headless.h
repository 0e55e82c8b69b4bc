// The headless backend: the screen lives only in memory, the clock is
// virtual, and input comes from a script (script.h) played against the
// system.
//
// Usage:
//   std::string error;
//   if (!load_script(path, error)) fail(error);  // "line 3: unknown key 'Foo'"
//   platform = open_headless_backend();
//   start_up();  // the script's end asks for the end of the program
//
// What it does:
//   [X] Video: the frame buffer, dumped on request (shot, text, raw).
//   [X] Keyboard: the script's keys, each released when the system has
//       settled, through the keyboard filter.
//   [X] Mouse: the script's moves and clicks reported to the mouse driver.
//   [X] Bell: counted, not sounded.
//   [X] Clock: virtual; pauses and waits move it on at once.
//   [X] End: the end of the script asks for the end of the program.
#pragma once

#include <string>

#include "console/platform/backend.h"

// Reads and checks a script. On failure error names the line and says why.
// Without a script (path nullptr) the player has nothing to release and the
// program ends once it has settled.
bool load_script(const char* path, std::string& error);

// The backend; start-up arms the dumps that stand before the first event.
const PlatformBackend* open_headless_backend();

// The virtual clock, in seconds since start-up.
double headless_clock();
