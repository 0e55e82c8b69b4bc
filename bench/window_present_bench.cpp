// The cost of one present of the window backend: the form's screen shown
// through the palette, enlarged and smoothed into a window of 1280 x 960 (a
// display of 1280 x 1024 gives that size), averaged over many presents.
// Run it on a display (bench/window_bench.sh starts an Xvfb for it).
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "console/platform/backend.h"
#include "console/platform/video.h"
#include "console/platform/window/window.h"
#include "console/platform/window/window_parts.h"
#include "console/screen.h"

int main() {
  std::string error;
  platform = open_window_backend(error);
  if (!platform) {
    std::fprintf(stderr, "window_present_bench: %s\n", error.c_str());
    return 1;
  }
  SDL_SetWindowSize(sdl_window::window, 1280, 960);
  sdl_window::relayout();
  set_graphics_mode();
  set_palette(form_palette);
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      frame_buffer[y][x] = static_cast<uint8_t>((x / 8 + y / 14) % 5);
  const int runs = 300;
  for (int i = 0; i < 10; ++i) sdl_window::present();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    frame_buffer[i % SCREEN_HEIGHT][i % SCREEN_WIDTH] ^= 1;
    frame_changed();
    sdl_window::present();
  }
  const auto end = std::chrono::steady_clock::now();
  const double us = std::chrono::duration<double, std::micro>(end - start).count() / runs;
  int w, h;
  SDL_GetRendererOutputSize(sdl_window::renderer, &w, &h);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_window::renderer, &info);
  std::printf("one present at %d x %d (%s renderer): %.0f us over %d presents\n", w, h, info.name,
              us, runs);
  platform->close();
  return 0;
}
