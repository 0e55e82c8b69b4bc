// The picture's place and scale in the window, and the mapping between
// window positions and screen pixels.
//
// The 640 x 350 screen was made for a 4:3 monitor, whose pixels are taller
// than wide: the picture is the largest 4:3 rectangle that fits the window,
// centred. To stay sharp at any size it is drawn in two steps: enlarged by
// whole factors with nearest-pixel sampling to just above that rectangle,
// then brought down to it with linear filtering, so that each edge between
// two screen pixels is smoothed over at most one window pixel. When whole
// factors give the rectangle exactly, they are used alone. With --scale N the
// pixels are square, by the largest whole factor that fits.
#include <cmath>

#include "console/platform/backend.h"
#include "console/platform/video.h"
#include "console/platform/window/window_parts.h"

namespace sdl_window {

SDL_Rect picture;
int whole_x = 1, whole_y = 1;
bool whole_exact = true;

void opening_size(int width, int height, int* w, int* h) {
  if (platform_options.scale > 0) {
    *w = SCREEN_WIDTH * platform_options.scale;
    *h = SCREEN_HEIGHT * platform_options.scale;
    return;
  }
  fit_four_by_three(width, height, w, h);
  if (*w < MIN_WINDOW_WIDTH) *w = MIN_WINDOW_WIDTH;
  if (*h < MIN_WINDOW_HEIGHT) *h = MIN_WINDOW_HEIGHT;
}

void fit_four_by_three(int width, int height, int* w, int* h) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  if (static_cast<long>(width) * 3 <= static_cast<long>(height) * 4) {
    *w = width;
    *h = static_cast<int>((static_cast<long>(width) * 3 + 2) / 4);
  } else {
    *h = height;
    *w = static_cast<int>((static_cast<long>(height) * 4 + 1) / 3);
  }
  if (*w > width) *w = width;
  if (*h > height) *h = height;
  if (*w < 1) *w = 1;
  if (*h < 1) *h = 1;
}

namespace {

// Output pixels per window coordinate (1 but on high-density displays).
double output_per_window_x = 1, output_per_window_y = 1;

void measure_output(int* output_w, int* output_h) {
  int window_w, window_h;
  SDL_GetWindowSize(window, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer, output_w, output_h);
  output_per_window_x = window_w > 0 ? static_cast<double>(*output_w) / window_w : 1;
  output_per_window_y = window_h > 0 ? static_cast<double>(*output_h) / window_h : 1;
}

int ceiling_ratio(int a, int b) { return (a + b - 1) / b; }

}  // namespace

void relayout() {
  int width, height;
  measure_output(&width, &height);
  int w = 0, h = 0;
  if (platform_options.scale > 0) {
    int n = width / SCREEN_WIDTH;
    if (height / SCREEN_HEIGHT < n) n = height / SCREEN_HEIGHT;
    if (n >= 1) {
      w = SCREEN_WIDTH * n;
      h = SCREEN_HEIGHT * n;
    } else {
      // Too small even for one to one: the same shape, smoothed down.
      w = width;
      h = static_cast<int>(static_cast<long>(width) * SCREEN_HEIGHT / SCREEN_WIDTH);
      if (h > height) {
        h = height;
        w = static_cast<int>(static_cast<long>(height) * SCREEN_WIDTH / SCREEN_HEIGHT);
      }
    }
  } else {
    fit_four_by_three(width, height, &w, &h);
  }
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  picture.w = w;
  picture.h = h;
  picture.x = (width - w) / 2;
  picture.y = (height - h) / 2;
  whole_x = ceiling_ratio(w, SCREEN_WIDTH);
  whole_y = ceiling_ratio(h, SCREEN_HEIGHT);
  whole_exact = whole_x * SCREEN_WIDTH == w && whole_y * SCREEN_HEIGHT == h;
}

// The screen pixel under a window position, held to the screen.
void window_to_screen(int wx, int wy, int* x, int* y) {
  const double ox = (wx + 0.5) * output_per_window_x - picture.x;
  const double oy = (wy + 0.5) * output_per_window_y - picture.y;
  const long sx = std::lround(std::floor(ox * SCREEN_WIDTH / picture.w));
  const long sy = std::lround(std::floor(oy * SCREEN_HEIGHT / picture.h));
  *x = static_cast<int>(sx < 0 ? 0 : sx < SCREEN_WIDTH ? sx : SCREEN_WIDTH - 1);
  *y = static_cast<int>(sy < 0 ? 0 : sy < SCREEN_HEIGHT ? sy : SCREEN_HEIGHT - 1);
}

// The window position of the middle of a screen pixel, which maps back to
// that same pixel.
void screen_to_window(int x, int y, int* wx, int* wy) {
  const double ox = picture.x + (x + 0.5) * picture.w / SCREEN_WIDTH;
  const double oy = picture.y + (y + 0.5) * picture.h / SCREEN_HEIGHT;
  *wx = static_cast<int>(std::floor(ox / output_per_window_x));
  *wy = static_cast<int>(std::floor(oy / output_per_window_y));
}

}  // namespace sdl_window
