// The headless backend: the screen lives only in memory, the clock is
// virtual, and input comes from a script played against the system.
#pragma once

#include <string>

#include "console/platform/platform.h"

// Reads and checks a script. On failure error names the line and says why.
// Without a script (path nullptr) the player has nothing to release and the
// program ends once it has settled.
bool load_script(const char* path, std::string& error);

// The backend; start-up arms the dumps that stand before the first event.
const PlatformBackend* open_headless_backend();

// The virtual clock, in seconds since start-up.
double headless_clock();
