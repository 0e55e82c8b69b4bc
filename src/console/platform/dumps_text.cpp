// The text dump (the cell reading of the whole screen) and the state dump.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/platform/cells.h"
#include "console/platform/codepage.h"
#include "console/platform/dumps.h"
#include "console/platform/platform.h"

namespace {

bool write_file(const char* path, const std::string& text, std::string& error) {
  FILE* f = std::fopen(path, "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered bytes may reach the disk only in fclose, so a full disk can show first here; the
  // stream is closed even after a short write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) error = std::string(path) + ": " + std::strerror(errno);
  return ok;
}

const char hex_digits[] = "0123456789ABCDEF";

// Keeps a text on one output line: quotes and backslashes are escaped and a newline becomes \n.
// The unsigned pointer makes bytes from 128 up index the table as 128 to 255 instead of as
// negative numbers.
void append_text(std::string& out, const char* text) {
  out += '"';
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

bool write_screen_text(const char* path, std::string& error) {
  CellReading cells[SCREEN_ROWS][SCREEN_COLUMNS];
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      cells[row][column] = read_cell(column, row);
  std::string out;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    // A negative code is no index into the table; such a cell shows as ¤.
    for (const CellReading& c : cells[row]) out += c.code < 0 ? "¤" : cp437_to_utf8[c.code];
    out += '\n';
  }
  // One hexadecimal digit per cell, so both colours must lie in 0 to 15: first a block of
  // glyph_colour, then one of other_colour.
  for (int block = 0; block < 2; ++block) {
    out += '\n';
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      for (const CellReading& c : cells[row])
        out += hex_digits[block == 0 ? c.glyph_colour : c.other_colour];
      out += '\n';
    }
  }
  return write_file(path, out, error);
}

// ints must hold 21 values, reals 17 and texts text_count. Seventeen significant digits let a
// double be read back exactly.
std::string state_lines(const int16_t* ints, const double* reals, const char* const* texts,
                        int text_count) {
  std::string out;
  char line[64];
  for (int i = 0; i < 21; ++i) {
    std::snprintf(line, sizeof line, "ints[%d]=%d\n", i, ints[i]);
    out += line;
  }
  for (int i = 0; i < 17; ++i) {
    std::snprintf(line, sizeof line, "reals[%d]=%.17g\n", i, reals[i]);
    out += line;
  }
  for (int i = 0; i < text_count; ++i) {
    std::snprintf(line, sizeof line, "texts[%d]=", i);
    out += line;
    // Goes straight into out, so a text's length is not bound by the 64 bytes of line.
    append_text(out, texts[i]);
    out += '\n';
  }
  return out;
}

namespace {
StateSource state_source = nullptr;
}  // namespace

void set_state_source(StateSource source) { state_source = source; }

bool write_state(const char* path, std::string& error) {
  // Refused before write_file opens anything, so a file already at path keeps its content.
  if (!state_source) {
    error = std::string(path) + ": no state to dump";
    return false;
  }
  return write_file(path, state_source(), error);
}
