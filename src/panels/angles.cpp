// The Angles panel: SYS ANGLE, ANGL PREC, BASEANGLE and CLOCKWISE in the
// Angles box. Space or a left click opens the entry over the value (the base
// angle through the angle reader, in the notation of the current system) or
// toggles CLOCKWISE. The base angle's help shows the four compass directions
// it gives; F1 draws the field's help picture, or on ANGL PREC the base angle
// at every precision.
#include <cstdio>

#include "angular/format.h"
#include "angular/parse.h"
#include "console/cp437.h"
#include "console/screen.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "form/values.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr int first_row = 13;  // SYS ANGLE
constexpr int field_count = 4;
constexpr int first_column = 39;
constexpr int last_column = 67;
constexpr int bar_column = 40;
constexpr int value_column = 52;
constexpr int angle_width = 16;

enum : int { field_sys_angle = 0, field_angl_prec = 1, field_baseangle = 2, field_clockwise = 3 };

const char* const highlight_bar = "▐█████████▌"_cp437;

// The help lines of the panel: the five angle systems with 45 degrees in
// each, the precision, the compass directions of the base angle and the
// direction of measurement.
constexpr const char* angles_help[12] = {
    "                      1 ∙ Decimal degrees     45.0000"_cp437,
    "SYSTEM                2 ∙ Degrees/mins/secs   45°0'0\""_cp437,
    "ANGLE       1         3 ∙ Grads               50.0000g         "_cp437,
    "                      4 ∙ Radians             0.7854r"_cp437,
    "                      5 ∙ Surveyor's units    N 45°0'0\" E"_cp437,
    "ANGL PREC   0         PRECision of ANGuLar text      (0..8)    "_cp437,
    "                      Direction for angles :"_cp437,
    "                      East    3 o'clock  ="_cp437,
    "BASEANGLE   0         North  12 o'clock  =                     "_cp437,
    "                      West    9 o'clock  ="_cp437,
    "                      South   6 o'clock  ="_cp437,
    "CLOCKWISE   no        Direction from base angle                "_cp437,
};

static_assert(text_length(angles_help[2]) == 63 && text_length(angles_help[5]) == 63 &&
                  text_length(angles_help[8]) == 63 && text_length(angles_help[11]) == 63,
              "the lines that end in blanks fill the help row to 63 characters");

// The first help line of each field and how many lines it has; the lines
// stand on rows 1 to 5, a single line on row 3.
struct FieldHelp {
  int first_line;
  int line_count;
  const char* picture;
};

constexpr FieldHelp field_help[field_count] = {
    {0, 5, "angles.plt"},
    {5, 1, nullptr},
    {6, 5, "ad.plt"},
    {11, 1, "ad.plt"},
};

const char* const precision_title = "Example of BASEANGLE for AUPREC (0..8)";

int16_t& ints(int slot) { return dim_var_set.ints[slot]; }
double& base_angle() { return dim_var_set.reals[SLOT_BASEANGLE]; }

void show_base_angle() { print_at(shown_angle(), colour_value, draw_plain, value_column, 15); }

// East, North, West and South of the base angle on rows 2 to 5: the angle
// itself and turned by one, two and three quarter turns in the direction of
// CLOCKWISE. BASEANGLE is put back afterwards.
void show_directions() {
  const double remembered = base_angle();
  double w = base_angle();
  for (int k = 0; k < 4; ++k) {
    base_angle() = w;
    w = ints(SLOT_CLOCKWISE) == 0 ? w + half_pi : w - half_pi;
    if (w < 0) w = w + two_pi;
    w = angle_remainder(w, two_pi);
    print_at(shown_angle(), colour_value, draw_plain, 49, 2 + k);
  }
  base_angle() = remembered;
}

void enter_sys_angle() {
  const int old = ints(SLOT_SYS_ANGLE);
  ints(SLOT_SYS_ANGLE) = static_cast<int16_t>(enter_integer(old, value_column, 13, 1, range(1, 5)));
  if (ints(SLOT_SYS_ANGLE) != old) {
    // A number of several cells (read from a file) leaves cell 53 behind.
    print_at(" ", colour_label, draw_plain, value_column + 1, 13);
    show_angle_system();
    show_base_angle();
  } else if (old < -9 || old > 99) {
    // The refused entry printed the old number back over the system's name.
    show_angle_system();
  }
}

void enter_angl_prec() {
  const int old = ints(SLOT_ANGL_PREC);
  ints(SLOT_ANGL_PREC) = static_cast<int16_t>(enter_integer(old, value_column, 14, 1, range(0, 8)));
  if (ints(SLOT_ANGL_PREC) == old) return;
  // The form writes the precision with "%-2d"; a value read from a file may
  // have taken more cells than the entry's one.
  char text[16];
  const int previous = std::snprintf(text, sizeof text, "%d", old);
  std::snprintf(text, sizeof text, "%-2d", ints(SLOT_ANGL_PREC));
  print_at(pad_text(text, previous > 2 ? previous : 2), colour_value, draw_plain, value_column, 14);
  show_base_angle();
}

void enter_baseangle() {
  char text[40];
  std::snprintf(text, sizeof text, "%s", edit_field(angle_width, value_column, 15));
  print_at(read_angle(text).display, colour_value, draw_plain, value_column, 15);
}

// Toggled by meaning: any non-zero value is yes and becomes 0, zero becomes 1.
void toggle_clockwise() {
  ints(SLOT_CLOCKWISE) = ints(SLOT_CLOCKWISE) != 0 ? 0 : 1;
  print_at(ints(SLOT_CLOCKWISE) != 0 ? "yes" : "no ", colour_value, draw_plain, value_column, 16);
}

void act_at(int row) {
  switch (row - first_row) {
    case field_sys_angle:
      enter_sys_angle();
      break;
    case field_angl_prec:
      enter_angl_prec();
      break;
    case field_baseangle:
      enter_baseangle();
      break;
    case field_clockwise:
      toggle_clockwise();
      break;
  }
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
  const int row = cursor_state.row;
  const int field = row - first_row;
  if (field < 0 || field >= field_count) return;
  const FieldHelp& help = field_help[field];
  // The five-line helps of SYS ANGLE and BASEANGLE never outlive their field.
  run_field_panel({.row = row,
                   .first_column = first_column,
                   .last_column = last_column,
                   .bar = highlight_bar,
                   .bar_column = bar_column,
                   .help = &angles_help[help.first_line],
                   .help_lines = help.line_count,
                   .picture = help.picture,
                   .graphic_help = field == field_angl_prec ? show_precision_example : nullptr,
                   .more_help = field == field_baseangle ? show_directions : nullptr,
                   .clear_help_on_leave = help.line_count > 1},
                  act_at);
}
