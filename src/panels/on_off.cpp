// The On/Off panel: the fourteen switches SE1 to SAH in the leftmost box of
// the form. Space or a left click toggles the switch under the cursor; F1
// draws its help picture.
#include "console/screen.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "form/form_table.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

void show_switch(int slot) {
  const FormField& field = *form_field_of(Held::ints, slot);
  print_at(dim_var_set.ints[slot] != 0 ? "on " : "off", colour_value, draw_plain,
           field.value_column, field.row);
}

// Toggles by meaning, and shows the switch and the one switched off with it
// (TOL and LIM exclude each other).
void show_toggled_switch(int slot) {
  const int also = toggle_switch(slot);
  show_switch(slot);
  if (also >= 0) show_switch(also);
}

void toggle(const FormField& field) {
  show_toggled_switch(field.slot);
  cursor_state.button = 0;
}

}  // namespace

void on_off_panel() {
  const FormField* field = form_field_on_row(Box::on_off, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel({*field}, toggle);
}
