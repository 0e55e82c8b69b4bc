#include "console/platform/null/null.h"

namespace {
void null_poll() {}
void null_pause(int) {}
void null_bell() {}
void null_pointer_set(int, int) {}
void null_close() {}
}  // namespace

const PlatformBackend null_backend = {null_poll, null_pause, null_bell, null_pointer_set,
                                      null_close};

// The backend in use is this one until start-up chooses another.
const PlatformBackend* platform = &null_backend;
