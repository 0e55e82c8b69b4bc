// The script language of the headless backend: a script text turned into the
// list of its lines, checked as a whole before anything is played.
//
// Usage:
//   std::vector<ScriptLine> lines;
//   std::string error;
//   if (!parse_script(text, lines, error)) report(error);  // "line 7: ..."
//
// One command a line; blank lines and lines starting with # are skipped:
//   key NAME...      keys one after another, each released when the system
//                    has settled (names: Esc Space Enter Tab Backspace Up Down
//                    Left Right Home End PgUp PgDn F1..F10 Ctrl+A..Ctrl+Z
//                    Ctrl+Break Ctrl+Esc, 0xHHHH for a raw key code, or one
//                    character that a key types)
//   burst NAME...    the keys all at once
//   type TEXT        each character of TEXT (after one blank) as a key
//   move X Y         the pointer to screen pixel X, Y
//   click left|right a button press at the pointer
//   wait SECONDS     the virtual clock moves on
//   shot|text|raw|state FILE          a dump now
//   at-pause shot|text|raw|state FILE a dump at the next timed pause
// Names and commands but the key names are case-sensitive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ScriptStep { Key, Burst, Move, Click, Wait, Dump, AtPause };
enum class ScriptDump { Shot, Text, Raw, State };

// A key as the keyboard would hand it over: its code in the keyboard BIOS
// form, the make code the keyboard filter sees and whether Ctrl is held.
struct ScriptKey {
  uint16_t code;
  uint8_t scan;
  bool ctrl;
  bool operator==(const ScriptKey&) const = default;
};

struct ScriptLine {
  ScriptStep step;
  int line;                     // its number in the script, from 1
  std::vector<ScriptKey> keys;  // Key, Burst
  int x = 0, y = 0;             // Move; Click: x is the button (0 left, 1 right)
  double seconds = 0;           // Wait
  ScriptDump dump = ScriptDump::Shot;
  std::string path;  // Dump, AtPause
};

// Reads a whole script text (lines end with LF, a CR before it is dropped).
// On the first fault lines holds what came before it and error says
// "line N: " and why.
bool parse_script(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);
