#include "form/values.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "angular/display.h"
#include "angular/format.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "linear/format.h"

// Each name is filled with blanks to the width of the longest, so that a new
// name covers the old one completely.
const char* const linear_system_names[5] = {"Scientific   ", "Decimal      ", "Engineering  ",
                                            "Architectural", "Fractional   "};
const char* const angle_system_names[5] = {"Decimal Dgrs  ", "Dgrs/Min/Secs ", "Grads         ",
                                           "Radians       ", "Surveyor units"};

namespace {

// The name shown for a system number that names no system.
const char unknown_linear_name[] = "Unknown      ";
const char unknown_angle_name[] = "Unknown       ";

void print_value(const char* text, int column, int row) {
  print_at(text, colour_value, draw_plain, column, row);
}

void show_switch(int slot, int row) {
  print_value(dim_var_set.ints[slot] != 0 ? "on " : "off", 8, row);
}

void show_number(const char* format, int value, int width, int column, int row) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  print_value(width ? pad_text(text, width) : text, column, row);
}

void cut_at_last_line_feed(char* text) {
  char* line_feed = std::strrchr(text, '\n');
  if (line_feed) *line_feed = '\0';
}

void show_text(int slot, int row, int width) {
  char text[40];
  std::snprintf(text, sizeof text, "%-*.*s", width, width, dim_var_set.texts[slot]);
  print_value(text, 47, row);
}

// The highest precision of the notations.
constexpr int16_t precision_max = 8;

// The zero samples are made at this precision, whatever UNIT PREC is.
constexpr int16_t sample_precision = 3;

// The first sample in scientific notation: the double of these bits, just
// above 1.243E-11. At the sample precision every digit of its text
// (1.243E-11) is 1 to 9, so that it shows the places of the digits alone
// ("#.###E-##"), where 0.125 would show zeros (1.250E-01) that no zero
// suppression put there.
const double scientific_sample = std::bit_cast<double>(0x3DAB5577C9AC23B0ull);
// SYS UNITS of the scientific notation.
constexpr int scientific_units = 1;

// What showing writes into the set. The form shows each value as the set
// holds it, and what it shows is what EXIT and the settings files take, so a
// value that the form cannot show as it is held is brought into the form's
// shape in the set itself the first time it is shown: a text of a dim.dat
// line without its "." keeps the line feed until then (the reader takes such
// a line whole) and is cut at its last one, and a precision above 8, which
// no notation has, becomes 8.
void fit_values_to_the_form() {
  for (char* text : dim_var_set.texts) cut_at_last_line_feed(text);
  for (int slot : {SLOT_UNIT_PREC, SLOT_ANGL_PREC, SLOT_ALTD_PREC})
    if (dim_var_set.ints[slot] > precision_max) dim_var_set.ints[slot] = precision_max;
}

// The formatters read the precision from the set, as every distance of the
// form is made at UNIT PREC; a zero sample is made at the sample precision by
// setting UNIT PREC to it for that moment and putting it back.
const char* format_zero_sample(double sample, int width) {
  const int16_t unit_prec = dim_var_set.ints[SLOT_UNIT_PREC];
  dim_var_set.ints[SLOT_UNIT_PREC] = sample_precision;
  const char* text = format_distance(sample, width);
  dim_var_set.ints[SLOT_UNIT_PREC] = unit_prec;
  return text;
}

}  // namespace

void show_all_values() {
  static const int text_rows[5] = {18, 19, 21, 22, 23};
  fit_values_to_the_form();
  for (int i = 0; i < 5; ++i) show_text(i, text_rows[i], i < 2 ? 15 : 31);
  for (int i = 0; i < 14; ++i) show_switch(i, 8 + i);
  show_number("%1d", dim_var_set.ints[SLOT_ALTD_PREC], 2, 52, 10);
  show_number("%2d", dim_var_set.ints[SLOT_ZIN], 2, 75, 8);
  show_zero_samples();
  show_unit_system();
  show_number("%-2d", dim_var_set.ints[SLOT_UNIT_PREC], 0, 52, 9);
  show_angle_system();
  show_number("%-2d", dim_var_set.ints[SLOT_ANGL_PREC], 0, 52, 14);
  print_value(dim_var_set.ints[SLOT_CLOCKWISE] != 0 ? "yes" : "no ", 52, 16);
  print_value(shown_angle(), 52, 15);
  show_distance(dim_var_set.reals[SLOT_STYLE_HT], 52, 11, 16);
  for (int i = 0; i < 3; ++i)
    print_value(format_decimal(dim_var_set.reals[SLOT_SCALE + i], 19), 20, 21 + i);
  show_size_values();
}

void show_size_values() {
  for (int i = 0; i < 12; ++i) show_distance(dim_var_set.reals[i], 20, 8 + i, 19);
}

void show_distance(double value, int column, int row, int width) {
  const char* text = format_distance(value, width);
  if (text) print_value(text, column, row);
}

// Showing BASEANGLE stores it: the form shows the angle by entry
// (format_angle), its text read back through the angle reader, which stores
// what it read. So the angle held is always the one its text stands for, and
// EXIT and the settings files take the angle the user sees.
const char* shown_angle() {
  bool refused = false;
  const char* text = format_angle(&refused);
  if (refused) show_status(Status::syntax);
  return text;
}

void show_unit_system() {
  const int units = dim_var_set.ints[SLOT_SYS_UNITS];
  show_number("%d", units, 0, 52, 8);
  print_at(units >= 1 && units <= 5 ? linear_system_names[units - 1] : unknown_linear_name,
           colour_label, draw_plain, 54, 8);
}

void show_angle_system() {
  const int system = dim_var_set.ints[SLOT_SYS_ANGLE];
  show_number("%d", system, 0, 52, 13);
  print_at(system >= 1 && system <= 5 ? angle_system_names[system - 1] : unknown_angle_name,
           colour_label, draw_plain, 54, 13);
}

void show_zero_samples() {
  for (int k = 0; k < 2; ++k) {
    double sample = 0.0;
    if (k == 0)
      sample = dim_var_set.ints[SLOT_SYS_UNITS] == scientific_units ? scientific_sample : 0.125;
    const char* formatted = format_zero_sample(sample, 9);
    if (!formatted) continue;  // no notation: the samples are left as they stand
    char text[10];
    std::snprintf(text, sizeof text, "%s", formatted);
    if (k == 0)
      for (char* p = text; *p; ++p)
        if (*p >= '1' && *p <= '9') *p = '#';
    int length = static_cast<int>(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
    print_at("         ", colour_label, draw_plain, 70, 10 + k);
    print_value(text, 74 - length / 2, 10 + k);
  }
}
