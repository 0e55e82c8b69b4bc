// Reading the screen back cell by cell: which glyph of the font in use stands
// in a cell, in which colour, on which other colour. The text dump reads the
// whole screen this way; a backend that shows the screen as text can too.
//
// Usage:
//   const CellReading cell = read_cell(column, row);  // 0..79, 0..24
//   if (cell.code < 0) ...  // part of a picture: no glyph fits
//
// A cell of one colour reads as a blank (colour 0) or a full block; a cell of
// two colours as the glyph whose pixels (or inverse) are one of them, the
// reading on colour 0 preferred, then the lower code; anything else as no
// glyph in its most frequent colour on its second most frequent.
#pragma once

struct CellReading {
  int code;  // -1: no glyph fits
  int glyph_colour;
  int other_colour;
};

CellReading read_cell(int column, int row);

// The character a cell reading shows, as the text dump writes it: UTF-8 of
// its code page 437 glyph, or ¤ for a cell that matches no glyph.
const char* cell_utf8(const CellReading& reading);
