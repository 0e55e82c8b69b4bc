// Typed distances back to numbers, and the refusals with their status words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "console/platform/backend.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "linear/parse.h"

namespace {

// What the reader makes of a text: the value, or the status of a refusal.
enum Outcome { READ, SYNTAX, RANGE };

// One row of a table: the text, the unit system it is read under and the result wanted. In refusal
// rows the value is a filler 0 that no check looks at.
struct Case {
  Outcome expected;
  double value;  // when READ
  int units;
  const char* text;
};

// The previous value passed to both calls for each case. No row expects it as a result, so getting
// it back can only mean that the text was refused.
constexpr double kept = -777.25;

// Runs each text through parse_distance and then through read_distance and compares the two. The
// order matters for the bell: the count must stand still after the first call and may move only in
// the second.
void check_cases(const Case* cases, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    const Case& c = cases[k];
    // The units are stored after the clear, so that the row's own unit system is the one in force
    // for both calls.
    clear_dim_var_set();
    dim_var_set.ints[SLOT_SYS_UNITS] = static_cast<int16_t>(c.units);
    // The later checks compare against this count, so rings from earlier rows do not matter.
    const unsigned bells = bell_count;
    const DistanceReading reading = parse_distance(c.text, &kept);
    const double value = reading.value;
    const std::string where =
        std::string("text \"") + c.text + "\" units " + std::to_string(c.units);
    // The reader only reads; the entry shows its refusal with the bell.
    EXPECT_EQ(bells, bell_count) << where;
    const double entered = read_distance(c.text, &kept);
    // The entry stores what the reader read, but a zero always as +0.
    const double stored = reading.refusal == DistanceRefusal::none && value == 0 ? 0.0 : value;
    // Bytes are compared because == holds +0 and -0 equal. For "-0" the reader gives -0.0, stored
    // becomes +0.0, and the entry must give exactly that. After a refusal both sides are the kept
    // value.
    EXPECT_EQ(0, std::memcmp(&stored, &entered, sizeof value)) << where;
    if (c.expected == READ) {
      EXPECT_EQ(DistanceRefusal::none, reading.refusal) << where;
      EXPECT_EQ(c.value, value) << where;
      // The comparison above cannot tell "-0" from "0", so the sign bit is checked separately.
      EXPECT_EQ(std::signbit(c.value), std::signbit(value)) << where;
      EXPECT_EQ(bells, bell_count) << where;
    } else {
      EXPECT_EQ(c.expected == SYNTAX ? DistanceRefusal::syntax : DistanceRefusal::range,
                reading.refusal)
          << where;
      EXPECT_EQ(kept, value) << where;
      // Exactly one ring, and it comes from read_distance, since the count was already found
      // unchanged after parse_distance.
      EXPECT_EQ(bells + 1, bell_count) << where;
    }
  }
}

TEST(ParseDistance, PlainNumbersInEveryUnitSystem) {
  // Plain numbers must read alike under each of these settings, -1 and 7 included.
  for (int units = -1; units <= 7; ++units) {
    // The table is built inside the loop because its rows carry the current units. The limits are
    // on the size of the number: 1e99 and 1e-99 are read, 1e100 and 1e-100 refused, while zero
    // itself is accepted. Blanks may follow a number but not lead it.
    const Case cases[] = {
        {READ, 15.5, units, "15.5"},    {READ, -2.0, units, "-2"},
        {READ, 1500.0, units, "1.5E3"}, {READ, 0.0, units, "0"},
        {READ, -0.0, units, "-0"},      {READ, 1e99, units, "1e99"},
        {READ, 1e-99, units, "1e-99"},  {READ, -1e99, units, "-1e99"},
        {READ, 16.0, units, "0x10"},    {READ, 2.5, units, "+2.5   "},
        {READ, 0.0, units, "1e-400"},  // the conversion reads it as zero
        {RANGE, 0, units, "1e100"},     {RANGE, 0, units, "-1e100"},
        {RANGE, 0, units, "1e-100"},    {RANGE, 0, units, "1e999"},
        {RANGE, 0, units, "nan"},       {RANGE, 0, units, "-inf"},
        {SYNTAX, 0, units, ""},         {SYNTAX, 0, units, " 3"},
        {SYNTAX, 0, units, "\"3"},      {SYNTAX, 0, units, "3 1/2"},
        {SYNTAX, 0, units, "3 x"},      {SYNTAX, 0, units, "abc"},
        {SYNTAX, 0, units, "-"},        {SYNTAX, 0, units, "3,5"},
        {SYNTAX, 0, units, " "},        {SYNTAX, 0, units, "   "},  // blanks alone are no zero
    };
    check_cases(cases, std::size(cases));
  }
}

TEST(ParseDistance, InchMarkOnlyWhereInchesAreShown) {
  // Units 3, 4 and 6 take the inch mark; 0, 1, 2 and 5 refuse it. Only blanks may follow the mark.
  // With feet the total is in inches: 2'3" is 2 * 12 + 3 = 27. In the last row the mark is
  // accepted and the size is what gets refused.
  const Case cases[] = {
      {READ, 15.5, 3, "15.5\""},    {READ, 15.5, 4, "15.5\""}, {READ, 15.5, 6, "15.5\""},
      {SYNTAX, 0, 1, "15.5\""},     {SYNTAX, 0, 2, "15.5\""},  {SYNTAX, 0, 5, "15.5\""},
      {SYNTAX, 0, 0, "15.5\""},     {READ, 3.0, 3, "3\"   "},  {READ, 3.0, 4, "3\""},
      {SYNTAX, 0, 3, "3\" x"},      {SYNTAX, 0, 4, "3\"\""},   {READ, 27.0, 3, "2'3\""},
      {READ, 27.5, 4, "2'3-1/2\""}, {RANGE, 0, 3, "1e100\""},
  };
  check_cases(cases, std::size(cases));
}

TEST(ParseDistance, FeetAndInches) {
  // The sign covers the whole sum: -2'3.5 is -(24 + 3.5) = -27.5, not -24 + 3.5 = -20.5. Inches
  // after feet may be left out or start with a decimal point. A minus may be followed by a plus
  // before feet, but not the other way round.
  const Case cases[] = {
      {READ, 24.0, 3, "2'"},    {READ, 24.0, 4, "2'"},
      {READ, 27.0, 3, "2'3"},   {READ, 15.0, 4, "1'3"},
      {READ, 27.5, 3, "2'3.5"}, {READ, 24.5, 4, "2'.5"},
      {READ, 35.0, 3, "2'11"},  {READ, -24.0, 3, "-2'"},
      {READ, -27.0, 4, "-2'3"}, {READ, -27.5, 3, "-2'3.5"},
      {READ, 24.0, 4, "+2'"},   {READ, -24.0, 4, "-+2'"},
      {READ, 0.0, 3, "0'"},     {SYNTAX, 0, 1, "2'"},
      {SYNTAX, 0, 2, "2'"},     {SYNTAX, 0, 5, "2'"},
      {SYNTAX, 0, 3, "1'-3"},  // no dash after the foot mark
      {SYNTAX, 0, 4, "2'12"},  // inches of 12 or more after feet
      {SYNTAX, 0, 4, "2.5'"},  // decimals in feet
      {SYNTAX, 0, 4, "2,5'"},   {SYNTAX, 0, 3, "2'3.5.5"},
      {SYNTAX, 0, 3, "2'3\"x"}, {SYNTAX, 0, 3, "2''"},
      {SYNTAX, 0, 3, "+-2'"},   {SYNTAX, 0, 3, "-+3"},  // nothing follows the whole units
      {SYNTAX, 0, 3, "2'3,5"},  {SYNTAX, 0, 3, "3x"},
  };
  check_cases(cases, std::size(cases));
}

TEST(ParseDistance, FractionsOfPowersOfTwo) {
  for (int units : {4, 5}) {
    // The bottom number must be a power of two up to 1024 and the top number smaller than it, so
    // 0/1 is read and 1/1 is not. An absent top number after a whole counts as 0, which makes 3-/2
    // equal to 3. The character between whole and fraction need not be a dash: 3x1/2 is read, yet
    // a comma or a point there is refused.
    const Case cases[] = {
        {READ, 0.75, units, "3/4"},
        {READ, 3.5, units, "3-1/2"},
        {READ, 15.5, units, "15-1/2"},
        {READ, 1200.25, units, "1200-1/4"},
        {READ, 0.0009765625, units, "1/1024"},
        {READ, 0.0, units, "0/1"},
        {READ, -3.5, units, "-3-1/2"},
        {READ, 3.0, units, "3-/2"},
        {READ, 3.5, units, "3x1/2"},
        {SYNTAX, 0, units, "3/3"},
        {SYNTAX, 0, units, "1/1"},  // a numerator as large as its power of two
        {SYNTAX, 0, units, "2/2"},
        {SYNTAX, 0, units, "4/4"},
        {SYNTAX, 0, units, "1024/1024"},
        {SYNTAX, 0, units, "15-2/2"},
        {SYNTAX, 0, units, "15-8/8"},
        {READ, 15.875, units, "15-7/8"},
        {SYNTAX, 0, units, "5/4"},
        {SYNTAX, 0, units, "1/3"},
        {SYNTAX, 0, units, "1/2048"},
        {SYNTAX, 0, units, "1/0"},
        {SYNTAX, 0, units, "1/"},
        {SYNTAX, 0, units, "1/-2"},
        {SYNTAX, 0, units, "1/2.0"},
        {SYNTAX, 0, units, "1/2x"},
        {SYNTAX, 0, units, "3-1.5/2"},
        {SYNTAX, 0, units, "3-1"},
        {SYNTAX, 0, units, "3--1/2"},
        {SYNTAX, 0, units, "3,1/2"},
        {SYNTAX, 0, units, "3.1/2"},
    };
    check_cases(cases, std::size(cases));
  }
  // Digits between the foot mark and a slash belong to the fraction: 2'11/16 is 24 + 0.6875 =
  // 24.6875, not 11 inches. After feet a top number of 12 is refused even over 16. Units 5 takes
  // fractions but no feet, and units 3 takes feet but no fractions.
  const Case by_units[] = {
      {READ, 24.75, 4, "2'3/4"}, {READ, 27.5, 4, "2'3-1/2"},    {READ, 24.75, 6, "2'3/4"},
      {SYNTAX, 0, 3, "2'3/4"},   {SYNTAX, 0, 3, "2'3-1/2"},     {SYNTAX, 0, 5, "2'3/4"},
      {SYNTAX, 0, 3, "3-1/2"},   {SYNTAX, 0, 3, "3/4"},         {SYNTAX, 0, 2, "3/4"},
      {SYNTAX, 0, 1, "3-1/2"},   {SYNTAX, 0, 0, "3/4"},         {READ, 0.5, 7, "1/2"},
      {SYNTAX, 0, 4, "2'12/16"}, {READ, 24.6875, 4, "2'11/16"}, {SYNTAX, 0, 4, "2'3-4/4"},
      {SYNTAX, 0, 4, "2'3-1/1"}, {SYNTAX, 0, 4, "2'4/4"},       {READ, 27.75, 4, "2'3-3/4"},
  };
  check_cases(by_units, std::size(by_units));
}

TEST(ParseDistance, ValuesThatOverflowAreRefused) {
  // 400 nines are far beyond the largest double, about 1.8e308. These strings must outlive the
  // table, which holds only pointers into them.
  std::string many_nines(400, '9');
  const std::string feet = many_nines + "'";
  const std::string whole_and_fraction = many_nines + "-1/2";
  const std::string big_numerator = "1-" + many_nines + "/2";
  // An overflowing whole or feet part is a matter of range. An overflowing top number is already a
  // syntax refusal, since it cannot be smaller than the 2 below it.
  const Case cases[] = {
      {RANGE, 0, 4, feet.c_str()},
      {RANGE, 0, 4, whole_and_fraction.c_str()},
      {SYNTAX, 0, 4, big_numerator.c_str()},
      {RANGE, 0, 3, many_nines.c_str()},
  };
  check_cases(cases, std::size(cases));
}

TEST(ParseDistance, RefusalShowsItsStatusWord) {
  // The status word stands in the eight cells of row 23 from column 2.
  auto status_cells = [](std::string& cells) {
    cells.clear();
    // Copies the pixels line by line, 14 lines of 64 bytes, so that comparing two strings compares
    // shape and colour of all eight cells.
    for (int y = 23 * CELL_HEIGHT; y < 24 * CELL_HEIGHT; ++y)
      cells.append(reinterpret_cast<const char*>(&frame_buffer[y][2 * CELL_WIDTH]), 8 * CELL_WIDTH);
  };
  // Both words fill the eight cells exactly; the shorter one has a leading blank.
  const struct {
    const char* text;
    const char* word;
  } cases[] = {{"2.5'", "*SYNTAX*"}, {"1e100", " *RANGE*"}};
  for (const auto& c : cases) {
    std::string expected, shown;
    set_graphics_mode();
    // The expected picture is made by printing the word directly, so the test needs no stored
    // pixels.
    print_at(c.word, 4, 0, 2, 23);
    status_cells(expected);
    // Starts the screen again, so that the word just printed for comparison cannot pass for one
    // shown by the entry.
    set_graphics_mode();
    clear_dim_var_set();
    dim_var_set.ints[SLOT_SYS_UNITS] = 4;
    const double previous = 3.0;
    std::string blank;
    status_cells(blank);
    EXPECT_EQ(3.0, parse_distance(c.text, &previous).value);
    status_cells(shown);
    EXPECT_EQ(blank, shown) << c.word << ": the reader itself writes nothing";
    EXPECT_EQ(3.0, read_distance(c.text, &previous));
    status_cells(shown);
    EXPECT_EQ(expected, shown) << c.word;
  }
  // A text that is read leaves the status cells alone.
  set_graphics_mode();
  std::string blank, after;
  status_cells(blank);
  const double previous = 3.0;
  EXPECT_EQ(27.0, read_distance("2'3", &previous));
  status_cells(after);
  EXPECT_EQ(blank, after);
}

TEST(ParseDistance, NoPreviousValueAndNoText) {
  // Without a previous value a refusal gives 0.0. A null text is refused as a syntax error and
  // gives back the previous value, just like an unreadable one.
  clear_dim_var_set();
  dim_var_set.ints[SLOT_SYS_UNITS] = 2;
  EXPECT_EQ(0.0, parse_distance("x", nullptr).value);
  EXPECT_EQ(DistanceRefusal::syntax, parse_distance("x", nullptr).refusal);
  const double previous = 5.0;
  EXPECT_EQ(5.0, parse_distance(nullptr, &previous).value);
  EXPECT_EQ(DistanceRefusal::syntax, parse_distance(nullptr, &previous).refusal);
}

TEST(ParseDistance, TextIsLeftAsItWas) {
  clear_dim_var_set();
  dim_var_set.ints[SLOT_SYS_UNITS] = 4;
  // The closing mark and the trailing blanks are accepted but are not part of the number, so a
  // reader might be tempted to cut them off in place.
  const char text[] = "2'3\"  ";
  char copy[sizeof text];
  std::memcpy(copy, text, sizeof text);
  const double previous = 0.0;
  EXPECT_EQ(27.0, parse_distance(copy, &previous).value);
  // The size includes the terminating zero, so a shifted end of the text would show as well.
  EXPECT_EQ(0, std::memcmp(copy, text, sizeof text));
}

}  // namespace
