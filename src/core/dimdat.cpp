// Reading dim.dat: 21 integers, 17 reals, the rest of the line of the last
// real, then five text lines each ending its value with ".".
//
// The file is read as a stream, a character at a time, keeping only what an
// item needs: a text line of any length costs no memory beyond the 31
// characters of its value, and no size of the file counts as damage.
#include "core/dimdat.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/platform/files.h"
#include "core/dimvars.h"

namespace {

// The longest value a text of the set takes (the block names' entry width).
constexpr std::size_t text_value_max = 31;
// Significant digits kept of a number; the digits after them can only
// decide a rounding, which one sticky digit keeps (a double needs at most
// 767 decimal digits to be told apart from its neighbours).
constexpr std::size_t kept_digits = 800;
// An exponent beyond this makes any kept mantissa overflow or vanish.
constexpr long long exponent_limit = 100000;

// The file as text mode reads it: a carriage return before a line feed is
// dropped, and a NUL ends the text as far as the conversions are
// concerned. Characters read ahead and not taken are put back.
struct Reader {
  std::FILE* file = nullptr;
  std::string back;  // put back, the next one last
  bool ended = false;
  static constexpr int none = -2;
  int pending = none;  // read after a carriage return

  int raw() {
    if (ended) return EOF;
    const int c = std::getc(file);
    if (c == EOF) {
      ended = true;
      return EOF;
    }
    if (c == '\0') {
      ended = true;
      return EOF;
    }
    return c;
  }
  int cooked() {
    int c = pending;
    pending = none;
    if (c == none) c = raw();
    if (c == '\r') {
      const int next = raw();
      if (next == '\n') return '\n';
      pending = next;
    }
    return c;
  }
  int get() {
    if (!back.empty()) {
      const int c = static_cast<unsigned char>(back.back());
      back.pop_back();
      return c;
    }
    return cooked();
  }
  int peek() {
    const int c = get();
    if (c != EOF) back.push_back(static_cast<char>(c));
    return c;
  }
  // Puts back the characters of text, the first of them to be read first.
  void unread(const std::string& text) { back.append(text.rbegin(), text.rend()); }
};

bool is_white(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void skip_white(Reader& r) {
  int c;
  do c = r.get();
  while (is_white(c));
  if (c != EOF) r.back.push_back(static_cast<char>(c));
}

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// "%d\n": white space, an optionally signed decimal integer, white space.
// A number that does not fit a 16-bit integer cannot be read, nor can one
// written with more than 32 characters.
bool read_int(Reader& r, int16_t* out) {
  skip_white(r);
  std::string text;
  int c = r.get();
  if (c == '+' || c == '-') {
    text += static_cast<char>(c);
    c = r.get();
  }
  std::size_t digits = 0;
  while (is_digit(c)) {
    if (text.size() >= 32) return false;
    text += static_cast<char>(c);
    ++digits;
    c = r.get();
  }
  if (c != EOF) r.back.push_back(static_cast<char>(c));
  if (digits == 0) return false;
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT16_MIN || value > INT16_MAX) return false;
  *out = static_cast<int16_t>(value);
  skip_white(r);
  return true;
}

// Takes the letters of word (in any case) when they come next; else leaves
// everything as it was.
bool take_word(Reader& r, const char* word) {
  std::string taken;
  for (const char* p = word; *p; ++p) {
    const int c = r.get();
    if (c == EOF || lower(c) != *p) {
      if (c != EOF) taken += static_cast<char>(c);
      r.unread(taken);
      return false;
    }
    taken += static_cast<char>(c);
  }
  return true;
}

bool is_nan_character(int c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The digits of a decimal (base 10) or hexadecimal (base 16) number with its
// fraction and exponent, as the standard conversion reads them, gathered
// into a short text of the same value: the significant digits (at most
// kept_digits, then one sticky digit for any non-zero rest) and one
// exponent. False when no digit stands there (nothing is taken then, but a
// sign or "0x" before the call is the caller's).
bool read_mantissa(Reader& r, int base, std::string& number) {
  const char exponent_letter = base == 10 ? 'e' : 'p';
  const int digit_weight = base == 10 ? 1 : 4;  // exponent steps per digit
  auto digit_value = [base](int c) {
    if (is_digit(c)) return c - '0';
    if (base == 16 && lower(c) >= 'a' && lower(c) <= 'f') return lower(c) - 'a' + 10;
    return -1;
  };
  std::string digits;
  long long exponent = 0;
  bool sticky = false;
  bool any_digit = false;
  auto take = [&](int value, bool fraction) {
    any_digit = true;
    if (digits.empty() && value == 0) {
      if (fraction) exponent -= digit_weight;
      return;
    }
    if (digits.size() < kept_digits) {
      digits += static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
      if (fraction) exponent -= digit_weight;
    } else {
      if (!fraction) exponent += digit_weight;
      if (value != 0) sticky = true;
    }
  };
  int c = r.get();
  while (digit_value(c) >= 0) {
    take(digit_value(c), false);
    c = r.get();
  }
  if (c == '.') {
    const int next = r.get();
    if (digit_value(next) < 0 && !any_digit) {
      if (next != EOF) r.back.push_back(static_cast<char>(next));
      r.back.push_back('.');
      return false;
    }
    c = next;
    while (digit_value(c) >= 0) {
      take(digit_value(c), true);
      c = r.get();
    }
  }
  if (!any_digit) {
    if (c != EOF) r.back.push_back(static_cast<char>(c));
    return false;
  }
  if (lower(c) == exponent_letter) {
    std::string taken(1, static_cast<char>(c));
    c = r.get();
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = c == '-';
      taken += static_cast<char>(c);
      c = r.get();
    }
    if (is_digit(c)) {
      long long value = 0;
      while (is_digit(c)) {
        if (value < 10 * exponent_limit) value = value * 10 + (c - '0');
        c = r.get();
      }
      exponent += negative ? -value : value;
    } else {
      if (c != EOF) taken += static_cast<char>(c);
      r.unread(taken);
      c = EOF;
    }
  }
  if (c != EOF) r.back.push_back(static_cast<char>(c));
  if (digits.empty()) {
    number += "0";
    return true;
  }
  if (sticky) {
    digits += '1';
    exponent -= digit_weight;
  }
  if (exponent > exponent_limit) exponent = exponent_limit;
  if (exponent < -exponent_limit) exponent = -exponent_limit;
  number += digits;
  number += exponent_letter;
  number += std::to_string(exponent);
  return true;
}

// "%lf": white space, then the longest prefix that the standard conversion
// reads (a signed decimal or hexadecimal number with fraction and exponent,
// and also the infinities and NaN, which the form shows as such).
bool read_real(Reader& r, double* out) {
  skip_white(r);
  std::string number;
  int c = r.get();
  if (c == '+' || c == '-') {
    number += static_cast<char>(c);
  } else if (c != EOF) {
    r.back.push_back(static_cast<char>(c));
  }
  bool read = false;
  if (take_word(r, "inf")) {
    take_word(r, "inity");
    number += "inf";
    read = true;
  } else if (take_word(r, "nan")) {
    // "nan(chars)" is taken whole; without its ")" only "nan" is.
    number += "nan";
    if (r.peek() == '(') {
      std::string taken(1, static_cast<char>(r.get()));
      int k;
      while ((k = r.get()) != EOF && is_nan_character(k) && taken.size() < 4096)
        taken += static_cast<char>(k);
      if (k != ')') {
        if (k != EOF) taken += static_cast<char>(k);
        r.unread(taken);
      }
    }
    read = true;
  } else {
    const int first = r.get();
    if (first == '0' && lower(r.peek()) == 'x') {
      const int x = r.get();
      std::string hex = number + "0x";
      if (read_mantissa(r, 16, hex)) {
        number = hex;
      } else {
        // "0x" without a hexadecimal digit reads as the 0 alone.
        r.back.push_back(static_cast<char>(x));
        number += "0";
      }
      read = true;
    } else {
      if (first != EOF) r.back.push_back(static_cast<char>(first));
      read = read_mantissa(r, 10, number);
    }
  }
  if (!read) return false;
  *out = std::strtod(number.c_str(), nullptr);
  return true;
}

// The rest of a line through its line feed, thrown away. False at the end
// of the file with nothing read.
bool skip_line(Reader& r) {
  int c = r.get();
  if (c == EOF) return false;
  while (c != EOF && c != '\n') c = r.get();
  return true;
}

// One text line through its line feed into the value of a text: cut at its
// last "." unless it begins with one, then to its first 31 characters. A
// line whose value was not cut at a "." keeps its line feed, which the value
// display removes. False at the end of the file with nothing read.
bool read_text(Reader& r, char* buffer) {
  int c = r.get();
  if (c == EOF) return false;
  std::string kept;          // the first text_value_max + 1 characters
  std::size_t length = 0;    // of a line of this many
  std::size_t last_dot = 0;  // where its last "." stands, when has_dot
  bool has_dot = false;
  bool had_newline = false;
  for (; c != EOF; c = r.get()) {
    if (c == '\n') {
      had_newline = true;
      break;
    }
    if (c == '.') {
      has_dot = true;
      last_dot = length;
    }
    if (kept.size() <= text_value_max) kept += static_cast<char>(c);
    ++length;
  }
  bool cut = false;
  if (!kept.empty() && kept[0] != '.' && has_dot) {
    if (last_dot < kept.size()) kept.resize(last_dot);
    cut = true;
  }
  if (kept.size() > text_value_max) kept.resize(text_value_max);
  if (!cut && had_newline) kept += '\n';
  std::memcpy(buffer, kept.c_str(), kept.size() + 1);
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
  r.file = open_regular_file(path);
  if (r.file == nullptr) return -1;
  // A file that cannot be read from its first byte is as good as missing.
  const int first = std::getc(r.file);
  if (first == EOF && std::ferror(r.file)) {
    std::fclose(r.file);
    return -1;
  }
  if (first != EOF) std::ungetc(first, r.file);

  int damaged = 0;
  for (int i = 0; i < 21 && !damaged; ++i)
    if (!read_int(r, &dim_var_set.ints[i])) damaged = 1 + i;
  for (int i = 0; i < 17 && !damaged; ++i)
    if (!read_real(r, &dim_var_set.reals[i])) damaged = 22 + i;
  if (!damaged) skip_line(r);  // the rest of the line of item 38
  for (int i = 0; i < 5 && !damaged; ++i)
    if (!read_text(r, dim_var_set.texts[i])) damaged = 39 + i;
  std::fclose(r.file);
  return damaged;
}
