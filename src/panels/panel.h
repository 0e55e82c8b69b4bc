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
// and a help picture or help text cleared away (help_state 2 back to 0).
void panel_leave(const char* bar, int bar_column, int row);

// One field as a panel shows it.
struct PanelField {
  int row;
  int first_column, last_column;  // the columns the cursor may stand in
  const char* bar;                // the highlight bar, drawn by XOR
  int bar_column;
  const char* help_line;  // printed at (5, 3) in colour 3
  const char* picture;    // the help picture drawn on F1
};

// The usual panel over one field: the bar and the help line; then polling,
// with the help picture on F1, until the cursor leaves the field or the
// user asks for the action, which runs once (act(row)) and ends the call;
// then the field is left.
void run_field_panel(const PanelField& field, void (*act)(int row));
