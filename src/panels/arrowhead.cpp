// The Arrowhead Name panel: the arrow block names BLK, BLK1 and BLK2, each
// checked against the block list of the drawing in blk.dat, which can be
// paged through when a name is missing. Also the text entry with checks
// that the Text Extension panel uses for its suffixes.
#include "panels/arrowhead.h"

#include <cstdio>
#include <cstring>

#include "console/input.h"
#include "console/platform/mouse.h"
#include "console/screen.h"
#include "console/status.h"
#include "console/text.h"
#include "core/block_list.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "entry/typed.h"
#include "form/form.h"
#include "form/form_table.h"
#include "panels/panel.h"
#include "panels/panels.h"

namespace {

// The two entry modes, chosen by the row of the field: the rows of the
// Arrowhead Name box take block names, the others text suffixes.
constexpr int block_name_first_row = form_box(Box::arrowhead_name).first_row;
constexpr int block_name_width = form_field(FIELD_BLK).width;
constexpr int text_width = form_field(FIELD_POST).width;

constexpr const char* missing_name_message = "BLOCK NAME DOES NOT EXIST IN CURRENT DRAWING";
constexpr const char* list_question = "LIST ALL BLOCK NAMES IN CURRENT DRAWING? Y/N";

// Waits until a key that navigate_key answers with something other than 0,
// or a mouse button, arrives; returns the key's low byte, or 0 for a button.
int wait_for_answer() {
  cursor_state.button = 0;
  int key = 0;
  while (key == 0 && cursor_state.button == 0)
    if (key_ready() != 0) key = key_char(navigate_key());
  return key;
}

}  // namespace

char* find_block_name(char* text) {
  flush_keys();
  // Keys typed while the list is searched are dropped.
  if (!block_list_holds(text, flush_keys)) text[0] = '\0';
  return text;
}

void list_block_names() {
  flush_keys();
  call_mouse_driver(MOUSE_HIDE_POINTER);
  BlockList list;
  open_block_list(&list);
  // The words on the rows of the help area above its last, where
  // "[*MORE*]" asks for the next page.
  int line = help_area_first_row;
  clear_help_area();
  for (;;) {
    if (!next_block_word(&list)) {
      print_at("[*NO MORE BLOCKS*]", colour_label, draw_plain, help_text_column, line);
      wait_for_answer();
      break;
    }
    flush_keys();
    print_at(list.word, colour_value, draw_plain, help_text_column, line);
    if (++line == help_area_last_row) {
      print_at("[*MORE*]", colour_label, draw_plain, help_text_column, help_area_last_row);
      if (wait_for_answer() == CHAR_ESC) break;
      clear_help_area();
      line = help_area_first_row;
    }
  }
  close_block_list(&list);
  cursor_state.button = 0;
  call_mouse_driver(MOUSE_SHOW_POINTER);
}

char* enter_name(char* text, int column, int row) {
  const bool block_name = row >= block_name_first_row;
  const int width = block_name ? block_name_width : text_width;
  char old[sizeof dim_var_set.texts[0]];
  std::snprintf(old, sizeof old, "%s", text);

  for (;;) {
    std::snprintf(text, sizeof old, "%s", edit_field(width, column, row));
    const NameVerdict verdict =
        check_typed_name(text, block_name ? NameMode::block_name : NameMode::text);
    if (verdict == NameVerdict::taken) break;
    if (verdict == NameVerdict::refused_character) {
      show_status(Status::syntax);
      pause_seconds(1);
      continue;
    }
    if (verdict == NameVerdict::to_look_up) {
      if (find_block_name(text)[0] != '\0') break;
      show_status(Status::error);
      clear_help_area();
      print_at(missing_name_message, colour_label, draw_plain, help_text_column, help_line_row);
      print_at(list_question, colour_value, draw_plain, help_text_column, help_line_row + 1);
      const int answer = key_char(navigate_key());
      if (answer == 'Y' || answer == 'y') list_block_names();
      clear_help_area();
      continue;
    }
    // Nothing typed: the old value stays.
    std::memcpy(text, old, sizeof old);
    show_status(Status::error);
    break;
  }

  if (block_name) upper_case_name(text);
  print_at(pad_text(text, width), colour_value, draw_plain, column, row);
  return text;
}

namespace {

void enter_block_name(const FormField& field) {
  enter_name(dim_var_set.texts[field.slot], field.value_column, field.row);
}

}  // namespace

void arrowhead_panel() {
  const FormField* field = form_field_on_row(Box::arrowhead_name, cursor_state.row);
  if (field == nullptr) return;
  run_field_panel({*field}, enter_block_name);
}
