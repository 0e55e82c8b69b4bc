// The web build's stand-in for std::to_chars(double) (its C++ library has
// none) writes what the native library writes: dimout.dat from the page must
// be byte for byte the native program's.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "../../web/libcxx_compat.h"

namespace {

// The text ends at the pointer that std::to_chars hands back, because it writes no terminating
// zero.
std::string native_text(double v) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

std::string web_text(double v) {
  char text[400];
  const auto r = web_compat::shortest_double(text, text + sizeof text, v);
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
  // returning a string cannot do.
  EXPECT_EQ(std::errc{}, r.ec);
  return std::string(text, r.ptr);
}

TEST(WebToChars, WritesTheNativeTextOfTheFormsValuesAndTheEdges) {
  // Texts are compared, not numbers, so -0.0 must keep its sign although it equals 0.0. The
  // extremes are the smallest subnormal (5e-324), the smallest normal and the largest double; 0.1
  // + 0.2 needs all 17 digits, 0.30000000000000004.
  const double cases[] = {0.0,
                          -0.0,
                          0.18,
                          0.0625,
                          25.4,
                          1.0,
                          0.2,
                          100.0,
                          1e16,
                          1e21,
                          1e22,
                          1e23,
                          1e-5,
                          1e-7,
                          0.001,
                          12345.678,
                          5e-324,
                          1e308,
                          1.7976931348623157e308,
                          2.2250738585072014e-308,
                          123456789012345678.0,
                          -8119132263947012096.0,
                          0.1 + 0.2};
  for (double v : cases) EXPECT_EQ(native_text(v), web_text(v)) << native_text(v);
}

TEST(WebToChars, WritesTheNativeTextOfAnyDouble) {
  // The fixed seed gives the same values on each run, so a mismatch can be repeated.
  std::mt19937_64 random(14);
  for (int k = 0; k < 200000; ++k) {
    double v;
    if (k % 2) {
      const uint64_t bits = random();
      std::memcpy(&v, &bits, sizeof v);
      // Random bits can also form a NaN, which differs from itself, or an infinity, whose
      // difference with itself is NaN and so not 0. Both are skipped.
      if (v != v || v - v != 0) continue;
    } else {
      // Numbers as a drafter types them: few digits, modest exponents.
      v = std::ldexp(static_cast<double>(random() % 1000000) / 1000.0,
                     static_cast<int>(random() % 40) - 20);
    }
    // ASSERT stops at the first mismatch instead of reporting up to 200000 of them.
    ASSERT_EQ(native_text(v), web_text(v));
  }
}

TEST(WebToChars, WritesTheNativeTextAtAGivenPrecision) {
  std::mt19937_64 random(7);
  const std::chars_format formats[] = {std::chars_format::fixed, std::chars_format::scientific,
                                       std::chars_format::general};
  for (int k = 0; k < 60000; ++k) {
    double v;
    const uint64_t bits = random();
    std::memcpy(&v, &bits, sizeof v);
    // A whole number times a power of two can lie exactly halfway between two outputs, which
    // random bits seldom do: at k = 18 the exponent is -2 and the precision 0, so 10 would become
    // 2.5.
    if (k % 3 == 0)
      v = std::ldexp(static_cast<double>(bits % 100000), static_cast<int>(k % 120) - 20);
    if (v != v || v - v != 0) continue;
    const int precision = k % 9;
    for (std::chars_format format : formats) {
      // Fixed format needs the most room: a sign, 309 digits, the point and 8 decimals make 319
      // characters.
      char native[400], web[400];
      const auto a = std::to_chars(native, native + sizeof native, v, format, precision);
      const auto b = web_compat::printf_double(web, web + sizeof web, v, format, precision);
      ASSERT_EQ(std::string(native, a.ptr), std::string(web, b.ptr));
    }
  }
}

// Three characters cannot hold 0.0625, which takes six, nor 25.40, which takes five.
TEST(WebToChars, RefusesABufferTooSmall) {
  char text[3];
  EXPECT_EQ(std::errc::value_too_large,
            web_compat::shortest_double(text, text + sizeof text, 0.0625).ec);
  EXPECT_EQ(
      std::errc::value_too_large,
      web_compat::printf_double(text, text + sizeof text, 25.4, std::chars_format::fixed, 2).ec);
  // Exactly the room the text needs: no terminating zero is written past it.
  char exact[5] = {'x', 'x', 'x', 'x', 'y'};
  const auto r = web_compat::printf_double(exact, exact + 4, 1.25, std::chars_format::fixed, 2);
  EXPECT_EQ(std::errc{}, r.ec);
  // Building the string up to r.ptr also checks that the returned end lies right after the last
  // digit.
  EXPECT_EQ("1.25", std::string(exact, r.ptr));
  EXPECT_EQ('y', exact[4]);
}

}  // namespace
