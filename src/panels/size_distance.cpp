// The Size/Distance panel: the twelve lengths ASZ to TM. Space or a left
// click opens the distance entry over the value; a value outside the field's
// range is refused and the old one comes back. F1 draws the help picture.
#include <cmath>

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

constexpr int first_row = 8;  // ASZ
constexpr int field_count = 12;
constexpr int first_column = 12;
constexpr int last_column = 38;
constexpr int bar_column = 13;
constexpr int value_column = 20;
constexpr int value_width = 19;

const char* const highlight_bar = "▐███▌"_cp437;

// What each field accepts, as its help line states it.
enum RangeRule { at_least_zero, above_zero, any_sign };

struct Field {
  const char* help_line;
  RangeRule rule;
};

constexpr Field fields[field_count] = {
    {"dim∙ASZ  0.1800       Arrow SiZe                     >= 0.0   "_cp437, at_least_zero},
    {"dim∙TSZ  0.0000       Tick SiZe                      >= 0.0   "_cp437, at_least_zero},
    {"dim∙TXT  0.1800       TeXT height                    >  0.0   "_cp437, above_zero},
    {"dim∙CEN  0.0900       CENter mark size               - 0 +    "_cp437, any_sign},
    {"dim∙EXO  0.0625       EXtension line Offset          >= 0.0   "_cp437, at_least_zero},
    {"dim∙EXE  0.1800       EXtension line Extension       >= 0.0   "_cp437, at_least_zero},
    {"dim∙DLE  0.0000       Dimension Line Extension       >= 0.0   "_cp437, at_least_zero},
    {"dim∙DLI  0.3800       Dimension Line Increment       >= 0.0   "_cp437, at_least_zero},
    {"dim∙RND  0.0000       RouNDing value                 >= 0.0   "_cp437, at_least_zero},
    {"dim∙TVP  0.0000       Text Vertical Placement offset - 0 +    "_cp437, any_sign},
    {"dim∙TP   0.0000       Tolerance Plus                 - 0 +    "_cp437, any_sign},
    {"dim∙TM   0.0000       Tolerance Minus                - 0 +    "_cp437, any_sign},
};

constexpr bool every_line_is(int width) {
  for (const Field& f : fields)
    if (text_length(f.help_line) != width) return false;
  return true;
}
static_assert(every_line_is(62), "help lines fill the help row to 62 characters");

const char* picture_of(int field) { return field == SLOT_ASZ ? "asz.plt" : "ad.plt"; }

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
void enter_value(int field, int row) {
  double* value = &dim_var_set.reals[field];
  const double old = *value;
  *value = enter_distance(*value, value_column, row, value_width);
  // Without a notation for SYS UNITS nothing was printed over the entry's
  // bar; the cell is left blank as the form shows such a value.
  if (format_distance(*value, value_width) == nullptr)
    print_at(pad_text("", value_width), colour_value, draw_plain, value_column, row);
  if (unchanged(*value, old)) return;
  if (!in_range(*value, fields[field].rule)) {
    *value = old;
    show_distance(old, value_column, row, value_width);
    show_status(Status::range);
  }
}

void enter_at(int row) { enter_value(row - first_row, row); }
}  // namespace

void size_distance_panel() {
  const int row = cursor_state.row;
  const int field = row - first_row;
  if (field < 0 || field >= field_count) return;
  run_field_panel({row, first_column, last_column, highlight_bar, bar_column,
                   &fields[field].help_line, 1, picture_of(field)},
                  enter_at);
}
