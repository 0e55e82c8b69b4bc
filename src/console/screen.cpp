// Screen output on the frame buffer, by the drawing rule of the EGA BIOS:
// a character drawn plainly sets its glyph pixels to the colour and the rest
// of its cell to index 0; drawn with XOR it flips its glyph pixels by the
// colour and leaves the rest alone.
#include "console/screen.h"

#include <cstring>

#include "console/input.h"
#include "console/platform/backend.h"
#include "console/platform/lettering.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"

// Index 0 and 1 are both blue so that text in colour 1 blanks invisibly.
const uint8_t form_palette[17] = {
    0x01,  // 0 blue: background
    0x01,  // 1 blue: blanking text
    0x02,  // 2 green
    0x3B,  // 3 light cyan: frame, labels, help lines, highlight bars
    0x3E,  // 4 yellow: values, status messages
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
    0x3F,  // 15 white: panel headings, default picture colour
    0x00,  // border black
};

const uint8_t black_palette[17] = {};

uint8_t pixel_colour = colour_heading;
int startup_video_mode = 3;

void set_graphics_mode() {
  std::memset(frame_buffer, 0, sizeof frame_buffer);
  clear_lettering();
  std::memcpy(palette_registers, ega_default_palette, sizeof palette_registers);
  text_cursor_column = text_cursor_row = 0;
  frame_changed();
}

void restore_video_mode() {
  std::memset(frame_buffer, 0, sizeof frame_buffer);
  clear_lettering();
  frame_changed();
}

void set_palette(const uint8_t table[17]) {
  std::memcpy(palette_registers, table, sizeof palette_registers);
  frame_changed();
}

namespace {
void draw_char(uint8_t character, int colour, int column, int row) {
  if (column < 0 || column >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) return;
  const uint8_t index = colour & colour_index_bits;
  const bool xor_draw = (colour & colour_xor) != 0;
  // A glyph row holds its leftmost pixel in bit 7.
  constexpr uint8_t leftmost_pixel = 0x80;
  const uint8_t* glyph = font_glyphs[character];
  // A picture's lettering there is drawn over.
  unletter_cell(column, row);
  for (int y = 0; y < CELL_HEIGHT; ++y) {
    uint8_t* line = &frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH];
    const uint8_t bits = glyph[y];
    for (int x = 0; x < CELL_WIDTH; ++x) {
      const bool set = (bits & (leftmost_pixel >> x)) != 0;
      if (xor_draw) {
        if (set) line[x] ^= index;
      } else {
        line[x] = set ? index : uint8_t{colour_background};
      }
    }
  }
  frame_changed();
}
}  // namespace

void print_at(const char* text, int colour, int xor_flag, int column, int row) {
  call_mouse_driver(MOUSE_HIDE_POINTER);
  if (xor_flag) colour |= colour_xor;
  for (const char* p = text; *p && *p != '\n' && *p != '\r'; ++p) {
    set_text_cursor(column, row);
    draw_char(static_cast<uint8_t>(*p), colour, column, row);
    ++column;
  }
  call_mouse_driver(MOUSE_SHOW_POINTER);
}

void clear_help_area() {
  static const char blanks[] =
      "                                                                              ";
  static_assert(sizeof blanks - 1 == help_area_last_column - help_area_first_column + 1,
                "a row of blanks covers the help area");
  for (int row = help_area_first_row; row <= help_area_last_row; ++row)
    print_at(blanks, colour_blank, draw_plain, help_area_first_column, row);
}

void set_text_cursor(int column, int row) {
  text_cursor_column = column & 0xFF;
  text_cursor_row = row & 0xFF;
}

void get_text_cursor(int* column, int* row) {
  *column = text_cursor_column;
  *row = text_cursor_row;
}

void teletype_char(uint8_t character, uint8_t colour) {
  if (character == 7) {  // the bell is sounded, not drawn
    ring_bell();
    return;
  }
  draw_char(character, colour, text_cursor_column, text_cursor_row);
  if (++text_cursor_column >= SCREEN_COLUMNS) {
    text_cursor_column = 0;
    if (text_cursor_row < SCREEN_ROWS - 1) ++text_cursor_row;
  }
}

void put_pixel(int x, int y) {
  if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return;
  frame_buffer[y][x] = pixel_colour & colour_index_bits;
  frame_changed();
}
