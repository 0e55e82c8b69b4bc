// libFuzzer target for the picture renderer: any bytes as a picture file.
//
// The bytes are written to a file and drawn over a screen full of a pattern.
// The renderer must end, set help_state to 2, and leave every pixel in the
// range of colour indices. For short inputs the screen must moreover match a
// model of the format that steps every line over its whole length: the help
// area blanked, then exactly the on-screen pixels of each line in the colour
// in force, the rest of the screen untouched. Any difference aborts, so
// libFuzzer reports it like a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/platform/video.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "pictures/picture.h"

// The model and the checks are the harness, not the code under test: they
// carry no coverage feedback, which would only slow every run down.
#define HARNESS __attribute__((noinline, no_sanitize("coverage")))

namespace {

char picture_path[64];
uint8_t pattern[SCREEN_HEIGHT][SCREEN_WIDTH];
uint8_t model[SCREEN_HEIGHT][SCREEN_WIDTH];

HARNESS void model_pixel(long x, long y, uint8_t colour) {
  if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) model[y][x] = colour & 0x0F;
}

HARNESS void model_line(long x0, long y0, long x1, long y1, uint8_t colour) {
  long dx = x1 - x0, dy = y1 - y0, sx = 1, sy = 1;
  if (dx < 0) sx = -1, dx = -dx;
  if (dy < 0) sy = -1, dy = -dy;
  const bool steep = dy > dx;
  if (steep) {
    const long t = dx;
    dx = dy;
    dy = t;
  }
  long error = -dx, x = x0, y = y0;
  for (long i = 0; i <= dx; ++i) {
    model_pixel(x, y, colour);
    error += 2 * dy;
    if (error > 0) {
      if (steep)
        x += sx;
      else
        y += sy;
      error -= 2 * dx;
    }
    if (steep)
      y += sy;
    else
      x += sx;
  }
}

// The picture as the format defines it, drawn into the model.
HARNESS void model_picture(const uint8_t* data, size_t size) {
  for (int y = 14; y < 98; ++y)
    for (int x = 8; x < 632; ++x) model[y][x] = 0;
  uint8_t colour = 15;
  long cx = 0, cy = 0;
  size_t at = 0;
  while (at < size) {
    const uint8_t op = data[at++];
    if (op == 1 || op == 5 || op == 6 || op == 7) {
      if (at + 1 > size) break;
      if (op == 5) colour = data[at];
      at += 1;
    } else if (op == 3 || op == 4) {
      if (at + 4 > size) break;
      const long x = static_cast<int16_t>(data[at] | (data[at + 1] << 8));
      const long y = 349 - static_cast<int16_t>(data[at + 2] | (data[at + 3] << 8));
      at += 4;
      if (op == 4) model_line(cx, cy, x, y, colour);
      cx = x;
      cy = y;
    }
  }
}

HARNESS bool colours_in_range() {
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      if (frame_buffer[y][x] > 15) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::strcpy(picture_path, "/tmp/fuzz_picture_XXXXXX");
  const int fd = mkstemp(picture_path);
  if (fd < 0) std::abort();
  close(fd);
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) pattern[y][x] = (x * 7 + y * 3) % 16;
  std::atexit([] { unlink(picture_path); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(picture_path, "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  std::memcpy(frame_buffer, pattern, sizeof pattern);
  pixel_colour = 15;
  cursor_state.help_state = 1;
  draw_picture(picture_path);
  if (cursor_state.help_state != 2) std::abort();
  if (!colours_in_range()) std::abort();

  if (size <= 40) {
    std::memcpy(model, pattern, sizeof pattern);
    model_picture(data, size);
    if (std::memcmp(model, frame_buffer, sizeof model) != 0) std::abort();
  }
  return 0;
}
