// The state dump's text: the variable set and the cursor record as the
// name=value lines the platform's state dump writes.
#pragma once

#include <cstdint>
#include <string>

#include "core/dimvars.h"

// The name=value lines of the state dump for the integers, the reals and the
// first text_count texts of a variable set (code page 437, shown quoted as
// UTF-8): ints[0]=..., reals[0]=... (%.17g), texts[0]="...".
std::string state_lines(const int16_t* ints, const double* reals, const char* const* texts,
                        int text_count);

// The lines of dim_var_set: the integers, the reals and its first
// text_count texts (each read up to its NUL, or whole when it has none).
std::string set_state_lines(int text_count);

// The lines of dim_var_set (integers, reals, the five texts) and then
// button, column, row and help_state of cursor_state.
std::string state_dump_text();
