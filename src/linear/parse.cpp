// Typed distances: a plain number in every unit system, feet and inches in
// engineering and architectural, fractions of a power of two in
// architectural and fractional.
#include "linear/parse.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "core/dimvars.h"

namespace {

constexpr DistanceRefusal refused_syntax = DistanceRefusal::syntax;
constexpr DistanceRefusal refused_range = DistanceRefusal::range;

// The refusal, with the value the field held.
DistanceReading refuse(DistanceRefusal refusal, double kept) { return {kept, refusal}; }

// A value read: refused as out of range when it is not finite (an overflow of
// the feet or the whole units), since no NaN or infinity is ever stored.
DistanceReading accept(double result, double kept) {
  if (!std::isfinite(result)) return refuse(refused_range, kept);
  return {result, DistanceRefusal::none};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The first token of the text, from its start to its first blank, inch mark
// or end. Characters at or beyond its end read as the end of the text, as if
// the character that ends the token had been replaced by a NUL.
struct Token {
  const char* text;
  size_t end;
  char at(size_t i) const { return i < end ? text[i] : '\0'; }
  // The number that the standard conversion reads from position i; 0 when it
  // reads nothing. Only blanks follow the token (the caller has checked), and
  // no number runs over a blank or an inch mark, so a read never takes
  // anything from beyond the token.
  double number_at(size_t i) const { return i < end ? std::strtod(text + i, nullptr) : 0.0; }
  double floor_at(size_t i) const { return std::floor(number_at(i)); }
  size_t skip_digits(size_t i) const {
    while (is_digit(at(i))) ++i;
    return i;
  }
};

}  // namespace

DistanceReading parse_distance(const char* text, const double* previous) {
  const double kept = previous != nullptr ? *previous : 0.0;
  const int units = dim_var_set.ints[SLOT_SYS_UNITS];
  if (text == nullptr || text[0] == '\0' || text[0] == ' ' || text[0] == '"')
    return refuse(refused_syntax, kept);

  // The first token; only blanks may follow it. An inch mark may end it only
  // where inches are shown.
  Token token{text, 0};
  while (text[token.end] != '\0' && text[token.end] != ' ' && text[token.end] != '"') ++token.end;
  if (text[token.end] == '"' && (units < 3 || units == 5)) return refuse(refused_syntax, kept);
  if (text[token.end] != '\0') {
    for (const char* rest = text + token.end + 1; *rest != '\0'; ++rest)
      if (*rest != ' ') return refuse(refused_syntax, kept);
  }

  // A plain number, read in every unit system.
  char* stop = nullptr;
  const double plain = std::strtod(text, &stop);
  if (stop == text + token.end) {
    if (plain != 0 && (std::fabs(plain) > 1e99 || std::fabs(plain) < 1e-99))
      return refuse(refused_range, kept);
    return accept(plain, kept);
  }

  // Compound forms: an optional "-", then an optional "+", then digits.
  size_t i = 0;
  double sign = 1.0;
  if (token.at(i) == '-') {
    sign = -1.0;
    ++i;
  }
  if (token.at(i) == '+') ++i;
  if (!is_digit(token.at(i)) || units < 3) return refuse(refused_syntax, kept);
  const double n = token.floor_at(i);
  i = token.skip_digits(i);

  double feet = 0.0;
  double inches = 0.0;
  double numerator = 0.0;
  bool fraction = false;
  const char after_number = token.at(i);
  if (after_number == '\'') {
    if (units == 5) return refuse(refused_syntax, kept);
    feet = 12.0 * n;
    ++i;
    if (i == token.end) return accept(sign * feet, kept);
    if (!is_digit(token.at(i)) && token.at(i) != '.') return refuse(refused_syntax, kept);
    const double in = token.floor_at(i);
    if (!(in < 12)) return refuse(refused_syntax, kept);
    i = token.skip_digits(i);
    if (token.at(i) == '/') {
      numerator = in;
      inches = 0.0;
      fraction = true;
    } else if (i == token.end) {
      return accept(sign * (feet + in), kept);
    } else {
      inches = in;
    }
  } else if (after_number == '/') {
    numerator = n;
    fraction = true;
  } else if (after_number == ',' || after_number == '.') {
    return refuse(refused_syntax, kept);
  } else {
    inches = n;
  }

  if (!fraction) {
    // After the inches: decimals, or a separator and the numerator.
    const char c = token.at(i);
    if (c == '.') {
      const double decimals = token.number_at(i);
      i = token.skip_digits(i + 1);
      if (i != token.end) return refuse(refused_syntax, kept);
      return accept(sign * (feet + inches + decimals), kept);
    }
    // The end of the token where a separator belongs leaves no fraction.
    if (c == '"' || c == ',' || c == '/' || c == '\0') return refuse(refused_syntax, kept);
    ++i;
    numerator = token.floor_at(i);
    i = token.skip_digits(i);
    if (token.at(i) != '/') return refuse(refused_syntax, kept);
  }

  // The fraction: a denominator that is a power of two up to 1024, and a
  // value below 1.
  if (units < 4) return refuse(refused_syntax, kept);
  ++i;
  const double d = token.floor_at(i);
  i = token.skip_digits(i);
  if (i != token.end || d == 0 || d > 1024 || !(numerator / d < 1) ||
      std::log2(d) != std::floor(std::log2(d)))
    return refuse(refused_syntax, kept);
  return accept(sign * (feet + inches + numerator / d), kept);
}
