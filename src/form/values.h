// The value cells of the main form.
//
// Showing a value writes into the variable set in three places, each one
// step of values.cpp: show_all_values fits the values to the form (texts cut
// at their line feed, precisions above 8 lowered to 8), the zero samples are
// made with UNIT PREC at 3 for the moment, and showing BASEANGLE
// (shown_angle) stores the angle as its text reads back.
#pragma once

struct FormField;

extern const char* const linear_system_names[5];
extern const char* const angle_system_names[5];

// The text the value cells of a field show, as the form prints it ("on ",
// "no ", a precision's digits, a distance in SYS UNITS at the field's width,
// a text cut or filled to it, BASEANGLE by entry, which stores it); nullptr
// where the form shows none (a distance in a SYS UNITS without notation, a
// command). The text stands until the next call.
const char* value_text(const FormField& field);
// The value of a field printed in its cells, when the form shows one.
void show_value(const FormField& field);

// Redraws every value of the form, in a fixed order; cuts the texts at their
// line feed and lowers the precisions above 8 to 8 on the way.
void show_all_values();
// ASZ to TM.
void show_size_values();
// SCALE, LFAC and ALTF, in decimal notation whatever SYS UNITS is.
void show_factors();
// CLOCKWISE: "yes" or "no ".
void show_clockwise();
// format_distance(value, width) at (column, row) in colour 4; nothing when
// SYS UNITS has no notation.
void show_distance(double value, int column, int row, int width);
// The distance a field holds, shown so in its value cell.
void show_distance_of(const FormField& field);
// BASEANGLE as the form shows it (format_angle); should the angle reader
// refuse the angle's exact text, "*SYNTAX*" is shown.
const char* shown_angle();
void show_unit_system();
void show_angle_system();
// What the current ZIN does to a number, in the Zeroes box.
void show_zero_samples();
