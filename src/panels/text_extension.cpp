// The Text Extension panel: the suffixes POST and APOST of dimension text
// and of alternate-unit text. Space or a left click opens the text entry
// over the value; F1 draws the help picture.
#include "console/cp437.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "panels/arrowhead.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

constexpr int first_row = 18;  // POST
constexpr int field_count = 2;
constexpr int first_column = 39;
constexpr int last_column = 77;
constexpr int bar_column = 40;
constexpr int value_column = 47;

const char* const highlight_bar = "▐█████▌"_cp437;

constexpr const char* help_lines[field_count] = {
    "dim∙POST    .         default suffix for dimension text        "_cp437,
    "dim∙APOST   .         default suffix for Alternate text        "_cp437,
};

static_assert(all_text_lengths_are(help_lines, 63),
              "help lines fill the help row to 63 characters");

void enter_at(int row) {
  enter_name(dim_var_set.texts[SLOT_POST + row - first_row], value_column, row);
}

}  // namespace

void text_extension_panel() {
  const int row = cursor_state.row;
  const int field = row - first_row;
  if (field < 0 || field >= field_count) return;
  run_field_panel({row, first_column, last_column, highlight_bar, bar_column, &help_lines[field], 1,
                   "post.plt"},
                  enter_at);
}
