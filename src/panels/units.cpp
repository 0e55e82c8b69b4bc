// The Units panel: SYS UNITS, UNIT PREC, ALTD PREC and STYLE HT in the Units
// box. Space or a left click opens the entry over the value; a new unit
// system or precision redraws every distance of the form at once. F1 draws
// the field's help picture, or on UNIT PREC the style height at every
// precision.
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "entry/entry.h"
#include "form/form_table.h"
#include "form/values.h"
#include "linear/format.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

const char* const precision_title = "Example of STYLE HT for LUPREC (0..8)";

// The width of a distance in the precision example.
constexpr int example_width = 19;

void enter_sys_units(const FormField& field) {
  if (!enter_system_number(field, show_unit_system)) return;
  show_size_values();
  show_distance_of(form_field(FIELD_STYLE_HT));
  show_zero_samples();
}

void enter_unit_prec(const FormField& field) {
  if (!enter_precision(field)) return;
  show_size_values();
  show_factors();
  show_distance_of(form_field(FIELD_STYLE_HT));
}

void enter_style_ht(const FormField& field) {
  double* style_ht = &dim_var_set.reals[field.slot];
  const double saved = *style_ht;
  *style_ht = enter_distance(saved, field.value_column, field.row, field.width);
  // Without a notation for SYS UNITS nothing was printed over the entry's
  // bar; the cell is left blank as the form shows such a value.
  if (format_distance(*style_ht, field.width) == nullptr)
    print_at(pad_text("", field.width), colour_value, draw_plain, field.value_column, field.row);
  if (!real_entry_kept(field.slot, saved, *style_ht)) {
    *style_ht = saved;
    show_distance_of(field);
    show_status(Status::range);
  }
}

void enter_value(const FormField& field) {
  if (&field == &form_field(FIELD_SYS_UNITS)) enter_sys_units(field);
  if (&field == &form_field(FIELD_UNIT_PREC)) enter_unit_prec(field);
  if (&field == &form_field(FIELD_ALTD_PREC)) enter_precision(field);
  if (&field == &form_field(FIELD_STYLE_HT)) enter_style_ht(field);
}

void show_style_ht_at(int column, int row) {
  show_distance(dim_var_set.reals[SLOT_STYLE_HT], column, row, example_width);
}

// STYLE HT in the current notation at each precision 0 to 8; UNIT PREC itself
// is unchanged afterwards.
void show_precision_example() {
  show_precision_examples(precision_title, SLOT_UNIT_PREC, show_style_ht_at);
}

}  // namespace

void units_panel() {
  const FormField* field = form_field_on_row(Box::units, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel(
      {*field, field == &form_field(FIELD_UNIT_PREC) ? show_precision_example : nullptr},
      enter_value);
}
