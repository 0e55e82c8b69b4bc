// The video adapter: the frame buffer of 640 x 350 pixels in 16 colours, the
// palette registers, the BIOS text cursor and the font of the text modes.
// The console services draw here; a backend shows it.
//
// Usage:
//   frame_buffer[y][x] = 14; frame_changed();   // draw, then say so
//   uint8_t rgb[3]; palette_rgb(14, rgb);        // a colour index as it shows
//   if (!load_psf_font(path, error)) ...         // --font (platform_native)
#pragma once

#include <cstdint>
#include <string>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 14;
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int COLOUR_COUNT = 16;

// The pixel that stands for a cell when the pointer is put on it: the cell's
// left edge, 11 pixel rows down, where the tip of the driver's arrow sits on
// the cell's line of text.
constexpr int CELL_POINTER_DROP = 11;
constexpr int cell_pointer_x(int column) { return column * CELL_WIDTH; }
constexpr int cell_pointer_y(int row) { return row * CELL_HEIGHT + CELL_POINTER_DROP; }

// ---------------------------------------------------------------- frame
// One colour index 0..15 per pixel, row by row from the top left.
extern uint8_t frame_buffer[SCREEN_HEIGHT][SCREEN_WIDTH];
// The 16 palette registers (EGA 6-bit colours) and the border colour.
extern uint8_t palette_registers[17];
// Grows by one on every change to the frame buffer or the palette, so a
// backend can tell cheaply whether the picture changed.
extern uint32_t frame_generation;
inline void frame_changed() { ++frame_generation; }

// The adapter's power-on palette, loaded by every mode set.
extern const uint8_t ega_default_palette[17];
// An EGA 6-bit colour (bits 0-2 blue, green, red at 2/3; bits 3-5 at 1/3) as
// 8-bit red, green and blue.
void ega_colour_to_rgb(uint8_t ega, uint8_t rgb[3]);
// A colour index 0..15 as it shows now, through its palette register.
void palette_rgb(int index, uint8_t rgb[3]);

// The BIOS text cursor of page 0.
extern int text_cursor_column;
extern int text_cursor_row;

// ---------------------------------------------------------------- font
// The glyphs in use: one byte per pixel row, bit 7 the leftmost pixel.
extern uint8_t font_glyphs[256][CELL_HEIGHT];
// The built-in code page 437 font (generated, see font_cp437.cpp).
extern const uint8_t builtin_font[256][CELL_HEIGHT];
// Loads an 8 x 14 PSF 1 or PSF 2 font with a Unicode table into font_glyphs,
// taking each code page 437 character by its Unicode value. On failure
// font_glyphs is unchanged and error says why. (In the native builds only:
// it reads gzip-compressed fonts through zlib.)
bool load_psf_font(const char* path, std::string& error);
