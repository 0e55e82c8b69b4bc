// Distances as dimension text: the five linear notations chosen by SYS UNITS,
// with the precision UNIT PREC and the zero rules of ZIN, read from the
// variable set at every call.
//
// Every formatter returns a text of exactly width characters (cut when
// longer, filled with blanks when shorter) in one static result area that the
// next call of any formatter overwrites. Widths below 0 count
// as 0, widths above linear_text_max as linear_text_max.
#pragma once

// The widest text a formatter delivers.
constexpr int linear_text_max = 255;

// The text in the notation of SYS UNITS (1 scientific, 2 decimal,
// 3 engineering, 4 architectural, 5 fractional); nullptr, meaning no text,
// for any other SYS UNITS.
const char* format_distance(double value, int width);

const char* format_scientific(double value, int width);
const char* format_decimal(double value, int width);
const char* format_engineering(double value, int width);
const char* format_architectural(double value, int width);
const char* format_fractional(double value, int width);

// Greatest common divisor of two non-negative whole numbers held as reals
// (Euclid's algorithm); NaN when either is not finite.
double whole_gcd(double a, double b);
