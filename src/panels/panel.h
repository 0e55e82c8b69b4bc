// What every panel does alike: reading a key through the navigation, telling
// whether the user asked it to act, and leaving its field.
#pragma once

struct FormField;

// The low byte of what navigate_key returns for the waiting key, or -1 when
// no key waits. A key that moves the cursor makes the panel's next pass
// leave.
int panel_key();

// True when the user asked the panel to act on its field: the left mouse
// button, or the space bar.
bool panel_act_requested(int key);

// True while the cursor stands on the field: on its row, within the columns
// of its box.
bool panel_cursor_on(const FormField& field);

// Highlights the field: its box's bar drawn by XOR over its label.
void panel_highlight(const FormField& field);

// Leaving a field: the highlight bar drawn again (removing it), button 0,
// and a help picture or help text cleared away (HELP_SHOWN back to
// HELP_NONE).
void panel_leave(const FormField& field);

// One field as a panel shows it: its line of the form table, with the help
// lines (a single line on the help line, several from the help area's first
// row) and the help picture drawn on F1, and what the panel adds.
struct PanelField {
  const FormField& field;
  // What F1 shows instead of the picture, when set.
  void (*graphic_help)() = nullptr;
  // Drawn after the help lines, when set.
  void (*more_help)() = nullptr;
};

// The usual panel over one field: the bar and the help lines; then polling,
// with the graphic help on F1, until the cursor leaves the field or the user
// asks for the action, which runs once (act(field)) and ends the call; then
// the field is left. Help lines of several lines never outlive the field:
// they are cleared when it is left, unless a help picture has taken their
// place.
void run_field_panel(const PanelField& panel, void (*act)(const FormField& field));

// The entry of a system number (SYS UNITS, SYS ANGLE), 1 to 5, typed over
// the number, which show_system shows again with the system's name. True
// when the number changed.
bool enter_system_number(const FormField& field, void (*show_system)());
// The entry of a precision, 0 to 8, shown again in the form's format over
// as many cells as the old value took. True when it changed.
bool enter_precision(const FormField& field);

// The precision example: the value that show_value prints at (column, row)
// at each precision 0 to 8 (written to the integer slot precision_slot,
// which is put back afterwards), labelled "(0)" to "(8)" in two columns
// under the title on the help area's last row. Takes the help area
// (HELP_SHOWN).
void show_precision_examples(const char* title, int precision_slot,
                             void (*show_value)(int column, int row));
