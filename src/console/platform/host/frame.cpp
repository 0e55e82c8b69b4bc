// The frame as a host shows it: the colour indices through the palette
// registers as RGBA pixels, and the mouse driver's pointer over them; and
// the characters of the C library's locale, which the hosts' texts need.
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "console/platform/host/host.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"

namespace {

// The pointer of the graphics modes: an arrow with its hot spot at the top
// left, white inside a black rim.
const char* const pointer_shape[POINTER_HEIGHT] = {
    "B...........",  //
    "BB..........",  //
    "BWB.........",  //
    "BWWB........",  //
    "BWWWB.......",  //
    "BWWWWB......",  //
    "BWWWWWB.....",  //
    "BWWWWWWB....",  //
    "BWWWWWWWB...",  //
    "BWWWWWWWWB..",  //
    "BWWWWWBBBBB.",  //
    "BWWBWWB.....",  //
    "BWB.BWWB....",  //
    "BB..BWWB....",  //
    "B....BWWB...",  //
    ".....BWWB...",  //
    "......BB....",  //
};

// Whether the driver's pointer shows, and where.
bool pointer_showing(int* x, int* y) {
  if (!mouse_driver_present || !mouse_pointer_shown()) return false;
  mouse_pointer_position(x, y);
  return true;
}

}  // namespace

void frame_to_rgba(uint8_t* pixels, int pitch) {
  uint8_t colours[COLOUR_COUNT][4];
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    palette_rgb(i, colours[i]);
    colours[i][3] = 0xFF;
  }
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    uint8_t* row = pixels + y * pitch;
    const uint8_t* source = frame_buffer[y];
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const uint8_t* c = colours[source[x] & 0x0F];
      uint8_t* p = row + x * 4;
      p[0] = c[0];
      p[1] = c[1];
      p[2] = c[2];
      p[3] = c[3];
    }
  }
}

void draw_pointer_rgba(uint8_t* pixels, int pitch, int width, int height, int px, int py) {
  for (int y = 0; y < POINTER_HEIGHT && py + y < height; ++y) {
    if (py + y < 0) continue;
    uint8_t* row = pixels + (py + y) * pitch;
    for (int x = 0; x < POINTER_WIDTH && px + x < width; ++x) {
      if (px + x < 0) continue;
      const char c = pointer_shape[y][x];
      if (c == '.') continue;
      const uint8_t value = c == 'W' ? 0xFF : 0x00;
      uint8_t* p = row + (px + x) * 4;
      p[0] = p[1] = p[2] = value;
      p[3] = 0xFF;
    }
  }
}

bool ShownPointer::changed() const {
  int now_x = -1, now_y = -1;
  const bool now_visible = pointer_showing(&now_x, &now_y);
  return now_visible != visible || (now_visible && (now_x != x || now_y != y));
}

bool ShownPointer::take() {
  x = y = -1;
  visible = pointer_showing(&x, &y);
  return visible;
}

void host_use_utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}
