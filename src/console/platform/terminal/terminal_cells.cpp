#include "console/platform/terminal/terminal_cells.h"

#include "console/platform/codepage.h"
#include "console/platform/lettering.h"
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
  if (colours != TerminalColours::Direct) return nearest_ansi_colour(rgb, 16);
  return rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

namespace {

// How bright a colour index shows, through the palette registers (a weight
// of red, green and blue as the eye sees them).
int brightness(int index) {
  uint8_t rgb[3];
  ega_colour_to_rgb(palette_registers[index & 0x0F] & 0x3F, rgb);
  return 299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2];
}

// The colour that most of the cell's pixels have.
int most_frequent_colour(int column, int row) {
  int count[COLOUR_COUNT] = {};
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x)
      ++count[frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] & 0x0F];
  int best = 0;
  for (int c = 1; c < COLOUR_COUNT; ++c)
    if (count[c] > count[best]) best = c;
  return best;
}

constexpr int ANSI_BRIGHT = 8;

}  // namespace

TerminalLook terminal_look(const TerminalCell& cell, TerminalColours colours) {
  switch (colours) {
    case TerminalColours::None:
      return {-1, -1, false, brightness(cell.bg) > brightness(cell.fg)};
    case TerminalColours::Ansi8: {
      // A background cannot be bright: a cell of one colour (a piece of a
      // bar) shows as the background its neighbours have.
      const int fg = terminal_colour(cell.fg, colours), bg = terminal_colour(cell.bg, colours);
      return {fg % ANSI_BRIGHT, bg % ANSI_BRIGHT, fg >= ANSI_BRIGHT && fg != bg, false};
    }
    case TerminalColours::Ansi16:
    case TerminalColours::Direct:
      break;
  }
  return {terminal_colour(cell.fg, colours), terminal_colour(cell.bg, colours), false, false};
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
  LetteredCell lettering;
  if (lettered_cell(column, row, &lettering))
    return {cp437_unicode[lettering.code], lettering.colour, most_frequent_colour(column, row)};
  if (reading.code >= 0) {
    // Code 0 shows as a blank, as in the text dump.
    const char32_t u = reading.code == 0 ? U' ' : cp437_unicode[reading.code];
    return {u, reading.glyph_colour, reading.other_colour};
  }
  const int bg = reading.glyph_colour;
  return {braille_for_cell(column, row, bg), reading.other_colour, bg};
}
