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
#include "form/values.h"
#include "linear/format.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr int field_row = 8;
constexpr int last_row = 11;  // the box ends above the Option heading
constexpr int first_column = 68;
constexpr int bar_column = 69;
constexpr int value_column = 75;
constexpr int value_width = 2;

const char* const highlight_bar = "▐███▌"_cp437;

constexpr const char* help_line =
    "dim∙ZIN     0   Zeroes INsert or suppress    (0..15)       "_cp437;

static_assert(text_length(help_line) == 59, "the help line is blank-filled to 59 characters");

struct ExplanationLine {
  int colour;
  const char* text;
};

// What the code means, on rows 1 to 6.
constexpr ExplanationLine explanation[6] = {
    {colour_label, "dim∙ZIN  0,1,2,3 are used in ARCHITECTURAL modes"_cp437},
    {colour_label, "         if value is > 3 then the remainder of ZIN/4 is used"},
    {colour_label, "dim∙ZIN  (0..3),(4..7),(8..11),(12..15) are used for"_cp437},
    {colour_label, "         DECIMAL and ENGINEERING modes"},
    {colour_value, "dim∙dat  Displays Size∙Distance dimvars & STYLE HT as"_cp437},
    {colour_value, "         DIMENSIONING TEXT appears on a real drawing."},
};

bool cursor_in_box() { return cursor_state.row <= last_row && cursor_state.column >= first_column; }

// Every text that ZIN shapes: the size values, the three factors in decimal
// notation, STYLE HT and the samples.
void redraw_distances() {
  show_size_values();
  for (int i = 0; i < 3; ++i)
    print_at(format_decimal(dim_var_set.reals[SLOT_SCALE + i], 19), colour_value, draw_plain, 20,
             21 + i);
  show_distance(dim_var_set.reals[SLOT_STYLE_HT], 52, 11, 16);
  show_zero_samples();
}

void enter_zin() {
  int16_t& zin = dim_var_set.ints[SLOT_ZIN];
  const int old = zin;
  zin =
      static_cast<int16_t>(enter_integer(old, value_column, field_row, value_width, range(0, 15)));
  if (zin > 15 || zin < 0) {
    // The entry was refused and kept a code from a file that lies outside
    // 0 to 15: the code becomes 0. A code of more than two cells, printed
    // back by the entry, ran over the rest of the row; the frame's own cells
    // are put back there.
    zin = 0;
    print_at(" 0", colour_label, draw_plain, value_column, field_row);
    print_at(form_lines[field_row] + value_column + value_width, colour_label, draw_plain,
             value_column + value_width, field_row);
    show_status(Status::range);
  }
  if (zin != old) redraw_distances();
}

void show_explanation() {
  cursor_state.help_state = HELP_SHOWN;
  clear_help_area();
  for (int i = 0; i < 6; ++i)
    print_at(explanation[i].text, explanation[i].colour, draw_plain, 5, 1 + i);
}

}  // namespace

void zeroes_panel() {
  print_at(highlight_bar, colour_label, draw_xor, bar_column, field_row);
  print_at(help_line, colour_label, draw_plain, 5, 3);

  while (cursor_in_box()) {
    const int key = panel_key();
    if (panel_act_requested(key)) {
      enter_zin();
      break;
    }
    if (cursor_state.help_state == HELP_ASKED) show_explanation();
  }
  panel_leave(highlight_bar, bar_column, field_row);
}
