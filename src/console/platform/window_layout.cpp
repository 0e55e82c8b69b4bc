// The picture's place and scale in the window, and the mapping between
// window positions and screen pixels.
#include <cmath>

#include "console/platform/platform.h"
#include "console/platform/window_parts.h"

namespace sdl_window {

namespace {

// Whole-multiple factors of the picture, horizontal and vertical (0 when the
// window is too small for whole multiples and the picture is shrunk).
int factor_x, factor_y;

}  // namespace

SDL_Rect picture;

// The factors for a picture that must fit width x height. With --scale N the
// pixels are square, N x N at the start and the largest whole square that
// fits later. Otherwise the 640 x 350 screen is meant for a 4:3 monitor,
// whose pixels are taller than wide: among the whole factors that fit, the
// pair whose picture is nearest to 4:3 (measured as the ratio of the two
// aspects, so too wide and too tall count alike) is taken, and of pairs
// equally near the larger. So a display of 1920 x 1200 gets 2 x 3 (1280 x
// 1050), one of 3840 x 2160 gets 3 x 4 (1920 x 1400), and one of 1920 x 1080,
// where 3 rows of 350 do not fit under a title bar, gets 2 x 2 (1280 x 700).
bool fit_factors(int width, int height, int* fx, int* fy) {
  if (platform_options.scale > 0) {
    for (int n = 16; n >= 1; --n) {
      if (SCREEN_WIDTH * n <= width && SCREEN_HEIGHT * n <= height) {
        *fx = *fy = n;
        return true;
      }
    }
    return false;
  }
  bool any = false;
  double best_error = 0;
  for (int x = 1; x <= 16; ++x) {
    for (int y = 1; y <= 16; ++y) {
      if (SCREEN_WIDTH * x > width || SCREEN_HEIGHT * y > height) continue;
      const double aspect = static_cast<double>(SCREEN_WIDTH * x) / (SCREEN_HEIGHT * y);
      const double error = std::fabs(std::log(aspect * 3.0 / 4.0));
      const bool nearer = error < best_error - 1e-9;
      const bool as_near_but_larger = std::fabs(error - best_error) <= 1e-9 && x * y > *fx * *fy;
      if (!any || nearer || as_near_but_larger) {
        *fx = x;
        *fy = y;
        best_error = error;
        any = true;
      }
    }
  }
  return any;
}

namespace {

// A resized window keeps the picture centred with whole-multiple factors by
// the rule above; a window too small even for 1 x 1 shows the picture shrunk
// to fit with the aspect it had, and the bars around it in the border colour.
void lay_out_picture() {
  int width, height;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  int fx, fy;
  if (fit_factors(width, height, &fx, &fy)) {
    factor_x = fx;
    factor_y = fy;
    picture.w = SCREEN_WIDTH * fx;
    picture.h = SCREEN_HEIGHT * fy;
  } else {
    const double aspect =
        factor_x > 0 ? static_cast<double>(SCREEN_WIDTH * factor_x) / (SCREEN_HEIGHT * factor_y)
                     : static_cast<double>(picture.w) / picture.h;
    factor_x = factor_y = 0;
    picture.w = width;
    picture.h = static_cast<int>(width / aspect);
    if (picture.h > height) {
      picture.h = height;
      picture.w = static_cast<int>(height * aspect);
    }
    if (picture.w < 1) picture.w = 1;
    if (picture.h < 1) picture.h = 1;
  }
  picture.x = (width - picture.w) / 2;
  picture.y = (height - picture.h) / 2;
}

// Output pixels per window coordinate (1 but on high-density displays).
double output_per_window_x = 1, output_per_window_y = 1;

void measure_output() {
  int window_w, window_h, output_w, output_h;
  SDL_GetWindowSize(window, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
  output_per_window_x = window_w > 0 ? static_cast<double>(output_w) / window_w : 1;
  output_per_window_y = window_h > 0 ? static_cast<double>(output_h) / window_h : 1;
}

}  // namespace

void start_layout(int fx, int fy) {
  factor_x = fx;
  factor_y = fy;
  relayout();
}

void relayout() {
  measure_output();
  lay_out_picture();
}

// The screen pixel under a window position, held to the screen.
void window_to_screen(int wx, int wy, int* x, int* y) {
  const long ox = std::lround(wx * output_per_window_x) - picture.x;
  const long oy = std::lround(wy * output_per_window_y) - picture.y;
  long sx = ox * SCREEN_WIDTH / picture.w;
  long sy = oy * SCREEN_HEIGHT / picture.h;
  if (ox < 0) sx = 0;
  if (oy < 0) sy = 0;
  *x = static_cast<int>(sx < SCREEN_WIDTH ? sx : SCREEN_WIDTH - 1);
  *y = static_cast<int>(sy < SCREEN_HEIGHT ? sy : SCREEN_HEIGHT - 1);
}

// The window position of the middle of a screen pixel, which maps back to
// that same pixel.
void screen_to_window(int x, int y, int* wx, int* wy) {
  const double ox = picture.x + (2.0 * x + 1) * picture.w / (2.0 * SCREEN_WIDTH);
  const double oy = picture.y + (2.0 * y + 1) * picture.h / (2.0 * SCREEN_HEIGHT);
  *wx = static_cast<int>(ox / output_per_window_x);
  *wy = static_cast<int>(oy / output_per_window_y);
}

}  // namespace sdl_window
