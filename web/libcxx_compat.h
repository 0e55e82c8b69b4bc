// The C++ library of the web build (emscripten's libc++) lacks two C++20
// pieces the editor uses: std::bit_cast, and std::to_chars for floating
// point. This adds them: bit_cast as the compiler's builtin, and the two
// forms of to_chars the editor uses (the shortest text that reads back to
// the same double, fixed or scientific, whichever is shorter, fixed on a
// tie; and a given precision), so the page writes dimout.dat and the
// distances exactly as the native program does.
// Included ahead of every source of the web build only.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#if defined(__EMSCRIPTEN__) && !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// The shortest text of a double as std::to_chars(first, last, value) writes
// it; a native unit test holds it against the native library's.
namespace web_compat {

inline std::to_chars_result shortest_double(char* first, char* last, double value) {
  using std::errc;
  char text[40];
  if (value != value || value - value != 0) {
    // Not a number or an infinity, as the standard form writes them.
    const char* word =
        value != value ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    std::strcpy(text, word);
  } else {
    // The fewest significant digits that read back to the same value.
    char sci[40];
    int precision = 0;
    for (; precision < 17; ++precision) {
      std::snprintf(sci, sizeof sci, "%.*e", precision, value);
      if (std::strtod(sci, nullptr) == value) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", precision, value);
    // sci: [-]d[.ddd]e(+|-)XX. Its digits and decimal exponent.
    const char* p = sci;
    bool negative = *p == '-';
    if (negative) ++p;
    char digits[20];
    int count = 0;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits[count++] = *p;
    int exponent = std::atoi(p + 1);
    while (count > 1 && digits[count - 1] == '0') --count;
    if (count == 1 && digits[0] == '0') exponent = 0;
    // Scientific: d[.ddd]e(+|-)XX with at least two exponent digits.
    char scientific[40];
    int n = 0;
    if (negative) scientific[n++] = '-';
    scientific[n++] = digits[0];
    if (count > 1) {
      scientific[n++] = '.';
      for (int i = 1; i < count; ++i) scientific[n++] = digits[i];
    }
    std::snprintf(scientific + n, sizeof scientific - n, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    // Fixed: the same digits with the point placed, zeros as needed.
    char fixed[400];
    n = 0;
    if (negative) fixed[n++] = '-';
    if (exponent >= 0 && count <= exponent + 1) {
      // A whole number: of the texts of this length, the exact one.
      n = std::snprintf(fixed, sizeof fixed, "%.0f", value);
    } else if (exponent >= 0) {
      for (int i = 0; i < count; ++i) {
        if (i == exponent + 1) fixed[n++] = '.';
        fixed[n++] = i < count ? digits[i] : '0';
      }
    } else {
      fixed[n++] = '0';
      fixed[n++] = '.';
      for (int i = 0; i < -exponent - 1; ++i) fixed[n++] = '0';
      for (int i = 0; i < count; ++i) fixed[n++] = digits[i];
    }
    fixed[n] = '\0';
    const bool use_fixed = std::strlen(fixed) <= std::strlen(scientific);
    std::snprintf(text, sizeof text, "%s", use_fixed ? fixed : scientific);
    if (use_fixed && std::strlen(fixed) >= sizeof text) return {last, errc::value_too_large};
  }
  const size_t length = std::strlen(text);
  if (length > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, errc{}};
}

// std::to_chars(first, last, value, format, precision): the text printf
// writes with %.*f, %.*e or %.*g, as the standard defines it.
inline std::to_chars_result printf_double(char* first, char* last, double value,
                                          std::chars_format format, int precision) {
  if (format == std::chars_format::hex) return {last, std::errc::invalid_argument};  // not used
  const char* spec = format == std::chars_format::fixed        ? "%.*f"
                     : format == std::chars_format::scientific ? "%.*e"
                                                               : "%.*g";
  // Through a buffer of its own, as snprintf adds a terminating zero.
  char text[400];
  const int n = std::snprintf(text, sizeof text, spec, precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof text) || n > last - first)
    return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, std::errc{}};
}

}  // namespace web_compat

#if defined(__EMSCRIPTEN__)
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_compat::shortest_double(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  return web_compat::printf_double(first, last, value, format, precision);
}
}  // namespace std
#endif
