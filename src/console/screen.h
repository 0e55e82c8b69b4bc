// Screen output: text in the 80 x 25 cell grid and single pixels on the
// 640 x 350 graphics screen in 16 colours.
#pragma once

#include <cstdint>

// The colour indices of the form's palette by what they draw.
enum : int {
  colour_background = 0,
  colour_blank = 1,     // blanking text: blue on blue
  colour_label = 3,     // frame, labels, help lines, highlight bars
  colour_value = 4,     // values and status words
  colour_heading = 15,  // box headings; the first colour of a help picture
};
// Bit 7 of a colour asks for XOR drawing, as a non-zero xor_flag does; the
// low four bits are the colour index.
constexpr int colour_xor = 0x80;
constexpr int colour_index_bits = 0x0F;

// The xor_flag of print_at.
enum : int { draw_plain = 0, draw_xor = 1 };

extern const uint8_t form_palette[17];
extern const uint8_t black_palette[17];

// The colour index that put_pixel writes; 15 at start-up.
extern uint8_t pixel_colour;
// The video mode active when the system started.
extern int startup_video_mode;

void set_graphics_mode();
void restore_video_mode();
void set_palette(const uint8_t table[17]);

// Draws text from cell (column, row) rightwards, stopping before the first
// NUL, line feed or carriage return. The low 4 bits of colour are the colour
// index; bit 7 (or a non-zero xor_flag) asks for XOR drawing.
void print_at(const char* text, int colour, int xor_flag, int column, int row);
// The help area: the cells inside the frame's top box, where the help lines,
// the help pictures and the dialogs stand.
constexpr int help_area_first_column = 1;
constexpr int help_area_last_column = 78;
constexpr int help_area_first_row = 1;
constexpr int help_area_last_row = 6;

// Blanks the help area.
void clear_help_area();
void set_text_cursor(int column, int row);
void get_text_cursor(int* column, int* row);
void teletype_char(uint8_t character, uint8_t colour);
// Sets pixel (x, y) to pixel_colour. Callers keep (x, y) on the screen;
// pixels off the screen are dropped.
void put_pixel(int x, int y);
