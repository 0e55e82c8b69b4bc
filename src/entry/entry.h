// Field entry: the one-line editor over a field of the form, and the
// integer and distance entries built on it.
#pragma once

#include "angular/parse.h"

// Edits a line over the field of width cells from (column, row) until Enter
// or the right mouse button; returns the typed text, valid until the next
// call.
char* edit_field(int width, int column, int row);

// The values an integer entry takes, from minimum to maximum (0 to 15
// each), packed into one range code: the largest value in the low four
// bits, the smallest in bits 4 to 7.
constexpr int range(int minimum, int maximum) { return minimum << 4 | maximum; }
constexpr int range_minimum(int range_code) { return (range_code & 0xF0) >> 4; }
constexpr int range_maximum(int range_code) { return range_code & 0x0F; }

// The typed integer when it is all digits and within range_code (see
// range), otherwise old_value with " *RANGE*". The result is printed either
// way.
int enter_integer(int old_value, int column, int row, int width, int range_code);

// The typed distance, or value when the text is not a distance. The result
// is printed either way; range checks are the caller's.
double enter_distance(double value, int column, int row, int width);

// The distance that text reads as (parse_distance). A refused text shows
// "*SYNTAX*" or " *RANGE*" and gives *previous (0 when previous is nullptr).
double read_distance(const char* text, const double* previous);

// Reads a typed angle into BASEANGLE (parse_angle); a refused entry shows
// "*SYNTAX*", once.
AngleReading read_angle(char* text);
