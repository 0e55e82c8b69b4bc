// The base angle as display text and exact text, in the five angle systems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "angular/display.h"
#include "angular/format.h"
#include "angular/parse.h"
#include "console/platform/backend.h"
#include "core/dimvars.h"

namespace {

// Display texts are filled with blanks to 16 characters.
std::string padded(const std::string& text) { return text + std::string(16 - text.size(), ' '); }

class AngleFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_dim_var_set();
    clear_angle_state();
  }
  void set(int system, int precision, double base) {
    dim_var_set.ints[SLOT_SYS_ANGLE] = static_cast<int16_t>(system);
    dim_var_set.ints[SLOT_ANGL_PREC] = static_cast<int16_t>(precision);
    dim_var_set.reals[SLOT_BASEANGLE] = base;
  }
  std::string shown(int system, int precision, double base) {
    set(system, precision, base);
    return format_angle();
  }
  double base() const { return dim_var_set.reals[SLOT_BASEANGLE]; }
};

double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * rad_per_deg; }

TEST_F(AngleFormat, QuarterTurnInEverySystem) {
  struct Case {
    const char* exact;
    const char* display_prec4;
    const char* display_prec0;
    int system;
  };
  const Case cases[] = {
      {"45.000000000000000", "45.0000", "45", 1},
      {"45d0'0.0000000000\"",
       "45\xF8"
       "0'0\"",
       "45\xF8", 2},
      {"50.000000000000000", "50.0000g", "50g", 3},
      {"0.785398163397448", "0.7854r", "1r", 4},
      {"N45d0'0.000000\"E",
       "N45\xF8"
       "0'0\"E",
       "N45\xF8"
       "E",
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    set(c.system, 4, pi / 4);
    EXPECT_EQ(c.exact, std::string(angle_exact_text()));
    EXPECT_EQ(padded(c.display_prec4), shown(c.system, 4, pi / 4));
    EXPECT_EQ(padded(c.display_prec0), shown(c.system, 0, pi / 4));
  }
}

TEST_F(AngleFormat, DegreesMinutesSecondsByPrecision) {
  const char* const expected[9] = {
      "46\xF8",
      "45\xF8"
      "31'",
      "45\xF8"
      "31'",
      "45\xF8"
      "30'45\"",
      "45\xF8"
      "30'45\"",
      "45\xF8"
      "30'45.0\"",
      "45\xF8"
      "30'45.00\"",
      "45\xF8"
      "30'45.000\"",
      "45\xF8"
      "30'45.000\"",
  };
  for (int p = 0; p <= 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(padded(expected[p]), shown(2, p, dms(45, 30, 45)));
  }
  // The same direction as a bearing: 90 - 45°30'45" in the first quadrant.
  EXPECT_EQ(padded("N44\xF8"
                   "29'15\"E"),
            shown(5, 3, dms(45, 30, 45)));
}

// Seconds that round to 60 at their printed decimals carry into the minutes,
// and 60 minutes into the degrees.
TEST_F(AngleFormat, PrintedSixtySecondsCarry) {
  struct Case {
    const char* expected;
    int precision;
    double degrees;
  };
  const Case cases[] = {
      {"46\xF8"
       "0'0\"",
       3, 45 + 59 / 60.0 + 59.6 / 3600},
      {"46\xF8"
       "0'0.0\"",
       5, 45 + 59 / 60.0 + 59.96 / 3600},
      {"46\xF8"
       "0'0.00\"",
       6, 45 + 59 / 60.0 + 59.996 / 3600},
      {"46\xF8"
       "0'0.000\"",
       7, 45 + 59 / 60.0 + 59.9996 / 3600},
      {"45\xF8"
       "31'0\"",
       4, 45 + 30 / 60.0 + 59.7 / 3600},
      {"-46\xF8"
       "0'0\"",
       3, -(45 + 59 / 60.0 + 59.6 / 3600)},
      {"-1\xF8"
       "0'0\"",
       3, -(59 / 60.0 + 59.6 / 3600)},
      {"45\xF8"
       "59'59.5\"",
       5, 45 + 59 / 60.0 + 59.5 / 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    dim_var_set.ints[SLOT_ANGL_PREC] = static_cast<int16_t>(c.precision);
    EXPECT_EQ(std::string(c.expected), format_dms(c.degrees));
  }
  // Through the form: a typed 45°59'59.6" and a bearing that carries.
  EXPECT_EQ(padded("46\xF8"
                   "0'0\""),
            shown(2, 3, dms(45, 59, 59.6)));
  EXPECT_EQ(padded("N45\xF8"
                   "0'0\"E"),
            shown(5, 3, dms(45, 0, 0.4)));
}

// The exact text is not rounded: its seconds may read 60, and it still reads
// back to the same angle.
TEST_F(AngleFormat, ExactSecondsMayReadSixty) {
  const double b = std::nextafter(46 * rad_per_deg, 0.0);
  set(2, 4, b);
  EXPECT_EQ("45d59'60.0000000000\"", std::string(angle_exact_text()));
  EXPECT_EQ(padded("46\xF8"
                   "0'0\""),
            std::string(format_angle()));
  EXPECT_DOUBLE_EQ(b, base());
}

TEST_F(AngleFormat, SignsAndRangesAfterEntry) {
  struct Case {
    const char* expected;
    int system;
    int precision;
    double base;
    double base_after;
  };
  const Case cases[] = {
      {"-0\xF8"
       "30'",
       2, 1, -0.5 * rad_per_deg, -0.5 * rad_per_deg},
      {"360.0000", 1, 4, 359.99999 * rad_per_deg, 359.99999 * rad_per_deg},
      {"270.0000", 1, 4, -half_pi, 270 * rad_per_deg},
      {"300.0000g", 3, 4, -half_pi, 300.0 / 200 * pi},
      {"4.7124r", 4, 4, -half_pi, 2.0 * pi - half_pi},
      {"-90\xF8"
       "0'0\"",
       2, 4, -half_pi, -half_pi},
      {"45.0000", 1, 4, 8 * pi + pi / 4, 45 * rad_per_deg},
      {"-45\xF8"
       "0'0\"",
       2, 4, -two_pi - pi / 4, -pi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(padded(c.expected), shown(c.system, c.precision, c.base));
    EXPECT_DOUBLE_EQ(c.base_after, base());
  }
}

TEST_F(AngleFormat, BearingAxesAndSignedNorth) {
  // The axis texts are exact comparisons with the stored constants.
  struct Case {
    const char* expected;
    double base;
  };
  const Case axes[] = {{"E", 0.0}, {"N", half_pi}, {"W", pi}, {"S", three_half_pi}, {"E", -0.0}};
  for (const Case& c : axes) {
    SCOPED_TRACE(c.expected);
    set(5, 4, c.base);
    EXPECT_EQ(std::string(c.expected), angle_exact_text());
    EXPECT_EQ(padded(c.expected), std::string(format_angle()));
    EXPECT_EQ(c.base, base());
  }
  // Between -90 and 0 degrees the exact text begins with "-N", which reads
  // back as the same direction, S 45° E.
  set(5, 4, -pi / 4);
  EXPECT_EQ("-N45d0'0.000000\"E", std::string(angle_exact_text()));
  EXPECT_EQ(padded("S45\xF8"
                   "0'0\"E"),
            std::string(format_angle()));
  EXPECT_DOUBLE_EQ(315 * rad_per_deg, base());
}

// Directions outside the quadrant table (-90 degrees or less, a full turn or
// more) are written as the same direction within one turn, without a sign.
TEST_F(AngleFormat, DirectionsOutsideOneTurnAsBearings) {
  struct Case {
    const char* expected_display;
    const char* expected_letters;  // first and last of the exact text
    double base;
  };
  const Case cases[] = {
      {"S45\xF8"
       "0'0\"W",
       "SW", -3 * pi / 4 - two_pi},
      {"N45\xF8"
       "0'0\"E",
       "NE", two_pi + pi / 4},
      {"E", "NE", two_pi},
      {"S45\xF8"
       "0'0\"E",
       "SE", -pi / 4 - 4 * two_pi},
      {"N10\xF8"
       "0'0\"W",
       "NW", -260 * rad_per_deg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected_display);
    set(5, 4, c.base);
    const std::string exact = angle_exact_text();
    EXPECT_EQ(c.expected_letters, exact.substr(0, 1) + exact.substr(exact.size() - 1));
    EXPECT_EQ(padded(c.expected_display), std::string(format_angle()));
    EXPECT_GE(base(), 0.0);
    EXPECT_LT(base(), two_pi);
  }
}

TEST_F(AngleFormat, PrecisionsOutsideTheTable) {
  struct Case {
    const char* expected;
    int system;
    int precision;
  };
  const Case cases[] = {
      {"57", 1, -3},
      {"57.295779513082 ", 1, 12},  // 12 decimals, cut at 16 characters
      {"1r", 4, -1},
      {"57\xF8", 2, -3},  // as ANGL PREC 0
      {"57\xF8"
       "17'44.806\"",
       2, 12},  // as ANGL PREC 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(padded(c.expected), shown(c.system, c.precision, 1.0));
  }
}

TEST_F(AngleFormat, UnknownSystemRepeatsThePreviousTexts) {
  EXPECT_EQ(padded(""), shown(0, 4, 1.0));
  EXPECT_EQ(1.0, base());
  set(1, 4, pi / 4);
  EXPECT_EQ("45.000000000000000", std::string(angle_exact_text()));
  EXPECT_EQ(padded("45.0000"), std::string(format_angle()));
  for (int system : {0, 6, -1, 300}) {
    SCOPED_TRACE(system);
    EXPECT_EQ(padded("45.0000"), shown(system, 4, 2.5));
    EXPECT_EQ("45.000000000000000", std::string(angle_exact_text()));
    EXPECT_EQ(2.5, base());
  }
}

// Values from a file that are not finite, or too large to be written in the
// unit of the system, are shown by name and left as they are.
TEST_F(AngleFormat, ValuesThatAreNotFiniteShowTheirName) {
  struct Case {
    const char* expected;
    int system;
    double base;
  };
  const Case cases[] = {
      {"nan", 1, std::nan("")}, {"nan", 2, -std::nan("")}, {"inf", 3, INFINITY},
      {"-inf", 4, -INFINITY},   {"nan", 5, std::nan("")},  {"-inf", 5, -INFINITY},
      {"inf", 1, 1e308},        {"-inf", 2, -1e308},       {"inf", 5, 1e308},
  };
  const unsigned bells = bell_count;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const double before = c.base;
    EXPECT_EQ(padded(c.expected), shown(c.system, 4, c.base));
    EXPECT_EQ(0, std::memcmp(&before, &dim_var_set.reals[SLOT_BASEANGLE], sizeof before));
  }
  EXPECT_EQ(bells, bell_count);
  // Radians hold the largest values: they are reduced into one turn.
  EXPECT_EQ(padded("5.7209r"), shown(4, 4, 1e308));
}

// However large the angle, the texts stay well formed: 16 characters for the
// display, and entry leaves an angle within one turn.
TEST_F(AngleFormat, ManyTurnsStayWellFormed) {
  const double bases[] = {1e300, -1e300, 1e15, -123456.789, 1e-300, -1e-300, 2e306};
  for (int system = 1; system <= 5; ++system) {
    for (int precision = -2; precision <= 10; ++precision) {
      for (double b : bases) {
        SCOPED_TRACE(testing::Message() << system << " " << precision << " " << b);
        set(system, precision, b);
        const std::string exact = angle_exact_text();
        EXPECT_LT(exact.size(), 400u);
        const std::string text = format_angle();
        EXPECT_EQ(16u, text.size());
        EXPECT_EQ(std::string::npos, text.find("nan"));
        EXPECT_LT(std::fabs(base()), two_pi * 1.0000001);
      }
    }
  }
}

}  // namespace
