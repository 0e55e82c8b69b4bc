// The lettering of the help pictures: a stroke font on a grid five units
// wide and seven high (0 at the top of the capitals, 6 on the base line,
// descenders down to 8).
#pragma once

// The strokes of one character, or nullptr when the font has none for it.
// Each stroke is a run of points written as two digits "xy", joined by lines;
// strokes are separated by blanks; a stroke of one point is a dot.
// Code 0xB0 is the degree sign.
const char* stroke_glyph(unsigned char code);
