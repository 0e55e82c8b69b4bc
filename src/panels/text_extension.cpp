// The Text Extension panel: the suffixes POST and APOST of dimension text
// and of alternate-unit text. Space or a left click opens the text entry
// over the value; F1 draws the help picture.
#include "core/dimvars.h"
#include "form/form_table.h"
#include "panels/arrowhead.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

void enter_suffix(const FormField& field) {
  enter_name(dim_var_set.texts[field.slot], field.value_column, field.row);
}

}  // namespace

void text_extension_panel() {
  const FormField* field = form_field_on_row(Box::text_extension, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel({*field}, enter_suffix);
}
