// Status words at (2, 23), with the bell, and timed pauses.
#pragma once

// The words of the status cell: four reports on what was typed, eight cells
// each, and the two mode words of the line editor.
enum class Status {
  error = 1,  // " *ERROR*", with the bell
  syntax,     // "*SYNTAX*", with the bell
  range,      // " *RANGE*", with the bell
  clear,      // " *CLEAR*", without it
  edit,       // " *EDIT*  ", nine cells: a line is being edited
  select,     // "*SELECT*": the user selects fields (the frame's own word)
};

// The status cell, where the frame shows "*SELECT*".
constexpr int status_column = 2;
constexpr int status_row = 23;

constexpr const char* status_word(Status status) {
  switch (status) {
    case Status::syntax:
      return "*SYNTAX*";
    case Status::range:
      return " *RANGE*";
    case Status::clear:
      return " *CLEAR*";
    case Status::edit:
      return " *EDIT*  ";
    case Status::select:
      return "*SELECT*";
    case Status::error:
      break;
  }
  return " *ERROR*";
}

// Shows the word at the status cell, keeping the text cursor: a report in
// the value colour (with the bell but for " *CLEAR*"), a mode word in the
// label colour.
void show_status(Status status);
void pause_seconds(int seconds);
