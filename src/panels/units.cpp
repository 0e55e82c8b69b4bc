// The Units panel: SYS UNITS, UNIT PREC, ALTD PREC and STYLE HT in the Units
// box. Space or a left click opens the entry over the value; a new unit
// system or precision redraws every distance of the form at once. F1 draws
// the field's help picture, or on UNIT PREC the style height at every
// precision.
#include <cstdio>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "form/values.h"
#include "linear/format.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr int first_row = 8;  // SYS UNITS
constexpr int field_count = 4;
constexpr int first_column = 39;
constexpr int last_column = 67;
constexpr int bar_column = 40;
constexpr int value_column = 52;
constexpr int style_width = 16;

enum : int { field_sys_units = 0, field_unit_prec = 1, field_altd_prec = 2, field_style_ht = 3 };

const char* const highlight_bar = "▐█████████▌"_cp437;

// The five notations, each with what it makes of 15.5 at UNIT PREC 2 and
// ZIN 0; printed on rows 1 to 5 over the help area.
constexpr const char* system_help[5] = {
    "                      1 ∙ Scientific      1.55E+01"_cp437,
    "SYSTEM                2 ∙ Decimal         15.50"_cp437,
    "UNITS       2         3 ∙ Engineering     1'-3.50\"             "_cp437,
    "                      4 ∙ Architectural   1'-3 1/2\""_cp437,
    "                      5 ∙ Fractional      15 1/2"_cp437,
};

// One line on row 3 for each of the other fields.
constexpr const char* field_help[field_count] = {
    nullptr,
    "UNIT PREC   4         PRECision of dimensioning text (0..8)    "_cp437,
    "ALTD PREC   2         ALTernate unit PRECision       (0..8)    "_cp437,
    "STYLE HT  0.2000      current Style Height           >= 0.0    "_cp437,
};

static_assert(text_length(system_help[0]) == 50 && text_length(system_help[1]) == 47 &&
                  text_length(system_help[2]) == 63 && text_length(system_help[3]) == 51 &&
                  text_length(system_help[4]) == 48,
              "the notation lines keep their own lengths");
static_assert(text_length(field_help[1]) == 63 && text_length(field_help[2]) == 63 &&
                  text_length(field_help[3]) == 63,
              "the field help lines fill the help row to 63 characters");

const char* const precision_title = "Example of STYLE HT for LUPREC (0..8)";

int16_t& ints(int slot) { return dim_var_set.ints[slot]; }

// How many cells a number of the form takes when written with "%d".
int cells_of(int value) {
  char text[16];
  return std::snprintf(text, sizeof text, "%d", value);
}

// Reprints a precision in the form's own format ("%-2d"), blanking as many
// cells as the previous value took: the entry only prints over its one cell,
// and a value read from a file may have taken more.
void show_precision(int value, int previous, int row) {
  char text[16];
  std::snprintf(text, sizeof text, "%-2d", value);
  int width = cells_of(previous);
  if (width < 2) width = 2;
  print_at(pad_text(text, width), colour_value, draw_plain, value_column, row);
}

// SCALE, LFAC and ALTF stand in decimal notation at UNIT PREC.
void show_factors() {
  for (int i = 0; i < 3; ++i)
    print_at(format_decimal(dim_var_set.reals[SLOT_SCALE + i], 19), colour_value, draw_plain, 20,
             21 + i);
}

void enter_sys_units() {
  const int old = ints(SLOT_SYS_UNITS);
  ints(SLOT_SYS_UNITS) =
      static_cast<int16_t>(enter_integer(old, value_column, first_row, 1, range(1, 5)));
  if (ints(SLOT_SYS_UNITS) != old) {
    // A number of several cells (read from a file) leaves cell 53 behind.
    print_at(" ", colour_label, draw_plain, value_column + 1, first_row);
    show_unit_system();
    show_size_values();
    show_distance(dim_var_set.reals[SLOT_STYLE_HT], value_column, 11, style_width);
    show_zero_samples();
  } else if (cells_of(old) > 2) {
    // The refused entry printed the old number back over the system's name.
    show_unit_system();
  }
}

void enter_unit_prec() {
  const int old = ints(SLOT_UNIT_PREC);
  ints(SLOT_UNIT_PREC) = static_cast<int16_t>(enter_integer(old, value_column, 9, 1, range(0, 8)));
  if (ints(SLOT_UNIT_PREC) == old) return;
  show_precision(ints(SLOT_UNIT_PREC), old, 9);
  show_size_values();
  show_factors();
  show_distance(dim_var_set.reals[SLOT_STYLE_HT], value_column, 11, style_width);
}

void enter_altd_prec() {
  const int old = ints(SLOT_ALTD_PREC);
  ints(SLOT_ALTD_PREC) = static_cast<int16_t>(enter_integer(old, value_column, 10, 1, range(0, 8)));
  if (ints(SLOT_ALTD_PREC) != old) show_precision(ints(SLOT_ALTD_PREC), old, 10);
}

void enter_style_ht() {
  double* style_ht = &dim_var_set.reals[SLOT_STYLE_HT];
  const double saved = *style_ht;
  *style_ht = enter_distance(saved, value_column, 11, style_width);
  // Without a notation for SYS UNITS nothing was printed over the entry's
  // bar; the cell is left blank as the form shows such a value.
  if (format_distance(*style_ht, style_width) == nullptr)
    print_at(pad_text("", style_width), colour_value, draw_plain, value_column, 11);
  if (*style_ht < 0.0) {
    *style_ht = saved;
    show_distance(saved, value_column, 11, style_width);
    show_status(Status::range);
  }
}

void enter_at(int row) {
  switch (row - first_row) {
    case field_sys_units:
      enter_sys_units();
      break;
    case field_unit_prec:
      enter_unit_prec();
      break;
    case field_altd_prec:
      enter_altd_prec();
      break;
    case field_style_ht:
      enter_style_ht();
      break;
  }
}

void show_style_ht_at(int column, int row) {
  show_distance(dim_var_set.reals[SLOT_STYLE_HT], column, row, 19);
}

// STYLE HT in the current notation at each precision 0 to 8; UNIT PREC itself
// is unchanged afterwards.
void show_precision_example() {
  show_precision_examples(precision_title, SLOT_UNIT_PREC, show_style_ht_at);
}

const char* picture_of(int field) { return field == field_sys_units ? "units.plt" : "ad.plt"; }

}  // namespace

void units_panel() {
  const int row = cursor_state.row;
  const int field = row - first_row;
  if (field < 0 || field >= field_count) return;
  const bool notations = field == field_sys_units;
  // The five notation lines never outlive their field.
  run_field_panel({.row = row,
                   .first_column = first_column,
                   .last_column = last_column,
                   .bar = highlight_bar,
                   .bar_column = bar_column,
                   .help = notations ? system_help : &field_help[field],
                   .help_lines = notations ? 5 : 1,
                   .picture = picture_of(field),
                   .graphic_help = field == field_unit_prec ? show_precision_example : nullptr,
                   .clear_help_on_leave = notations},
                  enter_at);
}
