// The Scalars panel: the factors SCALE, LFAC and ALTF. Space or a left click
// opens the entry over the value; every factor must be greater than 0. After
// each entry the whole form is redrawn, which shows the factor in decimal
// notation. F1 draws the help picture.
#include "console/status.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "entry/entry.h"
#include "form/form_table.h"
#include "form/values.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

// Opens the entry over the factor. The test runs on every entry, so a factor
// of 0 or below (or NaN) from a file is refused until a positive one is typed.
void enter_factor(const FormField& field) {
  double* value = &dim_var_set.reals[field.slot];
  const double old = *value;
  *value = enter_distance(*value, field.value_column, field.row, field.width);
  if (!real_entry_kept(field.slot, old, *value)) {
    *value = old;
    show_distance_of(field);
    show_status(Status::range);
  }
  show_all_values();
}

}  // namespace

void scalars_panel() {
  const FormField* field = form_field_on_row(Box::scalars, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel({*field}, enter_factor);
}
