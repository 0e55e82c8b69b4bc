// The bell and the command line's options for the backends. (The backend in
// use starts as the null backend: null/null_backend.cpp.)
#include "console/platform/backend.h"

unsigned bell_count;
PlatformOptions platform_options;

void ring_bell() {
  ++bell_count;
  platform->bell();
}
