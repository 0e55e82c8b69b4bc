// Field entry: the one-line editor over a field of the form, and the
// integer and distance entries built on it.
#pragma once

#include "angular/parse.h"
#include "entry/typed.h"

// Edits a line over the field of width cells from (column, row) until Enter
// or the right mouse button; returns the typed text, valid until the next
// call.
char* edit_field(int width, int column, int row);

// The typed integer when it is all digits and within range_code (see
// range and integer_range in typed.h), otherwise old_value with " *RANGE*".
// The result is printed either way.
int enter_integer(int old_value, int column, int row, int width, int range_code);

// The typed distance, or value when the text is not a distance. The result
// is printed either way; range checks are the caller's.
double enter_distance(double value, int column, int row, int width);

// The distance that text reads as (read_typed_distance). A refused text
// shows "*SYNTAX*" or " *RANGE*" and gives *previous (0 when previous is
// nullptr).
double read_distance(const char* text, const double* previous);

// Reads a typed angle into BASEANGLE (parse_angle); a refused entry shows
// "*SYNTAX*", once.
AngleReading read_angle(char* text);
