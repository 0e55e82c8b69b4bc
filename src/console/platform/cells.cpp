/*
 * Recovers text from drawn pixels. A cell's pixels are counted by colour, and the number of
 * colours decides whether it is a blank or block, a glyph to be looked up in the font, or a
 * picture. The reading then gives its UTF-8 text. Nothing is kept between calls, so a reading fits
 * the frame and font of that moment.
 */
#include "console/platform/cells.h"

#include "console/platform/codepage.h"
#include "console/platform/video.h"

CellReading read_cell(int column, int row) {
  int count[16] = {};
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x)
      ++count[frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] & 0x0F];
  // Filled in ascending order, so colour 0, if present, is colours[0].
  int colours[16], n = 0;
  for (int c = 0; c < 16; ++c)
    if (count[c]) colours[n++] = c;
  if (n == 1) return {colours[0] == 0 ? 0x20 : 0xDB, colours[0], colours[0]};
  if (n == 2) {
    // Pixels of the first colour, as glyph rows.
    uint8_t mask[CELL_HEIGHT];
    // The leftmost pixel is the top bit: pixels 0 and 7 give 0x81.
    for (int y = 0; y < CELL_HEIGHT; ++y) {
      uint8_t bits = 0;
      for (int x = 0; x < CELL_WIDTH; ++x)
        if ((frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] & 0x0F) == colours[0])
          bits |= static_cast<uint8_t>(0x80 >> x);
      mask[y] = bits;
    }
    CellReading best{-1, 0, 0};
    for (int code = 0; code < 256; ++code) {
      bool as_is = true, inverse = true;
      for (int y = 0; y < CELL_HEIGHT; ++y) {
        if (font_glyphs[code][y] != mask[y]) as_is = false;
        // The complement is computed as an int, so without the cast it would never equal a glyph
        // byte.
        if (font_glyphs[code][y] != static_cast<uint8_t>(~mask[y])) inverse = false;
      }
      for (int k = 0; k < 2; ++k) {
        if (!(k == 0 ? as_is : inverse)) continue;
        const CellReading r{code, k == 0 ? colours[0] : colours[1],
                            k == 0 ? colours[1] : colours[0]};
        // Where two readings fit, the one on colour 0 wins, then the lower code.
        if (best.code < 0 || (r.other_colour == 0 && best.other_colour != 0)) best = r;
      }
    }
    if (best.code >= 0) return best;
  }
  // Part of a picture: the most frequent colour and the second most frequent.
  int first = -1, second = -1;
  for (int c = 0; c < 16; ++c) {
    if (!count[c]) continue;
    // A strict comparison keeps the lower colour on a tie.
    if (first < 0 || count[c] > count[first]) {
      second = first;
      first = c;
    } else if (second < 0 || count[c] > count[second]) {
      second = c;
    }
  }
  return {-1, first, second < 0 ? first : second};
}

const char* cell_utf8(const CellReading& reading) {
  return reading.code < 0 ? "¤" : cp437_to_utf8[reading.code];
}
