// The Size/Distance panel: the twelve lengths ASZ to TM. Space or a left
// click opens the distance entry over the value; a value outside the field's
// range is refused and the old one comes back. F1 draws the help picture.
#include <cmath>

#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "form/form_table.h"
#include "form/values.h"
#include "linear/format.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

// What each field accepts, as its help line states it.
enum RangeRule { at_least_zero, above_zero, any_sign };

// By the slot of the field, ASZ to TM.
constexpr RangeRule range_rules[12] = {
    at_least_zero,  // ASZ
    at_least_zero,  // TSZ
    above_zero,     // TXT
    any_sign,       // CEN
    at_least_zero,  // EXO
    at_least_zero,  // EXE
    at_least_zero,  // DLE
    at_least_zero,  // DLI
    at_least_zero,  // RND
    any_sign,       // TVP
    any_sign,       // TP
    any_sign,       // TM
};

bool in_range(double value, RangeRule rule) {
  switch (rule) {
    case at_least_zero:
      return value >= 0.0;
    case above_zero:
      return value > 0.0;
    case any_sign:
      break;
  }
  return true;
}

// The entry returns the old value for a text it could not read; a value
// read from a file may be NaN, which is then the same value too.
bool unchanged(double value, double old) {
  return value == old || (std::isnan(value) && std::isnan(old));
}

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
  if (unchanged(*value, old)) return;
  if (!in_range(*value, range_rules[field.slot])) {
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
