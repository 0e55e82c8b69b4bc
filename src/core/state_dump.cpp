#include "core/state_dump.h"

#include <cstdio>
#include <cstring>

#include "console/platform/dumps.h"
#include "core/dimvars.h"

std::string state_dump_text() {
  // Each text buffer is read up to its NUL, or whole when it has none.
  char texts[5][sizeof dim_var_set.texts[0] + 1];
  const char* text_pointers[5];
  for (int i = 0; i < 5; ++i) {
    std::memcpy(texts[i], dim_var_set.texts[i], sizeof dim_var_set.texts[i]);
    texts[i][sizeof dim_var_set.texts[i]] = '\0';
    text_pointers[i] = texts[i];
  }
  std::string out = state_lines(dim_var_set.ints, dim_var_set.reals, text_pointers, 5);
  char line[96];
  std::snprintf(line, sizeof line, "button=%d\ncolumn=%d\nrow=%d\nhelp_state=%d\n",
                cursor_state.button, cursor_state.column, cursor_state.row,
                cursor_state.help_state);
  out += line;
  return out;
}
