// The reading of one cell of the screen, as the text dump reads it: which
// glyph of the font, in which colour, on which other colour. The text dump
// and the terminal backend both read cells through it.
#pragma once

struct CellReading {
  int code;          // the code page 437 character; -1: no glyph fits (part of a picture)
  int glyph_colour;  // for a picture cell, its most frequent colour
  int other_colour;  // for a picture cell, its second most frequent colour
};

// Reads the cell at (column, row) from the frame buffer through the glyphs
// in use.
CellReading read_cell(int column, int row);
