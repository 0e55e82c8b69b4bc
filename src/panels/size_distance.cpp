// The Size/Distance panel: the twelve lengths ASZ to TM. Space or a left
// click opens the distance entry over the value; a value outside the field's
// range is refused and the old one comes back. F1 draws the help picture.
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

// Opens the entry over the field and keeps the result only when the field's
// range allows it.
void enter_value(const FormField& field) {
  double* value = &dim_var_set.reals[field.slot];
  const double old = *value;
  *value = enter_distance(*value, field.value_column, field.row, field.width);
  // Without a notation for SYS UNITS nothing was printed over the entry's
  // bar; the cell is left blank as the form shows such a value.
  if (format_distance(*value, field.width) == nullptr)
    print_at(pad_text("", field.width), colour_value, draw_plain, field.value_column, field.row);
  if (!real_entry_kept(field.slot, old, *value)) {
    *value = old;
    show_distance_of(field);
    show_status(Status::range);
  }
}

}  // namespace

void size_distance_panel() {
  const FormField* field = form_field_on_row(Box::size_distance, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel({*field}, enter_value);
}
