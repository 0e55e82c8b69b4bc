// The null backend: no input, no output, no clock. It is the backend in use
// until start-up chooses one, so that library code runs in tools and tests
// as it is.
//
//  [X] Video: nothing is shown.   [X] Keyboard, mouse: nothing comes.
//  [X] Clock: a pause returns at once.   [X] Bell: silent.
#pragma once

#include "console/platform/backend.h"

extern const PlatformBackend null_backend;
