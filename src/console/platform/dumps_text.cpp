// The cell reading of the screen and the state dump.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/platform/cells.h"
#include "console/platform/dumps.h"
#include "console/platform/platform.h"
#include "core/dimvars.h"

namespace {

bool write_file(const char* path, const std::string& text, std::string& error) {
  FILE* f = std::fopen(path, "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) error = std::string(path) + ": " + std::strerror(errno);
  return ok;
}

const char hex_digits[] = "0123456789ABCDEF";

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

CellReading read_cell(int column, int row) {
  int count[16] = {};
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x)
      ++count[frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] & 0x0F];
  int colours[16], n = 0;
  for (int c = 0; c < 16; ++c)
    if (count[c]) colours[n++] = c;
  if (n == 1) return {colours[0] == 0 ? 0x20 : 0xDB, colours[0], colours[0]};
  if (n == 2) {
    // Pixels of the first colour, as glyph rows.
    uint8_t mask[CELL_HEIGHT];
    for (int y = 0; y < CELL_HEIGHT; ++y) {
      uint8_t bits = 0;
      for (int x = 0; x < CELL_WIDTH; ++x)
        if ((frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] & 0x0F) == colours[0])
          bits |= static_cast<uint8_t>(0x80 >> x);
      mask[y] = bits;
    }
    CellReading best{-1, 0, 0};
    for (int code = 0; code < 256; ++code) {
      bool as_is = true, inverse = true;
      for (int y = 0; y < CELL_HEIGHT; ++y) {
        if (font_glyphs[code][y] != mask[y]) as_is = false;
        if (font_glyphs[code][y] != static_cast<uint8_t>(~mask[y])) inverse = false;
      }
      for (int k = 0; k < 2; ++k) {
        if (!(k == 0 ? as_is : inverse)) continue;
        const CellReading r{code, k == 0 ? colours[0] : colours[1],
                            k == 0 ? colours[1] : colours[0]};
        // Where two readings fit, the one on colour 0 wins, then the lower code.
        if (best.code < 0 || (r.other_colour == 0 && best.other_colour != 0)) best = r;
      }
    }
    if (best.code >= 0) return best;
  }
  // Part of a picture: the most frequent colour and the second most frequent.
  int first = -1, second = -1;
  for (int c = 0; c < 16; ++c) {
    if (!count[c]) continue;
    if (first < 0 || count[c] > count[first]) {
      second = first;
      first = c;
    } else if (second < 0 || count[c] > count[second]) {
      second = c;
    }
  }
  return {-1, first, second < 0 ? first : second};
}

bool write_screen_text(const char* path, std::string& error) {
  CellReading cells[SCREEN_ROWS][SCREEN_COLUMNS];
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      cells[row][column] = read_cell(column, row);
  std::string out;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (const CellReading& c : cells[row]) out += c.code < 0 ? "¤" : cp437_to_utf8[c.code];
    out += '\n';
  }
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
    append_text(out, texts[i]);
    out += '\n';
  }
  return out;
}

bool write_state(const char* path, std::string& error) {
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
  return write_file(path, out, error);
}
