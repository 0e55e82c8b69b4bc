// What every panel does alike: reading a key through the navigation, telling
// whether the user asked it to act, and leaving its field.
#pragma once

// The low byte of what navigate_key returns for the waiting key, or -1 when
// no key waits. A key that moves the cursor makes the panel's next pass
// leave.
int panel_key();

// True when the user asked the panel to act on its field: the left mouse
// button, or the space bar.
bool panel_act_requested(int key);

// True while the cursor stands on the field: on the row, within the columns.
bool panel_cursor_on(int row, int first_column, int last_column);

// Leaving a field: the highlight bar drawn again (removing it), button 0,
// and a help picture or help text cleared away (HELP_SHOWN back to HELP_NONE).
void panel_leave(const char* bar, int bar_column, int row);

// One field as a panel shows it.
struct PanelField {
  int row;
  int first_column, last_column;  // the columns the cursor may stand in
  const char* bar;                // the highlight bar, drawn by XOR
  int bar_column;
  // The help lines in the label colour from column 5: a single line stands
  // on row 3, several on rows 1 onwards.
  const char* const* help;
  int help_lines;
  const char* picture;  // the help picture drawn on F1
  // What F1 shows instead of the picture, when set.
  void (*graphic_help)() = nullptr;
  // Drawn after the help lines, when set.
  void (*more_help)() = nullptr;
  // The help lines never outlive the field: they are cleared when it is left,
  // unless a help picture has taken their place.
  bool clear_help_on_leave = false;
};

// The usual panel over one field: the bar and the help lines; then polling,
// with the graphic help on F1, until the cursor leaves the field or the user
// asks for the action, which runs once (act(row)) and ends the call; then
// the field is left.
void run_field_panel(const PanelField& field, void (*act)(int row));

// The precision example: the value that show_value prints at (column, row)
// at each precision 0 to 8 (written to the integer slot precision_slot,
// which is put back afterwards), labelled "(0)" to "(8)" in two columns
// under the title on row 6. Takes the help area (HELP_SHOWN).
void show_precision_examples(const char* title, int precision_slot,
                             void (*show_value)(int column, int row));
