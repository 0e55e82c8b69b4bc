// The Zeroes panel: ZIN, the zero-suppression code of linear dimension text,
// in the Zeroes box. Space or a left click opens the entry over the value; a
// new code redraws every distance of the form and the two samples below the
// value. F1 explains the code in the help area.
#include "console/cp437.h"
#include "console/screen.h"
#include "console/status.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "form/form.h"
#include "form/form_table.h"
#include "form/values.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr const FormField& zin_field = form_field(FIELD_ZIN);
constexpr int zin_range = integer_range(SLOT_ZIN);

struct ExplanationLine {
  int colour;
  const char* text;
};

// What the code means, on the rows of the help area.
constexpr ExplanationLine explanation[help_area_last_row - help_area_first_row + 1] = {
    {colour_label, "dim∙ZIN  0,1,2,3 are used in ARCHITECTURAL modes"_cp437},
    {colour_label, "         if value is > 3 then the remainder of ZIN/4 is used"},
    {colour_label, "dim∙ZIN  (0..3),(4..7),(8..11),(12..15) are used for"_cp437},
    {colour_label, "         DECIMAL and ENGINEERING modes"},
    {colour_value, "dim∙dat  Displays Size∙Distance dimvars & STYLE HT as"_cp437},
    {colour_value, "         DIMENSIONING TEXT appears on a real drawing."},
};

bool cursor_in_box() { return box_holds(Box::zeroes, cursor_state.column, cursor_state.row); }

// Every text that ZIN shapes: the size values, the three factors in decimal
// notation, STYLE HT and the samples.
void redraw_distances() {
  show_size_values();
  show_factors();
  show_distance_of(form_field(FIELD_STYLE_HT));
  show_zero_samples();
}

void enter_zin() {
  const FormField& field = zin_field;
  int16_t& zin = dim_var_set.ints[field.slot];
  const int old = zin;
  zin = static_cast<int16_t>(
      enter_integer(old, field.value_column, field.row, field.width, zin_range));
  if (zin > range_maximum(zin_range) || zin < range_minimum(zin_range)) {
    // The entry was refused and kept a code from a file that lies outside
    // 0 to 15: the code becomes 0. A code of more than two cells, printed
    // back by the entry, ran over the rest of the row; the frame's own cells
    // are put back there.
    zin = 0;
    print_at(" 0", colour_label, draw_plain, field.value_column, field.row);
    const int after = field.value_column + field.width;
    print_at(form_lines[field.row] + after, colour_label, draw_plain, after, field.row);
    show_status(Status::range);
  }
  if (zin != old) redraw_distances();
}

void show_explanation() {
  cursor_state.help_state = HELP_SHOWN;
  clear_help_area();
  int row = help_area_first_row;
  for (const ExplanationLine& line : explanation)
    print_at(line.text, line.colour, draw_plain, help_text_column, row++);
}

}  // namespace

void zeroes_panel() {
  panel_highlight(zin_field);
  print_at(zin_field.help[0], colour_label, draw_plain, help_text_column, help_line_row);

  while (cursor_in_box()) {
    const int key = panel_key();
    if (panel_act_requested(key)) {
      enter_zin();
      break;
    }
    if (cursor_state.help_state == HELP_ASKED) show_explanation();
  }
  panel_leave(zin_field);
}
