// Distances as dimension text in the five notations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/dimvars.h"
#include "linear/format.h"

namespace {

// Distances are formatted under chosen settings and compared with the exact text, blanks included.
// The settings travel through the global dim_var_set, not through arguments, so set_units has to
// run before each call of format_distance or format_decimal. Most tests hold their rows in a table
// of Case and hand it to check_cases, which sets, formats and compares row by row; the others loop
// over values or settings themselves. The formatters' texts are compared at full width, so padded
// builds the expected side the same way.
struct Case {
  const char* expected;  // the text without its filling blanks
  // 1 is scientific, 2 decimal, 3 engineering (feet and decimal inches), 4 architectural (feet,
  // inches and a fraction) and 5 fractional; other numbers give no text.
  int units;
  // Decimal places for units 1 to 3. For 4 and 5 it is the power of two of the finest fraction: 2
  // means quarters, 3 eighths, 8 256ths.
  int prec;
  // Zero suppression. In units 2 and 3, 4 drops the zero before the point and 8 the trailing
  // zeros, and 12 does both; units 4 looks at the remainder by 4 instead.
  int zin;
  double value;
  // The exact length of the result: shorter text is filled with blanks on the right, longer text
  // is cut.
  int width;
};

// The values go in without being checked, so the formatters themselves meet settings outside their
// ranges. They must fit 16 bits; the tests go as far as -32768 and 32767.
void set_units(int units, int prec, int zin) {
  // Clearing comes first: it keeps settings of an earlier case out of this one, and after the
  // assignments it would wipe them.
  clear_dim_var_set();
  dim_var_set.ints[SLOT_SYS_UNITS] = static_cast<int16_t>(units);
  dim_var_set.ints[SLOT_UNIT_PREC] = static_cast<int16_t>(prec);
  dim_var_set.ints[SLOT_ZIN] = static_cast<int16_t>(zin);
}

// Cuts, then fills: with width 4, 1'-3.50" becomes 1'-3, and with width 19, 16 gets 17 blanks. The
// width must not be negative, since it would turn into a huge unsigned length.
std::string padded(const char* text, int width) {
  std::string s = std::string(text).substr(0, width);
  s.resize(width, ' ');
  return s;
}

void check_cases(const Case* cases, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    const Case& c = cases[k];
    set_units(c.units, c.prec, c.zin);
    const char* text = format_distance(c.value, c.width);
    // A null text must stop here, because comparing it with a std::string below would read through
    // the null pointer. The assertion leaves only this function: the remaining rows are skipped
    // but the calling test goes on.
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(padded(c.expected, c.width), text)
        << "units " << c.units << " prec " << c.prec << " zin " << c.zin << " value " << c.value
        << " width " << c.width;
  }
}

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();

// 15.5 inches are 1 foot and 3.5 inches. Precision 2 means two decimals in the first three
// notations but quarters in the last two, where 2/4 is reduced to 1/2.
TEST(FormatDistance, SameValueInEveryNotation) {
  const Case cases[] = {
      {"1.55E+01", 1, 2, 0, 15.5, 19},  {"15.50", 2, 2, 0, 15.5, 19},
      {"1'-3.50\"", 3, 2, 0, 15.5, 19}, {"1'-3 1/2\"", 4, 2, 0, 15.5, 19},
      {"15 1/2", 5, 2, 0, 15.5, 19},
  };
  check_cases(cases, std::size(cases));
}

// 0 and 6 are the neighbours of the valid 1 to 5. NaN gets no text either, so a bad unit system
// wins over the special texts for values that are not finite.
TEST(FormatDistance, NoTextOutsideTheUnitSystems) {
  for (int units : {0, 6, -1, 32767}) {
    set_units(units, 2, 0);
    EXPECT_EQ(nullptr, format_distance(15.5, 19)) << units;
    EXPECT_EQ(nullptr, format_distance(nan_value, 19)) << units;
  }
}

// 0.125 at one decimal is the exact tie 1.25E-01 and goes up to 1.3E-01. Rounding can raise the
// exponent: 999.5 reads 9.995E+02, which at two decimals becomes 1.00E+03. The largest double has
// to print as 2E+308, a number no double can hold, so rounding up in a double would end in
// infinity.
TEST(FormatScientific, RoundsHalfAwayFromZeroAtThePrintedExponent) {
  const Case cases[] = {
      {"2E+01", 1, 0, 0, 15.5, 19},
      {"1.6E+01", 1, 1, 0, 15.5, 19},
      {"0.00E+00", 1, 2, 0, 0.0, 19},
      {"-1.55E+01", 1, 2, 0, -15.5, 19},
      // Ties go away from zero, where the conversion alone would go to even.
      {"3E+00", 1, 0, 0, 2.5, 19},
      {"-3E+00", 1, 0, 0, -2.5, 19},
      {"1.3E-01", 1, 1, 0, 0.125, 19},
      // Below 1 the rounding falls at the digit that is printed.
      {"1.23E-02", 1, 2, 0, 0.012345, 19},
      {"2.5E-01", 1, 1, 0, 0.25, 19},
      {"1.00000000E-05", 1, 8, 0, 0.00001, 19},
      {"9.99E+02", 1, 2, 0, 999.0, 19},
      {"1.00E+03", 1, 2, 0, 999.5, 19},
      {"1.000E+03", 1, 3, 0, 1000.0, 19},
      // Exponents of 100 and more keep all their digits.
      {"1E+100", 1, 0, 0, 1e100, 19},
      {"-1.00E-100", 1, 2, 0, -1e-100, 19},
      {"1E+1", 1, 0, 0, 1e100, 4},
      // Near the ends of the range of doubles.
      {"2E+308", 1, 0, 0, 1.7976931348623157e308, 19},
      {"4.94E-324", 1, 2, 0, 4.9406564584124654e-324, 19},
      {"-0.00E+00", 1, 2, 0, -0.0, 19},
  };
  check_cases(cases, std::size(cases));
}

// Fixed point holds up to 14 characters, and the point counts even at precision 0, where it is not
// printed. Thus 13 digits stay, 14 digits go to scientific notation, and 99999999999.99 just fits.
// The sign comes from the value, not from the rounded digits: -0.001 gives -0.00.
TEST(FormatDecimal, FixedPointAndLengthRule) {
  const Case cases[] = {
      {"16", 2, 0, 0, 15.5, 19},
      {"14", 2, 0, 0, 14.5, 19},  // the conversion rounds a tie to even
      {"-0.00", 2, 2, 0, -0.001, 19},
      {"0.00", 2, 2, 0, 0.0, 19},
      {"1234567890123", 2, 0, 0, 1234567890123.0, 19},
      {"1E+13", 2, 0, 0, 12345678901234.0, 19},
      {"99999999999.99", 2, 2, 0, 99999999999.99, 19},
      {"1.23E+11", 2, 2, 0, 123456789012.5, 19},
      {"1.79769313E+308", 2, 8, 0, 1.7976931348623157e308, 19},
      {"-1", 2, 3, 12, -1.0, 19},
  };
  check_cases(cases, std::size(cases));
}

// The fixed-point text is the standard conversion's ("%#.*lf", rounding to
// nearest with ties to even) for every kind of value: ties at each precision,
// magnitudes either side of 2^53, tiny and subnormal values, negative zero,
// and many values at random across the range of the notation.
TEST(FormatDecimal, FixedPointTextAsTheStandardConversionWritesIt) {
  std::vector<double> values = {0.0,         -0.0,
                                0.5,         1.5,
                                2.5,         -2.5,
                                0.125,       0.375,
                                1e-9,        5e-9,
                                -5e-9,       4.9406564584124654e-324,
                                0x1p52,      0x1p53 - 1.0,
                                0x1p53,      1e-320,
                                0.005,       1234.5678905,
                                999.9999999, 9.5,
                                0.045,       1.0000000049999999};
  // A k / 256 is exact in binary and the whole number added keeps it so. For k = 64 the value is
  // 3.25, a true tie at one decimal, which must go to 3.2.
  for (int k = 1; k <= 256; ++k) values.push_back(k / 256.0 + (k % 7) * 3.0);  // exact ties
  // The seed is fixed, so every run tests the same values and a failure can be repeated.
  std::mt19937_64 random(15);
  for (int k = 0; k < 20000; ++k) {
    // Powers of ten from -10 to 11, which reach from values that print as zero to those near the
    // length limit.
    const double magnitude = std::pow(10.0, static_cast<int>(random() % 22) - 10);
    // The upper 53 of the 64 bits, scaled by 2^-53: a double in [0, 1) with no rounding on the
    // way.
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    values.push_back((random() & 1 ? -1.0 : 1.0) * unit * magnitude);
  }
  for (const double value : values) {
    for (int p = 0; p <= 8; ++p) {
      set_units(2, p, 0);
      char expected[400];
      // The # flag keeps the point at precision 0, so the length measured is the one the length
      // rule goes by.
      const int length = std::snprintf(expected, sizeof expected, "%-#.*lf", p, value);
      if (length > 14) continue;  // scientific notation by the length rule
      // At precision 0 the point was needed only for the count: 15.5 measures 3 as "16." but is
      // printed as 16.
      if (p == 0) std::snprintf(expected, sizeof expected, "%.0lf", value);
      ASSERT_EQ(padded(expected, 19), format_decimal(value, 19))
          << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << ") prec "
          << p;
    }
  }
}

// Rounding comes before the zero rules: 0.999 is first 1.00, then 1. Trailing zeros are dropped
// only after the point, so 10 stays 10, and a zero value keeps one digit when both rules apply. A
// code below 0 counts as 0, while 16 still drops both kinds of zero.
TEST(FormatDecimal, ZeroRulesOfZin) {
  const Case cases[] = {
      {"0.50", 2, 2, 0, 0.5, 19},        {"3.00", 2, 2, 3, 3.0, 19},
      {"0.50", 2, 2, -1, 0.5, 19},       {".50", 2, 2, 4, 0.5, 19},
      {"3.00", 2, 2, 7, 3.0, 19},        {"-.50", 2, 2, 5, -0.5, 19},
      {".00", 2, 2, 4, 0.0, 19},         {"-.00", 2, 2, 4, -0.001, 19},
      {"0.5", 2, 2, 8, 0.5, 19},         {"3", 2, 2, 8, 3.0, 19},
      {"0", 2, 2, 11, 0.0, 19},          {"10", 2, 2, 8, 10.0, 19},
      {"10.5", 2, 2, 9, 10.5, 19},       {"-0.5", 2, 2, 8, -0.5, 19},
      {".5", 2, 2, 12, 0.5, 19},         {"3", 2, 2, 15, 3.0, 19},
      {"0", 2, 2, 12, 0.0, 19},          {"-.5", 2, 2, 13, -0.5, 19},
      {"-0", 2, 2, 12, -0.001, 19},      {".5", 2, 2, 16, 0.5, 19},
      {".00000001", 2, 8, 12, 1e-8, 19}, {"1", 2, 2, 12, 0.999, 19},
      {"16", 2, 0, 12, 15.5, 19},
  };
  check_cases(cases, std::size(cases));
}

// Every code of 0 to 15 with a value below 1: the zero before the point goes
// for 4 to 7 and 12 to 15, in decimal and in engineering units alike; the
// trailing zeros go for 8 to 15.
TEST(FormatDecimal, ZeroBeforeThePointByEveryCode) {
  // The index is the ZIN code itself. Codes 0 to 3 give the same text, as the two low bits matter
  // only to architectural units.
  const char* decimal[16] = {"0.50", "0.50", "0.50", "0.50", ".50", ".50", ".50", ".50",
                             "0.5",  "0.5",  "0.5",  "0.5",  ".5",  ".5",  ".5",  ".5"};
  const char* engineering[16] = {"0.50\"", "0.50\"", "0.50\"", "0.50\"", ".50\"", ".50\"",
                                 ".50\"",  ".50\"",  "0.5\"",  "0.5\"",  "0.5\"", "0.5\"",
                                 ".5\"",   ".5\"",   ".5\"",   ".5\""};
  for (int zin = 0; zin < 16; ++zin) {
    set_units(2, 2, zin);
    EXPECT_EQ(padded(decimal[zin], 19), format_distance(0.5, 19)) << "zin " << zin;
    // format_distance picks the notation from the settings, so they are set again between the two
    // calls.
    set_units(3, 2, zin);
    EXPECT_EQ(padded(engineering[zin], 19), format_distance(0.5, 19)) << "zin " << zin;
  }
}

// 23.999 is 1 foot and 11.999 inches; at two decimals that would read 12.00, so it becomes
// 2'-0.00", while 23.994 stays at 11.99. Feet of zero are left out, inches of zero are not. The
// marks count towards the length: 8333333'-4.00" has 14 characters and stays, one more digit of
// feet goes to scientific notation.
TEST(FormatEngineering, FeetAndDecimalInches) {
  const Case cases[] = {
      {"1'-3.50\"", 3, 2, 0, 15.5, 19},
      {"-1'-3.50\"", 3, 2, 0, -15.5, 19},
      {"3.50\"", 3, 2, 0, 3.5, 19},
      {"0.00\"", 3, 2, 0, 0.0, 19},
      {"-0.00\"", 3, 2, 0, -0.001, 19},
      {"1'-4\"", 3, 0, 0, 15.5, 19},
      {"2'-0\"", 3, 2, 8, 24.0, 19},
      {"1'-3.5\"", 3, 2, 8, 15.5, 19},
      {".50\"", 3, 2, 4, 0.5, 19},
      {"2'-.00\"", 3, 2, 4, 24.0, 19},
      {".5\"", 3, 2, 12, 0.5, 19},
      // Inches that read 12 at the precision carry into the feet.
      {"2'-0.00\"", 3, 2, 0, 23.999, 19},
      {"1'-0.00\"", 3, 2, 0, 11.999, 19},
      {"2'-0\"", 3, 0, 0, 23.5, 19},
      {"2'-.00\"", 3, 2, 4, 23.999, 19},
      {"2'-0\"", 3, 2, 8, 23.999, 19},
      {"-2'-0.00\"", 3, 2, 0, -23.999, 19},
      {"1'-11.99\"", 3, 2, 0, 23.994, 19},
      // Length rule: 15 characters or more go to scientific notation.
      {"8333333'-4.00\"", 3, 2, 0, 100000000.0, 19},
      {"1.00E+09", 3, 2, 0, 1000000000.0, 19},
      {"1'-3", 3, 2, 0, 15.5, 4},
  };
  check_cases(cases, std::size(cases));
}

TEST(FormatArchitectural, ZeroFeetAndInchesByZinModuloFour) {
  // Rows: F, I, N zero or not, with F = 2, I = 3 and the fraction 1/2.
  const double values[8] = {0.0, 0.5, 3.0, 3.5, 24.0, 24.5, 27.0, 27.5};
  // One column for each remainder of ZIN by 4: 0 drops zero feet and zero inches, 1 keeps both, 2
  // keeps the feet only, 3 the inches only. Something always remains for a value of 0, and a
  // fraction after feet brings its zero inches back, as in 2'-0 1/2".
  const char* expected[8][4] = {
      {"0\"", "0'-0\"", "0'", "0\""},
      {"1/2\"", "0'-0 1/2\"", "0'-0 1/2\"", "1/2\""},
      {"3\"", "0'-3\"", "0'-3\"", "3\""},
      {"3 1/2\"", "0'-3 1/2\"", "0'-3 1/2\"", "3 1/2\""},
      {"2'", "2'-0\"", "2'", "2'-0\""},
      {"2'-0 1/2\"", "2'-0 1/2\"", "2'-0 1/2\"", "2'-0 1/2\""},
      {"2'-3\"", "2'-3\"", "2'-3\"", "2'-3\""},
      {"2'-3 1/2\"", "2'-3 1/2\"", "2'-3 1/2\"", "2'-3 1/2\""},
  };
  for (int row = 0; row < 8; ++row) {
    for (int z = 0; z < 4; ++z) {
      // Adding 4 or 12 must change nothing: the bits that govern decimal zeros have no say here.
      for (int zin : {z, z + 4, z + 12}) {
        set_units(4, 1, zin);
        EXPECT_EQ(padded(expected[row][z], 19), format_distance(values[row], 19))
            << "value " << values[row] << " zin " << zin;
      }
    }
  }
}

// The whole distance is rounded in units of the finest fraction and only then split. 23.999 is
// 95.996 quarters, so 96, which is 2 feet even; 15.4 is 123.2 eighths, so 123, which is 1'-3 3/8".
// Splitting first could leave 12 inches or a fraction of 4/4.
TEST(FormatArchitectural, RoundsBeforeSplitting) {
  const Case cases[] = {
      {"2'", 4, 2, 0, 23.999, 19},
      {"1'-4\"", 4, 0, 0, 15.5, 19},
      {"-0\"", 4, 2, 0, -0.001, 19},
      {"-1'-3 1/2\"", 4, 2, 0, -15.5, 19},
      {"1'-3 1/4\"", 4, 3, 0, 15.25, 19},
      {"1'-3 3/8\"", 4, 3, 0, 15.4, 19},
      {"1/256\"", 4, 8, 0, 0.00390625, 19},
      {"1'-3 ", 4, 2, 0, 15.5, 5},
      {"8333333333'-4\"", 4, 0, 0, 100000000000.0, 19},
      {"8.3E+11", 4, 1, 0, 830000000000.0, 19},
      // A ZIN below 0 counts as 0.
      {"2'", 4, 2, -1, 24.0, 19},
      {"1/2\"", 4, 2, -6, 0.5, 19},
  };
  check_cases(cases, std::size(cases));
}

// 0.3 is 1.2 quarters and gives 1/4 with no zero before it; 15.99 is 63.96 quarters and carries to
// 16. No point is counted here, so 14 digits still fit, one more than in decimal units.
TEST(FormatFractional, WholeUnitsAndReducedFraction) {
  const Case cases[] = {
      {"15 1/2", 5, 2, 0, 15.5, 19},
      {"16", 5, 2, 0, 16.0, 19},
      {"1/4", 5, 2, 0, 0.3, 19},
      {"0", 5, 2, 0, 0.0, 19},
      {"16", 5, 2, 0, 15.99, 19},
      {"16", 5, 0, 0, 15.5, 19},
      {"-0", 5, 2, 0, -0.001, 19},
      {"-15 1/2", 5, 2, 0, -15.5, 19},
      {"3/8", 5, 3, 0, 0.375, 19},
      {"255/256", 5, 8, 0, 0.99609375, 19},
      {"1", 5, 8, 0, 0.999, 19},
      {"15 1/2", 5, 2, 13, 15.5, 19},  // ZIN plays no part
      {"10000000000000", 5, 0, 0, 1e13, 19},
      {"1E+14", 5, 0, 0, 1e14, 19},
      {"15 1", 5, 2, 0, 15.5, 4},
  };
  check_cases(cases, std::size(cases));
}

// Precision is held to 0 to 8 in each notation tried: -3 acts as 0 and 12 as 8. With 32767 the
// fraction is in 256ths, and 128/256 is reduced to 1/2.
TEST(FormatDistance, PrecisionOutsideItsRangeTakesTheNearestEnd) {
  const Case cases[] = {
      {"2E+01", 1, -3, 0, 15.5, 19},
      {"1.55000000E+01", 1, 12, 0, 15.5, 19},
      {"16", 2, -1, 0, 15.5, 19},
      {"15.50000000", 2, 9, 0, 15.5, 19},
      {"1'-3.50000000\"", 3, 100, 0, 15.5, 19},
      {"16", 5, -32768, 0, 15.5, 19},
      {"15 1/2", 5, 32767, 0, 15.5, 19},
  };
  check_cases(cases, std::size(cases));
}

// NaN loses its sign, infinity keeps it. Neither takes an inch mark in units 3 and 4, and both are
// filled or cut to the width like numbers.
TEST(FormatDistance, ValuesThatAreNotFinite) {
  for (int units = 1; units <= 5; ++units) {
    const Case cases[] = {
        {"nan", units, 2, 0, nan_value, 19}, {"nan", units, 2, 0, -nan_value, 19},
        {"inf", units, 2, 0, inf_value, 19}, {"-inf", units, 2, 0, -inf_value, 19},
        {"-i", units, 2, 0, -inf_value, 2},
    };
    check_cases(cases, std::size(cases));
  }
}

// Whatever the value and the settings, a formatter gives exactly width
// characters and never runs over its areas.
TEST(FormatDistance, AlwaysExactlyWidthCharacters) {
  const double values[] = {0.0,
                           -0.0,
                           1e-320,
                           -4.9406564584124654e-324,
                           2.2250738585072014e-308,
                           1e-99,
                           0.5,
                           11.999999999,
                           -23.9999999,
                           1e15,
                           -9.87654321e200,
                           1.7976931348623157e308,
                           -1.7976931348623157e308,
                           nan_value,
                           inf_value,
                           -inf_value};
  // Used for precision and ZIN alike: both ends of the 16-bit range and the values on and around
  // the limits 0, 4, 8 and 16.
  const int settings[] = {-32768, -5, -1, 0, 1, 3, 4, 7, 8, 9, 12, 15, 16, 32767};
  for (int units = 1; units <= 5; ++units)
    for (int prec : settings)
      for (int zin : settings)
        for (double value : values)
          for (int width : {0, 1, 5, 14, 19, 34}) {
            set_units(units, prec, zin);
            const char* text = format_distance(value, width);
            ASSERT_NE(nullptr, text);
            // The terminating zero must stand exactly at width. Width 0 therefore asks for an
            // empty text, not for a null pointer.
            ASSERT_EQ(static_cast<size_t>(width), std::strlen(text))
                << "units " << units << " prec " << prec << " zin " << zin << " value " << value;
          }
}

// The order of the arguments does not matter, and a zero gives the other number back, so only two
// zeros give 0.
TEST(WholeGcd, EuclidOnWholeReals) {
  EXPECT_EQ(2.0, whole_gcd(6.0, 4.0));
  EXPECT_EQ(2.0, whole_gcd(2.0, 4.0));
  EXPECT_EQ(1.0, whole_gcd(3.0, 256.0));
  EXPECT_EQ(4.0, whole_gcd(0.0, 4.0));
  EXPECT_EQ(4.0, whole_gcd(4.0, 0.0));
  EXPECT_EQ(0.0, whole_gcd(0.0, 0.0));
  // NaN is unequal even to itself, so the result is tested with isnan rather than compared. An
  // infinite argument has to give NaN as well.
  EXPECT_TRUE(std::isnan(whole_gcd(nan_value, 4.0)));
  EXPECT_TRUE(std::isnan(whole_gcd(4.0, inf_value)));
}

}  // namespace
