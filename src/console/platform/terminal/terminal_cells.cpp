#include "console/platform/terminal/terminal_cells.h"

#include "console/platform/codepage.h"
#include "console/platform/video.h"

namespace {

// The ANSI colours in their order (black, red, green, yellow, blue, magenta,
// cyan, white, then the bright ones), as the PC's 16 text colours show them.
const uint8_t ansi_rgb[16][3] = {
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA}, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// Rows of the four dot rows of a braille cell: 14 pixel rows as 4, 3, 4, 3.
const int dot_row_start[5] = {0, 4, 7, 11, 14};
// The bit of the dot in column x (0, 1) and row y (0..3).
const uint8_t dot_bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

int nearest_ansi_colour(const uint8_t rgb[3], int count) {
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < count && i < 16; ++i) {
    long distance = 0;
    for (int k = 0; k < 3; ++k) {
      const long d = static_cast<long>(rgb[k]) - ansi_rgb[i][k];
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

int terminal_colour(int index, TerminalColours colours) {
  uint8_t rgb[3];
  ega_colour_to_rgb(palette_registers[index & 0x0F] & 0x3F, rgb);
  switch (colours) {
    case TerminalColours::Ansi8:
      return nearest_ansi_colour(rgb, 8);
    case TerminalColours::Ansi16:
      return nearest_ansi_colour(rgb, 16);
    case TerminalColours::Direct:
      break;
  }
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

char32_t braille_for_cell(int column, int row, int bg) {
  uint8_t bits = 0;
  for (int dy = 0; dy < 4; ++dy) {
    for (int y = dot_row_start[dy]; y < dot_row_start[dy + 1]; ++y) {
      const uint8_t* pixels = frame_buffer[row * CELL_HEIGHT + y] + column * CELL_WIDTH;
      for (int x = 0; x < CELL_WIDTH; ++x)
        if ((pixels[x] & 0x0F) != bg) bits |= dot_bit[dy][x / 4];
    }
  }
  return 0x2800 + bits;
}

TerminalCell terminal_cell(int column, int row, const CellReading& reading) {
  if (reading.code >= 0) {
    // Code 0 shows as a blank, as in the text dump.
    const char32_t u = reading.code == 0 ? U' ' : cp437_unicode[reading.code];
    return {u, reading.glyph_colour, reading.other_colour};
  }
  const int bg = reading.glyph_colour;
  return {braille_for_cell(column, row, bg), reading.other_colour, bg};
}
