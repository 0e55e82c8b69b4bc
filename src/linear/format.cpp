// The five linear notations. Each formatter follows its steps in a fixed
// order of floating-point operations, so that the same value and settings
// always give the same text as the drawing editor shows it.
#include "linear/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dimvars.h"

namespace {

// The result area shared by every formatter.
char result_area[linear_text_max + 1];

// The text left-justified in exactly width characters of the result area,
// cut when longer.
const char* fit_width(const char* text, int width) {
  if (width < 0) width = 0;
  if (width > linear_text_max) width = linear_text_max;
  if (text == nullptr) text = "";
  // The text may lie in the result area itself, so it is moved, not copied.
  const size_t length = strnlen(text, static_cast<size_t>(width));
  std::memmove(result_area, text, length);
  std::memset(result_area + length, ' ', static_cast<size_t>(width) - length);
  result_area[width] = '\0';
  return result_area;
}

// Work texts. The longest fixed-point text of a double (309 digits, sign,
// point, 8 decimals) fits with room to spare; longer texts are cut by
// snprintf and go to scientific notation by the length rule anyway.
constexpr int work_size = 400;

// A finished text of 15 or more characters is written in scientific notation.
constexpr int longest_text = 14;

// UNIT PREC as the formatters use it: 0 to 8, a value outside taken as the
// nearest end of that range.
int unit_precision() {
  const int p = dim_var_set.ints[SLOT_UNIT_PREC];
  if (p < 0) return 0;
  if (p > 8) return 8;
  return p;
}

// Values from a file may be NaN or infinite; every notation shows them as
// "nan", "inf" or "-inf".
const char* pad_non_finite(double value, int width) {
  if (std::isnan(value)) return fit_width("nan", width);
  return fit_width(value < 0 ? "-inf" : "inf", width);
}

// Length of the text once its trailing blanks are removed (they are removed
// in place).
int trim_trailing_blanks(char* text) {
  int length = static_cast<int>(std::strlen(text));
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  return length;
}

// Common end of engineering, architectural and fractional: a text of 15 or
// more characters (or one that did not fit the work text) gives way to
// scientific notation of the unchanged value.
const char* finish_text(char* text, int written, double value, int width) {
  if (written < 0 || written >= work_size) return format_scientific(value, width);
  if (trim_trailing_blanks(text) > longest_text) return format_scientific(value, width);
  return fit_width(text, width);
}

// The value in fixed-point notation with p decimals into text (work_size
// bytes), as "%#.*lf" writes it in the C locale: the decimal point is there
// at p = 0 too. Returns the length, or -1 when the text does not fit.
//
// A magnitude below 2^53 is m * 2^e with a whole m below 2^53, so m * 10^p
// (below 2^80) is held exactly in 128 bits, and the value times 10^p rounded
// to the nearest whole number (ties to even, as the standard conversion
// rounds) is that number shifted right by -e, with the bits shifted out
// compared to one half. Larger magnitudes go to std::to_chars, which writes
// the same text.
int fixed_text(char* text, double value, int p) {
  static constexpr uint64_t powers_of_ten[] = {1,      10,      100,      1000,     10000,
                                               100000, 1000000, 10000000, 100000000};
  const double magnitude = std::fabs(value);
  if (p < 0 || p > 8 || !(magnitude < 0x1p53)) {
    const auto [end, error] =
        std::to_chars(text, text + work_size - 2, value, std::chars_format::fixed, p);
    if (error != std::errc()) return -1;
    char* last = end;
    if (p == 0) *last++ = '.';
    *last = '\0';
    return static_cast<int>(last - text);
  }
  uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased_exponent = static_cast<int>(bits >> 52);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e = -1074;  // subnormal numbers and zero
  if (biased_exponent != 0) {
    m |= uint64_t{1} << 52;
    e = biased_exponent - 1075;
  }
  using u128 = unsigned __int128;
  const u128 scaled = static_cast<u128>(m) * powers_of_ten[p];
  u128 n = scaled;  // e is at most 0: the magnitude is below 2^53
  if (e <= -127) {
    n = 0;  // far below half of the last decimal
  } else if (e < 0) {
    const int k = -e;
    n = scaled >> k;
    const u128 rest = scaled & ((u128{1} << k) - 1);
    const u128 half = u128{1} << (k - 1);
    if (rest > half || (rest == half && (n & 1) != 0)) ++n;
  }
  // The digits: the whole part, the point, the p decimals.
  uint64_t whole, decimals;
  if ((n >> 64) == 0) {
    whole = static_cast<uint64_t>(n) / powers_of_ten[p];
    decimals = static_cast<uint64_t>(n) % powers_of_ten[p];
  } else {
    whole = static_cast<uint64_t>(n / powers_of_ten[p]);
    decimals = static_cast<uint64_t>(n % powers_of_ten[p]);
  }
  char* out = text;
  if (std::signbit(value)) *out++ = '-';
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) *out++ = digits[--count];
  *out++ = '.';
  for (int i = p - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
  }
  out += p;
  *out = '\0';
  return static_cast<int>(out - text);
}

// 2 raised to the power p: the denominator of the smallest fraction.
double fraction_denominator(int p) { return std::pow(2.0, p); }

}  // namespace

double whole_gcd(double a, double b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return NAN;
  while (b != 0) {
    const double t = std::floor(std::fmod(a, b));
    a = std::floor(b);
    b = t;
  }
  return a;
}

const char* format_scientific(double value, int width) {
  if (!std::isfinite(value)) return pad_non_finite(value, width);
  const int p = unit_precision();
  if (value != 0) {
    // Round half away from zero at the p-th digit after the leading digit,
    // the exponent being the one that is printed. Where the power of ten or
    // the rounded value leaves the range of doubles (magnitudes near the
    // ends of the range), the value is written as it is and the conversion
    // rounds it.
    const double s = value < 0 ? -1.0 : 1.0;
    const double a = std::fabs(value);
    const double e = std::floor(std::log10(a));
    const double m = std::pow(10.0, p - e);
    const double rounded = s * std::floor(a * m + 0.5) / m;
    if (std::isfinite(rounded)) value = rounded;
  }
  char text[work_size];
  std::snprintf(text, sizeof text, "%-#19.*lE", p, value);
  // Exponents keep all their digits; at precision 0 the point goes.
  if (p == 0) {
    char* point = std::strchr(text, '.');
    if (point != nullptr) std::memmove(point, point + 1, std::strlen(point + 1) + 1);
  }
  return fit_width(text, width);
}

const char* format_decimal(double value, int width) {
  if (!std::isfinite(value)) return pad_non_finite(value, width);
  const int p = unit_precision();
  const int zin = dim_var_set.ints[SLOT_ZIN];
  char text[work_size];
  const int length = fixed_text(text, value, p);
  if (length < 0 || length > longest_text) return format_scientific(value, width);
  if (p == 0) {
    // The whole number alone, as "%.0lf" writes it: without the point.
    text[length - 1] = '\0';
    return fit_width(text, width);
  }
  if (zin >= 8) {
    // Trailing zeros of the decimals become blanks, and the point too when
    // nothing is left after it; a whole value keeps its leading zero.
    int i = length - 1;
    while (i >= 0 && text[i] == '0') text[i--] = ' ';
    if (i >= 0 && text[i] == '.') {
      text[i] = ' ';
      return fit_width(text, width);
    }
  }
  if (zin >= 4) {
    // The magnitude of the number the text reads is below 1 exactly when its
    // whole part is the single digit 0 (a fixed-point text has no other
    // leading zeros).
    const char* whole = text[0] == '-' ? text + 1 : text;
    const bool below_one = whole[0] == '0' && (whole[1] == '.' || whole[1] == ' ');
    if (below_one && (zin <= 7 || zin >= 12)) {
      // The zero before the point goes; the text moves one place left and a
      // blank fills its end.
      char* zero = text[0] == '-' ? text + 1 : text;
      if (*zero == '0') {
        std::memmove(zero, zero + 1, std::strlen(zero + 1));
        text[length - 1] = ' ';
      }
    }
  }
  return fit_width(text, width);
}

const char* format_engineering(double value, int width) {
  if (!std::isfinite(value)) return pad_non_finite(value, width);
  const int p = unit_precision();
  const char* sign = value < 0 ? "-" : "";
  const double a = std::fabs(value);
  double feet = std::floor(a / 12.0);
  double inches = std::fmod(a, 12.0);
  // Inches that read 12 or more at p decimals carry into the feet.
  char converted[64];
  std::snprintf(converted, sizeof converted, "%.*lf", p, inches);
  if (std::strtod(converted, nullptr) >= 12.0) {
    feet = feet + 1.0;
    inches = 0.0;
  }
  // The inch part in decimal notation with the inch mark at its first blank.
  char inch_text[32];
  std::snprintf(inch_text, sizeof inch_text, "%s", format_decimal(inches, 16));
  char* blank = std::strchr(inch_text, ' ');
  if (blank != nullptr) *blank = '"';
  char text[work_size];
  int written;
  if (feet == 0)
    written = std::snprintf(text, sizeof text, "%s%s", sign, inch_text);
  else
    written = std::snprintf(text, sizeof text, "%s%-.0lf'-%s", sign, feet, inch_text);
  return finish_text(text, written, value, width);
}

const char* format_fractional(double value, int width) {
  if (!std::isfinite(value)) return pad_non_finite(value, width);
  const int p = unit_precision();
  const char* sign = value < 0 ? "-" : "";
  double a = std::fabs(value);
  double d = fraction_denominator(p);
  a = a + 0.5 / d;
  const double whole = std::floor(a);
  double n = std::floor(d * (a - whole));
  const double g = whole_gcd(n, d);
  n = n / g;
  d = d / g;
  char text[work_size];
  int written;
  if (whole != 0 && n != 0)
    written = std::snprintf(text, sizeof text, "%s%.0lf %.0lf/%.0lf", sign, whole, n, d);
  else if (whole != 0)
    written = std::snprintf(text, sizeof text, "%s%.0lf", sign, whole);
  else if (n != 0)
    written = std::snprintf(text, sizeof text, "%s%.0lf/%.0lf", sign, n, d);
  else
    written = std::snprintf(text, sizeof text, "%s0", sign);
  return finish_text(text, written, value, width);
}

const char* format_architectural(double value, int width) {
  if (!std::isfinite(value)) return pad_non_finite(value, width);
  const int p = unit_precision();
  // Which zero feet and zero inches are shown: ZIN modulo 4; a ZIN below 0
  // counts as 0.
  const int zin = dim_var_set.ints[SLOT_ZIN];
  const int z = zin < 0 ? 0 : zin % 4;
  const char* sign = value < 0 ? "-" : "";
  double a = std::fabs(value);
  double d = fraction_denominator(p);
  a = a + 0.5 / d;
  const double feet = std::floor(a / 12.0);
  const double inches = std::floor(std::fmod(a, 12.0));
  double n = std::floor(d * (a - std::floor(a)));
  const double g = whole_gcd(n, d);
  n = n / g;
  d = d / g;

  // The parts: feet, inches and the closing part, joined after the sign.
  char feet_part[work_size] = "";
  char inch_part[32] = "";
  char closing[64] = "";
  char text[work_size];
  int written = 0;
  if (feet != 0) {
    if (inches == 0 && n != 0) {
      written = std::snprintf(text, sizeof text, "%s%.0lf'-%.0lf %.0lf/%.0lf\"", sign, feet, inches,
                              n, d);
      return finish_text(text, written, value, width);
    }
    if (inches == 0 && n == 0 && (z == 0 || z == 2)) {
      written = std::snprintf(feet_part, sizeof feet_part, "%.0lf'", feet);
    } else {
      written = std::snprintf(feet_part, sizeof feet_part, "%.0lf'-", feet);
      std::snprintf(inch_part, sizeof inch_part, "%.0lf", inches);
      if (n != 0)
        std::snprintf(closing, sizeof closing, " %.0lf/%.0lf\"", n, d);
      else
        std::snprintf(closing, sizeof closing, "\"");
    }
    if (written < 0 || written >= static_cast<int>(sizeof feet_part))
      return format_scientific(value, width);
  } else {
    // No whole feet: z = 1 and z = 2 show the zero feet.
    const bool zero_feet_shown = z == 1 || z == 2;
    if (inches == 0 && n == 0) {
      if (z == 1) {
        std::snprintf(feet_part, sizeof feet_part, "%.0lf'-", feet);
        std::snprintf(closing, sizeof closing, "0\"");
      } else if (z == 2) {
        std::snprintf(feet_part, sizeof feet_part, "%.0lf'", feet);
      } else {
        std::snprintf(closing, sizeof closing, "0\"");
      }
    } else {
      if (zero_feet_shown) std::snprintf(feet_part, sizeof feet_part, "%.0lf'-", feet);
      if (inches != 0) {
        std::snprintf(inch_part, sizeof inch_part, "%.0lf", inches);
        if (n != 0)
          std::snprintf(closing, sizeof closing, " %.0lf/%.0lf\"", n, d);
        else
          std::snprintf(closing, sizeof closing, "\"");
      } else if (zero_feet_shown) {
        std::snprintf(closing, sizeof closing, "0 %.0lf/%.0lf\"", n, d);
      } else {
        std::snprintf(closing, sizeof closing, "%.0lf/%.0lf\"", n, d);
      }
    }
  }
  written = std::snprintf(text, sizeof text, "%s%s%s%s", sign, feet_part, inch_part, closing);
  return finish_text(text, written, value, width);
}

const char* format_distance(double value, int width) {
  switch (dim_var_set.ints[SLOT_SYS_UNITS]) {
    case 1:
      return format_scientific(value, width);
    case 2:
      return format_decimal(value, width);
    case 3:
      return format_engineering(value, width);
    case 4:
      return format_architectural(value, width);
    case 5:
      return format_fractional(value, width);
    default:
      return nullptr;
  }
}
