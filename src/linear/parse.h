// Typed distances back to numbers, in the notations of SYS UNITS.
#pragma once

// Reads a typed distance. A plain number is read in every unit system; feet
// and inches (SYS UNITS 3 and 4) and fractions (4 and 5) only where they are
// shown. A text that cannot be read shows "*SYNTAX*", a number out of range
// " *RANGE*" (show_status 2 or 3), and the result is *previous (0 when
// previous is nullptr). The text is not changed.
double parse_distance(const char* text, const double* previous);

// 0 when the last parse_distance read its text, otherwise the status number
// it showed (2 syntax, 3 range).
extern int parse_distance_status;
