// dimtool's number reading: its quick paths read exactly what strtod reads,
// and everything else is strtod's reading; messages escape control bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "commands.h"

namespace {

// What the standard conversion reads, the whole text consumed.
bool strtod_reads(const char* text, double& value) {
  // Without this check the empty text would pass: strtod reads nothing, leaves stop at the start,
  // and the character there is already the ending NUL.
  if (*text == '\0') return false;
  char* stop = nullptr;
  value = std::strtod(text, &stop);
  // Text with no number at all, such as "abc", also fails here, since stop then stays at its first
  // letter. Blanks count only at the end: strtod skips them in front, so " 5" reads and "5 " does
  // not.
  return *stop == '\0';
}

// The ASSERT leaves only this helper, so the loops that call it go on to their next text.
void expect_as_strtod(const std::string& text) {
  double expected = 0, got = 0;
  const bool expected_ok = strtod_reads(text.c_str(), expected);
  const bool ok = read_number(text.c_str(), got);
  ASSERT_EQ(expected_ok, ok) << "'" << text << "'";
  if (!ok) return;
  // Two NaNs may differ in their bits, so it is enough that both readings are one.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(got)) << text;
  } else {
    // Comparing bytes tells -0 from 0, which == would call equal, and allows no difference in the
    // last bit.
    EXPECT_EQ(0, std::memcmp(&expected, &got, sizeof got)) << "'" << text << "': " << got;
  }
}

TEST(DimtoolReadNumber, EveryFormReadsAsStrtodReadsIt) {
  const char* const texts[] = {"0",
                               "-0",
                               "+0",
                               "15.5",
                               "-15.5",
                               "+15.5",
                               ".5",
                               "-.5",
                               "+.5",
                               "5.",
                               ".",
                               "-",
                               "+",
                               "",
                               " 5",
                               "5 ",
                               "+-5",
                               "-+5",
                               "0x1p3",
                               "-0x1.8p1",
                               "0x10",
                               "inf",
                               "-inf",
                               "nan",
                               "INF",
                               "1e400",
                               "-1e400",
                               "1e-400",
                               "4.9e-324",
                               "2.5e-324",
                               "1e",
                               "1e+",
                               "1e5",
                               "1E-3",
                               "1.5e+3",
                               "00012",
                               "1.2.3",
                               "1_000",
                               "abc",
                               "12345",
                               "-32768",
                               "32767",
                               "0.1",
                               "0.3",
                               "2.675",
                               "1.005",
                               "9007199254740993",
                               "123456789012345",
                               "1234567890123456",
                               "0.000000000000000000000001",
                               "1.0000000000000000000000000001",
                               "99999999999.995"};
  for (const char* text : texts) expect_as_strtod(text);
  // The fixed seed gives a build the same texts on every run, so a failure can be repeated.
  std::mt19937_64 random(11);
  char text[64];
  for (int k = 0; k < 200000; ++k) {
    // The shift leaves 53 bits, which a double holds exactly; the exponent runs from -90 to 29.
    // The largest value is below 2^82, 25 digits before the point, so even "%.11f" fits in text.
    const double v =
        std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 90);
    const int form = static_cast<int>(random() % 4);
    if (form == 0) std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 12), v);
    // v is never negative, so the sign is written by the format; 17 significant digits are enough
    // to name one double.
    if (form == 1) std::snprintf(text, sizeof text, "-%.17g", v);
    if (form == 2) std::snprintf(text, sizeof text, "%.*e", static_cast<int>(random() % 20), v);
    // Whole numbers from -5e16 up to just below 5e16: many lie beyond 2^53, where not every
    // integer has a double and the reading must round.
    if (form == 3)
      std::snprintf(text, sizeof text, "%lld",
                    static_cast<long long>(random() % 100000000000000000LL) - 50000000000000000LL);
    expect_as_strtod(text);
  }
}

// The value decides, not the spelling: "2.0", "1e1" and "0x2" are whole numbers within 1 to 34,
// while "0" and "35" lie just outside.
TEST(DimtoolReadNumber, SmallWholeNumbersInTheirRange) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } const cases[] = {{"2", true, 2},    {"-1", false, 0}, {"0005", true, 5}, {"2.0", true, 2},
                     {"2.5", false, 0}, {"", false, 0},   {"-", false, 0},   {"35", false, 0},
                     {"0", false, 0},   {"34", true, 34}, {"1e1", true, 10}, {"0x2", true, 2},
                     {" 3", true, 3},   {"3 ", false, 0}, {"nan", false, 0}, {"10000", false, 0}};
  for (const Case& c : cases) {
    int value = -99;
    EXPECT_EQ(c.ok, read_small_whole(c.text, 1, 34, value)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.value, value) << c.text;
    }
  }
}

TEST(DimtoolMessages, ControlCharactersAreEscaped) {
  // The literal is split because a hex escape takes every hex digit that follows: "\x07b" would be
  // the single character 0x7B.
  EXPECT_EQ("a\\x1b]0;x\\x07b", escaped("a\x1b]0;x\x07"
                                        "b"));
  EXPECT_EQ("1.5\\x0d", escaped("1.5\r"));
  // The length is given because the NUL inside would otherwise end the text after 8 of its 14
  // characters.
  EXPECT_EQ("tab\\x09 nul\\x00 del\\x7f", escaped(std::string_view("tab\t nul\0 del\x7f", 14)));
  // Bytes from 0x80 up pass unchanged, so UTF-8 text such as the degree sign stays readable.
  EXPECT_EQ("15\xc2\xb0 plain", escaped("15\xc2\xb0 plain"));
}

}  // namespace
