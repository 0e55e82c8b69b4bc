// The Scalars panel: the factors SCALE, LFAC and ALTF. Space or a left click
// opens the entry over the value; every factor must be greater than 0. After
// each entry the whole form is redrawn, which shows the factor in decimal
// notation. F1 draws the help picture.
#include "console/cp437.h"
#include "console/screen.h"
#include "console/status.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "form/values.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr int first_row = 21;  // SCALE
constexpr int field_count = 3;
constexpr int first_column = 12;
constexpr int last_column = 38;
constexpr int bar_column = 13;
constexpr int value_column = 20;
constexpr int value_width = 19;

const char* const highlight_bar = "▐█████▌"_cp437;

struct Field {
  const char* help_line;
  const char* picture;
};

constexpr Field fields[field_count] = {
    {"dim∙SCALE 1.0000      overall SCALE factor           >  0.0   "_cp437, "scale.plt"},
    {"dim∙LFAC  1.0000      Linear unit scale FACtor       >  0.0   "_cp437, "ad.plt"},
    {"dim∙ALTF  25.4000     ALTernate unit scale Factor    >  0.0   "_cp437, "ad.plt"},
};

constexpr bool every_line_is(int width) {
  for (const Field& f : fields)
    if (text_length(f.help_line) != width) return false;
  return true;
}
static_assert(every_line_is(62), "help lines fill the help row to 62 characters");

// Opens the entry over the factor. The test runs on every entry, so a factor
// of 0 or below (or NaN) from a file is refused until a positive one is typed.
void enter_factor(int field, int row) {
  double* value = &dim_var_set.reals[SLOT_SCALE + field];
  const double old = *value;
  *value = enter_distance(*value, value_column, row, value_width);
  if (!(*value > 0.0)) {
    *value = old;
    show_distance(old, value_column, row, value_width);
    show_status(Status::range);
  }
  show_all_values();
}

void enter_at(int row) { enter_factor(row - first_row, row); }
}  // namespace

void scalars_panel() {
  const int row = cursor_state.row;
  const int field = row - first_row;
  if (field < 0 || field >= field_count) return;
  run_field_panel({row, first_column, last_column, highlight_bar, bar_column,
                   &fields[field].help_line, 1, fields[field].picture},
                  enter_at);
}
