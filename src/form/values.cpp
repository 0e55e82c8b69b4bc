#include "form/values.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "angular/display.h"
#include "angular/format.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "form/form_table.h"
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

int16_t held_int(const FormField& field) { return dim_var_set.ints[field.slot]; }
double held_real(const FormField& field) { return dim_var_set.reals[field.slot]; }

void print_value(const char* text, const FormField& field) {
  print_at(text, colour_value, draw_plain, field.value_column, field.row);
}

// How an integer field prints its number: the format, and the cells it is
// cut or filled to (0: as it comes out).
struct IntegerShape {
  const char* format;
  int pad;
};
IntegerShape integer_shape(const FormField& field) {
  switch (field.id) {
    case FIELD_ALTD_PREC:
      return {"%1d", 2};
    case FIELD_ZIN:
      return {"%2d", 2};
    case FIELD_UNIT_PREC:
    case FIELD_ANGL_PREC:
      return {"%-2d", 0};
    default:  // a system's number, its name beside it
      return {"%d", 0};
  }
}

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

const char* value_text(const FormField& field) {
  static char text[40];
  switch (field.kind) {
    case FieldKind::on_off_switch:
      return held_int(field) != 0 ? "on " : "off";
    case FieldKind::yes_no_switch:
      return held_int(field) != 0 ? "yes" : "no ";
    case FieldKind::integer: {
      const IntegerShape shape = integer_shape(field);
      std::snprintf(text, sizeof text, shape.format, held_int(field));
      return shape.pad ? pad_text(text, shape.pad) : text;
    }
    case FieldKind::distance:
      return format_distance(held_real(field), field.width);
    case FieldKind::factor:
      return format_decimal(held_real(field), field.width);
    case FieldKind::angle:
      return format_angle();
    case FieldKind::text:
    case FieldKind::block_name:
      std::snprintf(text, sizeof text, "%-*.*s", field.width, field.width,
                    dim_var_set.texts[field.slot]);
      return text;
    case FieldKind::command:
      break;
  }
  return nullptr;
}

// Showing writes into the set. The form shows each value as the set holds
// it, and what it shows is what EXIT and the settings files take, so a value
// that the form cannot show as it is held is brought into the form's shape
// in the set itself the first time it is shown (fit_values_to_the_form).
void show_all_values() {
  fit_values_to_the_form();
  for (const FormField& f : form_fields)
    if (f.held == Held::texts) show_value(f);
  for (const FormField& f : form_fields)
    if (f.kind == FieldKind::on_off_switch) show_value(f);
  show_value(form_field(FIELD_ALTD_PREC));
  show_value(form_field(FIELD_ZIN));
  show_zero_samples();
  show_unit_system();
  show_value(form_field(FIELD_UNIT_PREC));
  show_angle_system();
  show_value(form_field(FIELD_ANGL_PREC));
  show_clockwise();
  print_value(shown_angle(), form_field(FIELD_BASEANGLE));
  show_distance_of(form_field(FIELD_STYLE_HT));
  show_factors();
  show_size_values();
}

void show_size_values() {
  for (const FormField& f : form_fields)
    if (f.box == Box::size_distance) show_distance_of(f);
}

void show_factors() {
  for (const FormField& f : form_fields)
    if (f.kind == FieldKind::factor) show_value(f);
}

void show_clockwise() { show_value(form_field(FIELD_CLOCKWISE)); }

void show_value(const FormField& field) {
  if (const char* text = value_text(field)) print_value(text, field);
}

void show_distance(double value, int column, int row, int width) {
  const char* text = format_distance(value, width);
  if (text) print_at(text, colour_value, draw_plain, column, row);
}

void show_distance_of(const FormField& field) { show_value(field); }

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

// A system's number, and its name two cells to the right in the label
// colour (over the rest of a number of several cells).
void show_system(const FormField& field, const char* name) {
  show_value(field);
  print_at(name, colour_label, draw_plain, field.value_column + 2, field.row);
}

void show_unit_system() {
  const FormField& field = form_field(FIELD_SYS_UNITS);
  const int units = held_int(field);
  show_system(field,
              units >= 1 && units <= 5 ? linear_system_names[units - 1] : unknown_linear_name);
}

void show_angle_system() {
  const FormField& field = form_field(FIELD_SYS_ANGLE);
  const int system = held_int(field);
  show_system(field,
              system >= 1 && system <= 5 ? angle_system_names[system - 1] : unknown_angle_name);
}

void show_zero_samples() {
  for (int k = 0; k < 2; ++k) {
    double sample = 0.0;
    if (k == 0)
      sample = dim_var_set.ints[SLOT_SYS_UNITS] == scientific_units ? scientific_sample : 0.125;
    const char* formatted = format_zero_sample(sample, zero_samples_width);
    if (!formatted) continue;  // no notation: the samples are left as they stand
    char text[zero_samples_width + 1];
    std::snprintf(text, sizeof text, "%s", formatted);
    if (k == 0)
      for (char* p = text; *p; ++p)
        if (*p >= '1' && *p <= '9') *p = '#';
    int length = static_cast<int>(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
    const int row = zero_samples_row + k;
    print_at(pad_text("", zero_samples_width), colour_label, draw_plain, zero_samples_column, row);
    const int centre = zero_samples_column + zero_samples_width / 2;
    print_at(text, colour_value, draw_plain, centre - length / 2, row);
  }
}
