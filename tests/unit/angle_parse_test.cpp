// Typed angles back to BASEANGLE: the number reader of the decimal systems,
// degrees/minutes/seconds, bearings and "<<" degrees entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "angular/format.h"
#include "angular/parse.h"
#include "console/platform/backend.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "entry/entry.h"

namespace {

// The display text without its trailing blanks.
std::string trimmed(const char* text) {
  std::string s = text;
  EXPECT_EQ(16u, s.size());
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class AngleParse : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_dim_var_set();
    clear_angle_state();
  }
  // Types text in the given system at ANGL PREC 4; the display text, whether
  // it was refused, and how many bells rang.
  std::string enter(int system, const char* text, double base = 0.0) {
    dim_var_set.ints[SLOT_SYS_ANGLE] = static_cast<int16_t>(system);
    dim_var_set.ints[SLOT_ANGL_PREC] = 4;
    dim_var_set.reals[SLOT_BASEANGLE] = base;
    std::strncpy(buffer, text, sizeof buffer - 1);
    const unsigned bells_before = bell_count;
    // Through the entry, which shows the refusal the reader reports.
    const AngleReading reading = read_angle(buffer);
    const std::string display = trimmed(reading.display);
    refused = reading.refused;
    bells = bell_count - bells_before;
    return display;
  }
  double base() const { return dim_var_set.reals[SLOT_BASEANGLE]; }
  char buffer[1024] = {};
  bool refused = false;
  unsigned bells = 0;
};

struct EntryCase {
  const char* expected;  // display text at ANGL PREC 4, without blanks
  double degrees;        // BASEANGLE afterwards, in degrees
  int system;
  const char* text;
};

TEST_F(AngleParse, AcceptedEntries) {
  const EntryCase cases[] = {
      // Decimal degrees, reduced into one turn from 0 up.
      {"315.0000", 315, 1, "-45"},
      {"45.0000", 45, 1, "405"},
      {"45.5000", 45.5, 1, "45.5"},
      {"45.0000", 45, 1, " 45"},
      {"45.0000", 45, 1, "45."},
      {"100.0000", 100, 1, "1e2"},
      {"8.0000", 8, 1, "0x1p3"},
      {"0.0000", 0, 1, "-360"},
      // Degrees, minutes and seconds, the sign kept.
      {"45\xF8"
       "30'15\"",
       45 + 30 / 60.0 + 15 / 3600.0, 2, "45d30'15\""},
      {"45\xF8"
       "0'0\"",
       45, 2, "45d30"},
      {"45\xF8"
       "30'0\"",
       45.5, 2, "45d30'15"},
      {"45\xF8"
       "0'30\"",
       45 + 30 / 3600.0, 2, "45d30\""},
      {"0\xF8"
       "30'0\"",
       0.5, 2, "30'"},
      {"0\xF8"
       "0'13\"",
       12.5 / 3600, 2, "12.5\""},
      {"-45\xF8"
       "30'0\"",
       -45.5, 2, "-45d30'"},
      {"-45\xF8"
       "0'0\"",
       -45, 2, "-+45"},
      {"40\xF8"
       "0'0\"",
       40, 2, "400d"},
      {"46\xF8"
       "15'0\"",
       46.25, 2, "45d75'"},
      {"45\xF8"
       "0'1\"",
       45 + 0.5 / 3600, 2, "45D.5\""},
      {"45\xF8"
       "0'31\"",
       45 + 30.5 / 3600, 2, "45d30.5\""},
      {"0\xF8"
       "30'1\"",
       0.5 + 0.5 / 3600, 2, "30'.5\""},
      {"0\xF8"
       "30'0\"",
       0.5, 2, "30'\""},
      {"0\xF8"
       "0'0\"",
       0, 2, "-0"},
      {"0\xF8"
       "0'0\"",
       0, 2, "-360d"},
      {"45\xF8"
       "0'0\"",
       45, 2, "+45"},
      // Grads and radians.
      {"350.0000g", 315, 3, "-50"},
      {"0.0000g", 0, 3, "-400"},
      {"5.2832r", (2 * 3.141592653589793 - 1) * 180 / 3.141592653589793, 4, "-1"},
      {"0.7168r", (7 - 2 * 3.141592653589793) * 180 / 3.141592653589793, 4, "7"},
      {"0.0000r", 0, 4, "-0"},
      // Bearings.
      {"N45\xF8"
       "0'0\"E",
       45, 5, "N45dE"},
      {"S45\xF8"
       "0'0\"W",
       225, 5, "S45dW"},
      {"N10\xF8"
       "0'0\"W",
       100, 5, "N10W"},
      {"S10\xF8"
       "0'0\"E",
       280, 5, "S10E"},
      {"N", 90, 5, "N"},
      {"S", 270, 5, "-N"},
      {"W", 180, 5, "+W"},
      {"E", 0, 5, "-E"},
      {"S45\xF8"
       "0'0\"E",
       315, 5, "-N45dE"},
      {"S45\xF8"
       "0'0\"E",
       315, 5, "+S45dE"},
      {"N45\xF8"
       "0'0\"E",
       45, 5, "-S45dE"},
      {"N45\xF8"
       "30'0\"E",
       44.5, 5, "n45d30'e"},
      {"E", 0, 5, "N90dE"},
      {"W", 180, 5, "S90dW"},
      {"N40\xF8"
       "0'0\"E",
       50, 5, "N400dE"},
      {"E", 0, 5, "S90dE"},  // a full turn is direction 0
      {"N", 90, 5, "N0E"},
      {"N0\xF8"
       "0'1\"E",
       90 - 0.5 / 3600, 5, "N.5\"E"},
      // Decimal degrees after "<<", shown in the current system.
      {"90.0000", 90, 1, "<<90"},
      {"90\xF8"
       "0'0\"",
       90, 2, "<<90"},
      {"100.0000g", 90, 3, "<<90"},
      {"1.5708r", 90, 4, "<<90"},
      {"N", 90, 5, "<<90"},
      {"N45\xF8"
       "0'0\"W",
       135, 5, "<<135"},
      {"300.0000g", 270, 3, "<<-90"},
      {"270\xF8"
       "0'0\"",
       270, 2, "<<-90"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "system " << c.system << " text " << c.text);
    EXPECT_EQ(c.expected, enter(c.system, c.text));
    EXPECT_FALSE(refused);
    EXPECT_EQ(0u, bells);
    EXPECT_NEAR(c.degrees * rad_per_deg, base(), 1e-12);
    EXPECT_FALSE(std::signbit(base()) && base() == 0) << "a zero is +0";
  }
}

// A refused text shows "*SYNTAX*" once and keeps the old angle: systems 2 and
// 5 do not touch it, systems 1, 3 and 4 read it back from its exact text.
TEST_F(AngleParse, RefusedEntriesKeepTheAngle) {
  struct Case {
    const char* expected;  // the old angle shown again
    int system;
    const char* text;
  };
  const double old = 1.0;  // 57°17'44.806"
  const Case cases[] = {
      {"57.2958", 1, ""},
      {"57.2958", 1, "45d"},
      {"57.2958", 1, "45 "},
      {"57.2958", 1, "abc"},
      {"57.2958", 1, "inf"},
      {"57.2958", 1, "nan"},
      {"57.2958", 1, "1e999"},
      {"63.6620g", 3, "50g"},
      {"63.6620g", 3, ""},
      {"1.0000r", 4, "0.7854r"},
      {"57\xF8"
       "17'45\"",
       2, ""},
      {"57\xF8"
       "17'45\"",
       2, "45.5"},
      {"57\xF8"
       "17'45\"",
       2, "45d 30'"},
      {"57\xF8"
       "17'45\"",
       2, "+-45"},
      {"57\xF8"
       "17'45\"",
       2, "--45"},
      {"57\xF8"
       "17'45\"",
       2, "-"},
      {"57\xF8"
       "17'45\"",
       2, "45x"},
      {"57\xF8"
       "17'45\"",
       2, "45d'"},
      {"57\xF8"
       "17'45\"",
       2, "45d30'15\"x"},
      {"57\xF8"
       "17'45\"",
       2, "45d30x"},
      {"57\xF8"
       "17'45\"",
       2, "30'15x"},
      {"57\xF8"
       "17'45\"",
       2, "12.5"},
      {"57\xF8"
       "17'45\"",
       2, "12.5e1\""},
      {"57\xF8"
       "17'45\"",
       2, "45\"30"},
      {"57\xF8"
       "17'45\"",
       2, "1e3d"},
      {"57\xF8"
       "17'45\"",
       2, " 45"},
      {"57\xF8"
       "17'45\"",
       2, "<<"},
      {"N32\xF8"
       "42'15\"E",
       5, "N95dE"},
      {"N32\xF8"
       "42'15\"E",
       5, "E45dE"},
      {"N32\xF8"
       "42'15\"E",
       5, "W10dE"},
      {"N32\xF8"
       "42'15\"E",
       5, "N-45dE"},
      {"N32\xF8"
       "42'15\"E",
       5, "N45d"},
      {"N32\xF8"
       "42'15\"E",
       5, "NE"},
      {"N32\xF8"
       "42'15\"E",
       5, "N45xE"},
      {"N32\xF8"
       "42'15\"E",
       5, ""},
      {"N32\xF8"
       "42'15\"E",
       5, "X"},
      {"N32\xF8"
       "42'15\"E",
       5, "+"},
      {"N32\xF8"
       "42'15\"E",
       5, "-+N"},
      {"N32\xF8"
       "42'15\"E",
       5, "N 45E"},
      {"N32\xF8"
       "42'15\"E",
       5, "N45dS"},
      {"N32\xF8"
       "42'15\"E",
       5, "N.E"},
      {"N32\xF8"
       "42'15\"E",
       5, "45dE"},
      {"57\xF8"
       "17'45\"",
       2, "<<abc"},
      {"N32\xF8"
       "42'15\"E",
       5, "<<abc"},
      {"63.6620g", 3, "<<abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "system " << c.system << " text '" << c.text << "'");
    EXPECT_EQ(c.expected, enter(c.system, c.text, old));
    EXPECT_TRUE(refused);
    EXPECT_EQ(1u, bells);
    // A "<<" entry reads the old angle back in degrees: the bearing's exact
    // text holds its seconds to 6 decimals.
    EXPECT_NEAR(old, base(), c.text[0] == '<' ? 1e-11 : 1e-15);
    if (c.system == 2) {
      EXPECT_DOUBLE_EQ(old * deg_per_rad, angle_work_degrees);
    }
  }
}

// The reader itself only reads: a refused entry rings no bell and leaves the
// screen alone until the entry shows the refusal.
TEST_F(AngleParse, ReaderLeavesTheScreenToTheEntry) {
  for (const char* text : {"x", "<<x", "N 95 E"}) {
    SCOPED_TRACE(text);
    set_graphics_mode();
    static uint8_t before[sizeof frame_buffer];
    std::memcpy(before, frame_buffer, sizeof frame_buffer);
    for (int system = 1; system <= 5; ++system) {
      dim_var_set.ints[SLOT_SYS_ANGLE] = static_cast<int16_t>(system);
      std::strncpy(buffer, text, sizeof buffer - 1);
      const unsigned bells_before = bell_count;
      EXPECT_TRUE(parse_angle(buffer).refused) << system;
      EXPECT_EQ(bells_before, bell_count) << system;
    }
    EXPECT_EQ(0, std::memcmp(before, frame_buffer, sizeof frame_buffer));
  }
}

// In systems 1, 3 and 4 a refusal reads the exact text of the old angle, so
// the angle kept is brought into the system's range.
TEST_F(AngleParse, RefusalReducesTheOldAngleInDecimalSystems) {
  struct Case {
    const char* expected;
    double base_after;
    int system;
  };
  const Case cases[] = {
      {"270.0000", 270 * rad_per_deg, 1},
      {"300.0000g", 300.0 / 200 * pi, 3},
      {"4.7124r", 2.0 * pi - half_pi, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.expected, enter(c.system, "x", -half_pi));
    EXPECT_TRUE(refused);
    EXPECT_DOUBLE_EQ(c.base_after, base());
  }
  // Systems 2 and 5 leave it as it was, many turns and sign included.
  EXPECT_EQ(
      "-810\xF8"
      "0'0\"",
      enter(2, "x", -half_pi - 2 * two_pi));
  EXPECT_EQ(-half_pi - 2 * two_pi, base());
  // The bearing shows the direction within one turn.
  EXPECT_EQ(
      "N90\xF8"
      "0'0\"E",
      enter(5, "x", 10 * two_pi));
  EXPECT_EQ(10 * two_pi, base());
}

TEST_F(AngleParse, DmsReaderOutcomes) {
  dim_var_set.reals[SLOT_BASEANGLE] = 2.0;
  char accepted[] = "-45d30'";
  parse_dms(accepted);
  EXPECT_TRUE(dms_accepted);
  EXPECT_EQ(-45.5, angle_work_degrees);
  EXPECT_DOUBLE_EQ(-45.5 * rad_per_deg, base());

  char refused_text[] = "45d 30'";
  parse_dms(refused_text);
  EXPECT_FALSE(dms_accepted);
  EXPECT_DOUBLE_EQ(-45.5 * rad_per_deg, base());
  EXPECT_EQ(base() * deg_per_rad, angle_work_degrees);

  // Many turns: reduced below one turn, the sign kept.
  char turns[] = "-725d";
  parse_dms(turns);
  EXPECT_EQ(-5.0, angle_work_degrees);
  EXPECT_NEAR(-5 * rad_per_deg, base(), 1e-15);
}

// A typed number that is not finite is refused: no NaN or infinity is ever
// stored from typed text, in any notation.
TEST_F(AngleParse, NumbersThatAreNotFiniteAreRefused) {
  const std::string huge = "1" + std::string(400, '0');
  const struct {
    int system;
    std::string text;
  } cases[] = {
      {1, "inf"},
      {1, "-infinity"},
      {3, "nan"},
      {4, "1e400"},
      {2, huge},
      {2, huge + "d"},
      {2, "1d" + huge + "'"},
      {2, huge + "\""},
      {5, "N" + huge + "E"},
      {1, "<<nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    enter(c.system, c.text.c_str(), 0.5);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(std::isfinite(base()));
  }
  // Digits that a mark leaves unread do not count, however many.
  EXPECT_EQ(
      "45\xF8"
      "0'0\"",
      enter(2, ("45d" + huge.substr(0, 200)).c_str()));
  EXPECT_FALSE(refused);
}

// A value from a file that is not finite stays until a readable text replaces
// it; meanwhile it is shown by its name.
TEST_F(AngleParse, ValuesNotFiniteFromAFile) {
  const struct {
    const char* expected;
    int system;
    double base;
  } cases[] = {
      {"nan", 1, std::nan("")}, {"inf", 2, INFINITY},     {"-inf", 3, -INFINITY},
      {"nan", 4, std::nan("")}, {"inf", 5, INFINITY},     {"inf", 4, INFINITY},
      {"inf", 1, 1e308},        {"nan", 2, std::nan("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expected << " " << c.system);
    EXPECT_EQ(c.expected, enter(c.system, "junk", c.base));
    EXPECT_TRUE(refused);
    EXPECT_EQ(1u, bells);
    EXPECT_EQ(0, std::memcmp(&c.base, &dim_var_set.reals[SLOT_BASEANGLE], sizeof c.base));
    EXPECT_EQ(c.expected, enter(c.system, "<<junk", c.base));
    EXPECT_EQ(1u, bells);
  }
  EXPECT_EQ("45.0000", enter(1, "45", std::nan("")));
  EXPECT_EQ("N", enter(5, "<<90", INFINITY));
  EXPECT_EQ(half_pi, base());
}

TEST_F(AngleParse, UnknownSystemReadsNothing) {
  EXPECT_EQ("45.0000", enter(1, "45"));
  for (int system : {0, 6, -2}) {
    SCOPED_TRACE(system);
    EXPECT_EQ("45.0000", enter(system, "90", 3.0));
    EXPECT_FALSE(refused);
    EXPECT_EQ(3.0, base());
    EXPECT_EQ("45.0000", enter(system, "<<90", 3.0));
    EXPECT_EQ(system, dim_var_set.ints[SLOT_SYS_ANGLE]);
  }
}

}  // namespace
