/*
 * Formats the variable set and the cursor record as name=value lines. state_dump_text builds on
 * set_state_lines, which makes terminated copies of the set's texts and passes them with the
 * numbers to state_lines, where the lines of the set are made. state_lines takes its integer and
 * real counts from the declaration of DimVarSet, so the arrays given to it must be at least that
 * long; only the number of texts is the caller's choice.
 */
#include "core/state_dump.h"

#include <cstdio>
#include <cstring>

#include "console/platform/codepage.h"
#include "core/dimvars.h"

namespace {

// The shape of the variable set.
constexpr int INT_COUNT = sizeof DimVarSet::ints / sizeof DimVarSet::ints[0];
constexpr int REAL_COUNT = sizeof DimVarSet::reals / sizeof DimVarSet::reals[0];
constexpr int TEXT_COUNT = sizeof DimVarSet::texts / sizeof DimVarSet::texts[0];

// A text between double quotes, code page 437 as UTF-8, with \" \\ and \n.
void append_text(std::string& out, const char* text) {
  out += '"';
  // The bytes are read as unsigned because they index the code page table; a plain char above 127
  // could be negative.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += static_cast<char>(*p);
    } else if (*p == '\n') {
      out += "\\n";
    } else {
      out += cp437_to_utf8[*p];
    }
  }
  out += '"';
}

}  // namespace

std::string state_lines(const int16_t* ints, const double* reals, const char* const* texts,
                        int text_count) {
  std::string out;
  char line[64];
  for (int i = 0; i < INT_COUNT; ++i) {
    std::snprintf(line, sizeof line, "ints[%d]=%d\n", i, ints[i]);
    out += line;
  }
  for (int i = 0; i < REAL_COUNT; ++i) {
    // Seventeen significant digits are enough to recover the same double: 0.1 is shown as
    // 0.10000000000000001.
    std::snprintf(line, sizeof line, "reals[%d]=%.17g\n", i, reals[i]);
    out += line;
  }
  for (int i = 0; i < text_count; ++i) {
    std::snprintf(line, sizeof line, "texts[%d]=", i);
    out += line;
    // The text is appended straight to out, so its length is not bound by the 64 bytes of line.
    append_text(out, texts[i]);
    out += '\n';
  }
  return out;
}

std::string set_state_lines(int text_count) {
  // Each text buffer is read up to its NUL, or whole when it has none.
  char texts[TEXT_COUNT][sizeof dim_var_set.texts[0] + 1];
  const char* text_pointers[TEXT_COUNT];
  for (int i = 0; i < TEXT_COUNT; ++i) {
    std::memcpy(texts[i], dim_var_set.texts[i], sizeof dim_var_set.texts[i]);
    // This NUL stops append_text when the set's buffer is full and has none of its own.
    texts[i][sizeof dim_var_set.texts[i]] = '\0';
    text_pointers[i] = texts[i];
  }
  return state_lines(dim_var_set.ints, dim_var_set.reals, text_pointers,
                     text_count < TEXT_COUNT ? text_count : TEXT_COUNT);
}

std::string state_dump_text() {
  std::string out = set_state_lines(TEXT_COUNT);
  char line[96];
  std::snprintf(line, sizeof line, "button=%d\ncolumn=%d\nrow=%d\nhelp_state=%d\n",
                cursor_state.button, cursor_state.column, cursor_state.row,
                cursor_state.help_state);
  out += line;
  return out;
}
