// The Angles panel: SYS ANGLE, ANGL PREC, BASEANGLE and CLOCKWISE in the
// Angles box. Space or a left click opens the entry over the value (the base
// angle through the angle reader, in the notation of the current system) or
// toggles CLOCKWISE. The base angle's help shows the four compass directions
// it gives; F1 draws the field's help picture, or on ANGL PREC the base angle
// at every precision.
#include <cstdio>

#include "angular/format.h"
#include "angular/parse.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "entry/entry.h"
#include "form/form_table.h"
#include "form/values.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

const char* const precision_title = "Example of BASEANGLE for AUPREC (0..8)";

// The directions of the base angle stand after the "=" of their help lines,
// East on the second line of the help.
constexpr int directions_column = 49;
constexpr int east_row = help_area_first_row + 1;

double& base_angle() { return dim_var_set.reals[SLOT_BASEANGLE]; }

void show_base_angle() {
  const FormField& field = form_field(FIELD_BASEANGLE);
  print_at(shown_angle(), colour_value, draw_plain, field.value_column, field.row);
}

// East, North, West and South of the base angle: the angle itself and
// turned by one, two and three quarter turns in the direction of CLOCKWISE.
// BASEANGLE is put back afterwards.
void show_directions() {
  const double remembered = base_angle();
  double w = base_angle();
  for (int k = 0; k < 4; ++k) {
    base_angle() = w;
    w = dim_var_set.ints[SLOT_CLOCKWISE] == 0 ? w + half_pi : w - half_pi;
    if (w < 0) w = w + two_pi;
    w = angle_remainder(w, two_pi);
    print_at(shown_angle(), colour_value, draw_plain, directions_column, east_row + k);
  }
  base_angle() = remembered;
}

void enter_baseangle(const FormField& field) {
  char text[40];
  std::snprintf(text, sizeof text, "%s", edit_field(field.width, field.value_column, field.row));
  print_at(read_angle(text).display, colour_value, draw_plain, field.value_column, field.row);
}

// Toggled by meaning, as the switches are: yes becomes no, no becomes yes.
void toggle_clockwise(const FormField& field) {
  toggle_switch(field.slot);
  show_clockwise();
}

void act_on(const FormField& field) {
  if (&field == &form_field(FIELD_SYS_ANGLE)) {
    if (enter_system_number(field, show_angle_system)) show_base_angle();
  }
  if (&field == &form_field(FIELD_ANGL_PREC)) {
    if (enter_precision(field)) show_base_angle();
  }
  if (&field == &form_field(FIELD_BASEANGLE)) enter_baseangle(field);
  if (&field == &form_field(FIELD_CLOCKWISE)) toggle_clockwise(field);
}

void show_angle_at(int column, int row) {
  print_at(shown_angle(), colour_value, draw_plain, column, row);
}

// BASEANGLE at each precision 0 to 8; ANGL PREC itself is unchanged
// afterwards.
void show_precision_example() {
  show_precision_examples(precision_title, SLOT_ANGL_PREC, show_angle_at);
}

}  // namespace

void angles_panel() {
  const FormField* field = form_field_on_row(Box::angles, cursor_state.row);
  if (field == nullptr) return;
  const bool angl_prec = field == &form_field(FIELD_ANGL_PREC);
  const bool baseangle = field == &form_field(FIELD_BASEANGLE);
  run_field_panel({.field = *field,
                   .graphic_help = angl_prec ? show_precision_example : nullptr,
                   .more_help = baseangle ? show_directions : nullptr},
                  act_on);
}
