// What the terminal backend shows in one cell: the character and the two
// colours, worked out from the frame buffer and the palette registers alone
// (no terminal needed, so these are tested on their own).
//
//   TerminalCell c = terminal_cell(column, row, read_cell(column, row));
//   int fg = terminal_colour(c.fg, TerminalColours::Ansi16);
//
// A cell that reads as a glyph shows that glyph's character in its glyph
// colour on its other colour. A cell that matches no glyph (part of a
// picture) shows a braille character whose eight dots follow its pixels: the
// cell is cut into 2 x 4 blocks (4 pixels wide, 4, 3, 4 and 3 pixels tall),
// and a dot is set where its block holds a pixel of any colour but the cell's
// most frequent one; the dots are in the second most frequent colour on the
// most frequent one. A cell where a picture lettered a character
// (lettering.h) shows that character in the lettering's colour on the
// cell's most frequent colour.
//
// How the colours reach the terminal (terminal_look): as they are with 16
// colours or more; with 8, the bright ones as bold over their dark twins;
// without colour, in reverse video where the background is brighter than
// the character (bars, the cursor).
#pragma once

#include <cstdint>

#include "console/platform/cells.h"

struct TerminalCell {
  char32_t character;  // Unicode
  int fg;              // colour indices 0..15 (through the palette registers)
  int bg;
};

TerminalCell terminal_cell(int column, int row, const CellReading& reading);

// The braille character for the pixels of the cell at (column, row) with
// background colour bg (U+2800 plus one bit per dot).
char32_t braille_for_cell(int column, int row, int bg);

// How colours reach the terminal: none, the 8 ANSI colours (the bright ones
// as bold), the 16, or exact 24-bit colour (a value 0xRRGGBB).
enum class TerminalColours { None, Ansi8, Ansi16, Direct };

// The terminal colour of colour index 0..15 through the palette registers:
// the nearest of the 16 ANSI colours (also for Ansi8 and None: the colour
// meant), or the 24-bit colour.
int terminal_colour(int index, TerminalColours colours);

// A cell as the terminal is to show it: its two terminal colours (-1
// without colour) and its attributes.
struct TerminalLook {
  int fg;
  int bg;
  bool bold;
  bool reverse;
};
TerminalLook terminal_look(const TerminalCell& cell, TerminalColours colours);

// The nearest of the first count (8 or 16) ANSI colours to an RGB colour,
// taking the ANSI colours as the 16 colours of the PC's text modes.
int nearest_ansi_colour(const uint8_t rgb[3], int count);
