// Status words at (2, 23), with the bell, and timed pauses.
#pragma once

// The status words, eight cells each.
enum class Status {
  error = 1,  // " *ERROR*", with the bell
  syntax,     // "*SYNTAX*", with the bell
  range,      // " *RANGE*", with the bell
  clear,      // " *CLEAR*", without it
};

// Shows the word at (2, 23) in the value colour, keeping the text cursor.
void show_status(Status status);
void pause_seconds(int seconds);
