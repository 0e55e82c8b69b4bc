// The On/Off panel: the fourteen switches SE1 to SAH in the leftmost box of
// the form. Space or a left click toggles the switch under the cursor; F1
// draws its help picture.
#include "console/screen.h"
#include "core/dimvars.h"
#include "form/form_table.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

void show_switch(int slot) {
  const FormField& field = *form_field_of(Held::ints, slot);
  print_at(dim_var_set.ints[slot] != 0 ? "on " : "off", colour_value, draw_plain,
           field.value_column, field.row);
}

// Toggles by meaning: any non-zero value is on and becomes 0, zero becomes 1.
// TOL and LIM exclude each other: switching one on switches the other off.
void toggle_switch(int slot) {
  int16_t* ints = dim_var_set.ints;
  ints[slot] = ints[slot] != 0 ? 0 : 1;
  show_switch(slot);
  if (ints[slot] == 0) return;
  if (slot == SLOT_TOL && ints[SLOT_LIM] != 0) {
    ints[SLOT_LIM] = 0;
    show_switch(SLOT_LIM);
  } else if (slot == SLOT_LIM && ints[SLOT_TOL] != 0) {
    ints[SLOT_TOL] = 0;
    show_switch(SLOT_TOL);
  }
}

void toggle(const FormField& field) {
  toggle_switch(field.slot);
  cursor_state.button = 0;
}

}  // namespace

void on_off_panel() {
  const FormField* field = form_field_on_row(Box::on_off, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel({*field}, toggle);
}
