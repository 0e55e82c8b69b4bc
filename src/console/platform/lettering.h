// Where a picture letters a text: the cells in which it wrote characters,
// each with its character and colour. A backend that shows the screen as
// text (the terminal) may show those characters instead of the cells'
// pixels, which it could only draw as dots; the others, and every dump, go
// by the pixels alone. A lettered cell counts only as long as nothing was
// drawn over it: a character drawn into it forgets it (unletter_cell), and
// it counts only while its pixels are those it had when the picture was
// finished.
//
// Usage:
//   clear_lettering();               // a picture begins
//   letter_cell(12, 3, 'A', 14);     // while it is drawn: 'A' in yellow
//   seal_lettering();                // it is finished: the cells as they are
//   unletter_cell(12, 3);            // a character is drawn there
//   LetteredCell l;
//   if (lettered_cell(12, 3, &l)) show(l.code, l.colour);
//   lettering_generation             // grows on every change of the record
#pragma once

#include <cstdint>

struct LetteredCell {
  uint8_t code;    // code page 437
  uint8_t colour;  // colour index 0..15
};

// Grows whenever the record changes, so that a backend can tell cheaply
// whether to look again.
extern uint32_t lettering_generation;

// Forgets every lettered cell.
void clear_lettering();
// Notes a character lettered in the cell at (column, row); a cell off the
// screen is ignored. It counts once the lettering is sealed.
void letter_cell(int column, int row, uint8_t code, uint8_t colour);
// The cells noted since the last seal count from now on, with the pixels
// they now hold.
void seal_lettering();
// Something else is drawn into the cell at (column, row): its lettering, if
// it has one, is forgotten.
void unletter_cell(int column, int row);
// The lettering of the cell at (column, row), when it has one and its
// pixels are still those it was sealed with.
bool lettered_cell(int column, int row, LetteredCell* lettering);
