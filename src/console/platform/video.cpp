// The video adapter's memory: the frame buffer, the palette registers, the
// text cursor and the glyphs of the font in use.
#include "console/platform/video.h"

#include <cstring>

uint8_t frame_buffer[SCREEN_HEIGHT][SCREEN_WIDTH];
uint8_t palette_registers[17];
uint32_t frame_generation;
int text_cursor_column;
int text_cursor_row;

uint8_t font_glyphs[256][CELL_HEIGHT];

namespace {
struct FontInit {
  FontInit() { std::memcpy(font_glyphs, builtin_font, sizeof font_glyphs); }
} font_init;
}  // namespace

// The EGA's own palette after a mode set: the 16 colours of the text modes.
const uint8_t ega_default_palette[17] = {
    0x00,  // 0 black
    0x01,  // 1 blue
    0x02,  // 2 green
    0x03,  // 3 cyan
    0x04,  // 4 red
    0x05,  // 5 magenta
    0x14,  // 6 brown
    0x07,  // 7 light grey
    0x38,  // 8 dark grey
    0x39,  // 9 light blue
    0x3A,  // 10 light green
    0x3B,  // 11 light cyan
    0x3C,  // 12 light red
    0x3D,  // 13 light magenta
    0x3E,  // 14 yellow
    0x3F,  // 15 white
    0x00,  // border black
};

void ega_colour_to_rgb(uint8_t ega, uint8_t rgb[3]) {
  // Bits 2/1/0 are red/green/blue at two thirds, bits 5/4/3 at one third.
  const int red = ((ega >> 2) & 1) * 0xAA + ((ega >> 5) & 1) * 0x55;
  const int green = ((ega >> 1) & 1) * 0xAA + ((ega >> 4) & 1) * 0x55;
  const int blue = (ega & 1) * 0xAA + ((ega >> 3) & 1) * 0x55;
  rgb[0] = static_cast<uint8_t>(red);
  rgb[1] = static_cast<uint8_t>(green);
  rgb[2] = static_cast<uint8_t>(blue);
}

void palette_rgb(int index, uint8_t rgb[3]) {
  ega_colour_to_rgb(palette_registers[index & 0x0F] & 0x3F, rgb);
}
