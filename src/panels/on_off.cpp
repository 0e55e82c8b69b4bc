// The On/Off panel: the fourteen switches SE1 to SAH in the leftmost box of
// the form. Space or a left click toggles the switch under the cursor; F1
// draws its help picture.
#include "console/cp437.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr int first_row = 8;  // SE1
constexpr int field_count = 14;
constexpr int value_column = 8;
constexpr int bar_column = 2;
constexpr int last_column = 11;

const char* const highlight_bar = "████▌"_cp437;

// One line per switch: label, the default it ships with, what it does.
constexpr const char* help_lines[field_count] = {
    "dim∙SE1    off        Suppress Extension line 1               "_cp437,
    "dim∙SE2    off        Suppress Extension line 2               "_cp437,
    "dim∙TIH    on         Text Inside extensions is Horizontal    "_cp437,
    "dim∙TOH    on         Text Outside extensions is Horizontal   "_cp437,
    "dim∙TAD    off        place Text Above the Dimension line     "_cp437,
    "dim∙TOL    off        generate dimension TOLerances           "_cp437,
    "dim∙LIM    off        generate dimension LIMits               "_cp437,
    "dim∙ALT    off        ALTernate units selected                "_cp437,
    "dim∙ASO    off        create ASsOciative dimensions           "_cp437,
    "dim∙SHO    off        SHOw and update dimension while dragging"_cp437,
    "dim∙TOFL   off        if Text is Outside, Force a Line inside "_cp437,
    "dim∙TIX    off        place Text Inside eXtensions            "_cp437,
    "dim∙SOXD   off        Suppress Outside eXtension Dimension    "_cp437,
    "dim∙SAH    off        Separate Arrow Head blocks              "_cp437,
};

static_assert(all_text_lengths_are(help_lines, 62),
              "help lines fill the help row to 62 characters");

const char* picture_of(int field) { return field <= SLOT_SE2 ? "se1se2.plt" : "ad.plt"; }

void show_switch(int field) {
  print_at(dim_var_set.ints[field] != 0 ? "on " : "off", colour_value, draw_plain, value_column,
           first_row + field);
}

// Toggles by meaning: any non-zero value is on and becomes 0, zero becomes 1.
// TOL and LIM exclude each other: switching one on switches the other off.
void toggle_switch(int field) {
  int16_t* ints = dim_var_set.ints;
  ints[field] = ints[field] != 0 ? 0 : 1;
  show_switch(field);
  if (ints[field] == 0) return;
  if (field == SLOT_TOL && ints[SLOT_LIM] != 0) {
    ints[SLOT_LIM] = 0;
    show_switch(SLOT_LIM);
  } else if (field == SLOT_LIM && ints[SLOT_TOL] != 0) {
    ints[SLOT_TOL] = 0;
    show_switch(SLOT_TOL);
  }
}

void toggle_at(int row) {
  toggle_switch(row - first_row);
  cursor_state.button = 0;
}

}  // namespace

void on_off_panel() {
  const int row = cursor_state.row;
  const int field = row - first_row;
  if (field < 0 || field >= field_count) return;
  run_field_panel(
      {row, 0, last_column, highlight_bar, bar_column, &help_lines[field], 1, picture_of(field)},
      toggle_at);
}
