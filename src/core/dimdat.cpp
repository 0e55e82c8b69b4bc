// Reading dim.dat: 21 integers, 17 reals, the rest of the line of the last
// real, then five text lines each ending its value with ".".
#include "core/dimdat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/dimvars.h"

namespace {

// The file, read whole (at most 1 MiB: every item stands near the start)
// with a carriage return before a line feed dropped, as text mode does.
struct Reader {
  std::string data;
  std::size_t pos = 0;
  int peek() const { return pos < data.size() ? static_cast<unsigned char>(data[pos]) : EOF; }
};

bool is_white(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skip_white(Reader& r) {
  while (is_white(r.peek())) ++r.pos;
}

// "%d\n": white space, an optionally signed decimal integer, white space.
// A number that does not fit a 16-bit integer cannot be read.
bool read_int(Reader& r, int16_t* out) {
  skip_white(r);
  const std::size_t start = r.pos;
  if (r.peek() == '+' || r.peek() == '-') ++r.pos;
  const std::size_t digits = r.pos;
  while (r.peek() >= '0' && r.peek() <= '9') ++r.pos;
  if (r.pos == digits || r.pos - start > 32) return false;
  errno = 0;
  const long value = std::strtol(r.data.c_str() + start, nullptr, 10);
  if (errno == ERANGE || value < INT16_MIN || value > INT16_MAX) return false;
  *out = static_cast<int16_t>(value);
  skip_white(r);
  return true;
}

// "%lf": white space, then the longest prefix that the standard conversion
// reads (a signed decimal number with fraction and exponent, and also the
// infinities and NaN, which the form shows as such).
bool read_real(Reader& r, double* out) {
  skip_white(r);
  const char* start = r.data.c_str() + r.pos;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start) return false;
  r.pos += static_cast<std::size_t>(end - start);
  *out = value;
  return true;
}

// One whole line through its line feed. False at the end of the file with
// nothing read.
bool read_line(Reader& r, std::string& line, bool& had_newline) {
  line.clear();
  had_newline = false;
  if (r.peek() == EOF) return false;
  const std::size_t end = r.data.find('\n', r.pos);
  if (end == std::string::npos) {
    line = r.data.substr(r.pos);
    r.pos = r.data.size();
  } else {
    line = r.data.substr(r.pos, end - r.pos);
    r.pos = end + 1;
    had_newline = true;
  }
  return true;
}

// The value of a text line: cut at its last "." unless it begins with one,
// at most 28 characters. A line whose value was not cut keeps its line feed,
// which the value display removes.
void store_text(char* buffer, const std::string& line, bool had_newline) {
  std::string value = line;
  bool cut = false;
  if (!value.empty() && value[0] != '.') {
    const auto dot = value.rfind('.');
    if (dot != std::string::npos) {
      value.resize(dot);
      cut = true;
    }
  }
  if (value.size() > 28) value.resize(28);
  if (!cut && had_newline) value += '\n';
  std::memcpy(buffer, value.c_str(), value.size() + 1);
}

bool read_file(const char* path, std::string& data) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && data.size() < (1u << 20))
    data.append(chunk, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
  std::string text;
  text.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i)
    if (!(data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')) text += data[i];
  // A NUL ends the text as far as the conversions are concerned.
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  data.swap(text);
  return true;
}

}  // namespace

void load_dim_defaults() {
  static const int16_t ints[21] = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 4, 0, 0, 0};
  static const double reals[17] = {0.18, 0, 0.18, 0.09, 0.0625, 0.18, 0, 0.38, 0,
                                   0,    0, 0,    1,    1,      25.4, 0, 0.2};
  for (int i = 0; i < 21; ++i) dim_var_set.ints[i] = ints[i];
  for (int i = 0; i < 17; ++i) dim_var_set.reals[i] = reals[i];
  for (auto& text : dim_var_set.texts) std::strcpy(text, ".");
}

int load_dim_dat(const char* path) {
  load_dim_defaults();
  Reader r;
  if (!read_file(path, r.data)) return -1;

  int damaged = 0;
  for (int i = 0; i < 21 && !damaged; ++i)
    if (!read_int(r, &dim_var_set.ints[i])) damaged = 1 + i;
  for (int i = 0; i < 17 && !damaged; ++i)
    if (!read_real(r, &dim_var_set.reals[i])) damaged = 22 + i;
  std::string line;
  bool had_newline = false;
  if (!damaged) read_line(r, line, had_newline);  // the rest of the line of item 38
  for (int i = 0; i < 5 && !damaged; ++i) {
    if (read_line(r, line, had_newline))
      store_text(dim_var_set.texts[i], line, had_newline);
    else
      damaged = 39 + i;
  }
  return damaged;
}
