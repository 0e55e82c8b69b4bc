// The state dump's text: the variable set and the cursor record as the
// name=value lines the platform's state dump writes.
#pragma once

#include <string>

// The lines of dim_var_set (integers, reals, the five texts) and then
// button, column, row and help_state of cursor_state.
std::string state_dump_text();
