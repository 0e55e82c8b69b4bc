// Mouse reports of the SGR form.
#include <cstdlib>

#include "console/platform/terminal/terminal_input.h"

// Parses three numbers and a final letter strictly; report is written only after every check, so a
// false return leaves it unchanged.
bool parse_sgr_mouse(const char* text, SgrMouse& report) {
  long numbers[3];
  const char* p = text;
  for (int i = 0; i < 3; ++i) {
    // strtol alone would also accept leading blanks or a sign.
    if (*p < '0' || *p > '9') return false;
    char* end;
    numbers[i] = std::strtol(p, &end, 10);
    p = end;
    if (i < 2 && *p++ != ';') return false;
  }
  if ((*p != 'M' && *p != 'm') || p[1] != '\0') return false;
  if (numbers[1] < 1 || numbers[2] < 1 || numbers[1] > 10000 || numbers[2] > 10000) return false;
  const long b = numbers[0];
  // 35 is 32 + 3: a motion with no button.
  report.button = static_cast<int>(b & 3);
  report.motion = (b & 32) != 0;
  report.wheel = (b & 64) != 0;
  report.release = *p == 'm';
  report.column = static_cast<int>(numbers[1] - 1);
  report.row = static_cast<int>(numbers[2] - 1);
  return true;
}
