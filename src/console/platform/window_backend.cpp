// Placeholder until the SDL2 window backend lands.
#include "console/platform/platform.h"

const PlatformBackend* open_window_backend(std::string& error) {
  error = "the window backend is not built yet";
  return nullptr;
}
