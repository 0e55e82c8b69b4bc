// The rules of the set and of typed text that the panels and dimtool share:
// switches toggled with what they switch off, when an entry of a real keeps
// its value, and what the integer and text entries take.
#include "core/field_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/dimvars.h"
#include "entry/typed.h"

namespace {

// Any value but 0 counts as on, so 5 and -3 both toggle to 0, and switching on stores 1. With LIM
// at 1, switching TOL on sets LIM to 0 and returns SLOT_LIM; with LIM already off nothing else
// changes and the result is -1.
TEST(FieldRules, SwitchesToggleByMeaningAndTolAndLimExcludeEachOther) {
  struct Case {
    int slot;
    int16_t before, tol, lim;  // the switch, then TOL and LIM beforehand
    int16_t after;
    int also;  // the slot switched off with it
  };
  const Case cases[] = {
      {SLOT_TOL, 0, 0, 1, 1, SLOT_LIM},  {SLOT_LIM, 0, 1, 0, 1, SLOT_TOL},
      {SLOT_TOL, 0, 0, 0, 1, -1},        {SLOT_TOL, 1, 1, 7, 0, -1},  // off leaves LIM
      {SLOT_SAH, 5, 0, 1, 0, -1},        {SLOT_SAH, 0, 0, 1, 1, -1},
      {SLOT_CLOCKWISE, -3, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    clear_dim_var_set();
    dim_var_set.ints[SLOT_TOL] = c.tol;
    dim_var_set.ints[SLOT_LIM] = c.lim;
    // Written after TOL and LIM, so that in a row about one of these two the switch starts from
    // its own before value.
    dim_var_set.ints[c.slot] = c.before;
    EXPECT_EQ(c.also, toggle_switch(c.slot)) << c.slot;
    EXPECT_EQ(c.after, dim_var_set.ints[c.slot]) << c.slot;
    if (c.also >= 0) {
      EXPECT_EQ(0, dim_var_set.ints[c.also]) << c.slot;
    } else if (c.slot != SLOT_LIM) {
      EXPECT_EQ(c.lim, dim_var_set.ints[SLOT_LIM]) << c.slot;
    }
  }
}

// Lengths are tested only when the entry changes them: -1 over an old -1 is kept, -1 over 1 is
// refused. An unchanged NaN is kept as well, though it does not compare equal to itself. The
// limits differ by slot: 0 is kept for ASZ but refused for TXT.
TEST(FieldRules, AnEntryOfARealKeepsWhatItsRangeAllows) {
  const double nan = std::nan("");
  struct Case {
    int slot;
    double old, entered;
    bool kept;
  };
  const Case cases[] = {
      {SLOT_ASZ, 1, 0, true},          {SLOT_ASZ, 1, -1, false},
      {SLOT_ASZ, -1, -1, true},  // a length from a file entered again is not tested
      {SLOT_TSZ, nan, nan, true},      {SLOT_TXT, 1, 0, false},
      {SLOT_CEN, 1, -5, true},         {SLOT_TM, 0, -1e99, true},
      {SLOT_SCALE, -1, -1, false},  // the factors are tested on every entry
      {SLOT_ALTF, 1, 0, false},        {SLOT_LFAC, nan, nan, false},
      {SLOT_STYLE_HT, 1, 0, true},     {SLOT_STYLE_HT, 1, -0.5, false},
      {SLOT_STYLE_HT, nan, nan, true},  // only a value below 0 is refused
      {SLOT_BASEANGLE, 0, -7, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.kept, real_entry_kept(c.slot, c.old, c.entered))
        << c.slot << " " << c.old << " -> " << c.entered;
}

// Only the last line feed and what follows it go, so "mm\nin\n" keeps its first one. Precisions
// are lowered to 8 when above it, as 12 and 9 are here; the -1 shows that a value too low is not
// raised.
TEST(FieldRules, FittingCutsTextsAtTheirLastLineFeedAndLowersPrecisions) {
  clear_dim_var_set();
  std::snprintf(dim_var_set.texts[SLOT_POST], sizeof dim_var_set.texts[0], "mm\nin\n");
  dim_var_set.ints[SLOT_UNIT_PREC] = 12;
  dim_var_set.ints[SLOT_ANGL_PREC] = -1;
  dim_var_set.ints[SLOT_ALTD_PREC] = 9;
  fit_values_to_the_form();
  EXPECT_EQ(std::string("mm\nin"), dim_var_set.texts[SLOT_POST]);
  EXPECT_EQ(8, dim_var_set.ints[SLOT_UNIT_PREC]);
  EXPECT_EQ(-1, dim_var_set.ints[SLOT_ANGL_PREC]);
  EXPECT_EQ(8, dim_var_set.ints[SLOT_ALTD_PREC]);
}

// Just digits are taken, so a sign or a leading blank refuses the text. A leading zero does no
// harm: "08" is 8. Twenty nines, more than an int can hold, are refused and not wrapped into the
// range.
TEST(TypedText, TheIntegerEntryTakesDigitsWithinTheRange) {
  struct Case {
    const char* text;
    int range_code;
    bool taken;
    int value;
  };
  const Case cases[] = {
      {"3", integer_range(SLOT_SYS_UNITS), true, 3},
      {"0", integer_range(SLOT_SYS_ANGLE), false, 0},
      {"08", integer_range(SLOT_UNIT_PREC), true, 8},
      {"9", integer_range(SLOT_ANGL_PREC), false, 0},
      {"15", integer_range(SLOT_ZIN), true, 15},
      {"", integer_range(SLOT_ZIN), false, 0},
      {"-1", integer_range(SLOT_ZIN), false, 0},
      {" 1", integer_range(SLOT_ZIN), false, 0},
      {"99999999999999999999", integer_range(SLOT_ZIN), false, 0},
  };
  for (const Case& c : cases) {
    // A value no row expects: finding -7 afterwards shows that a refused text left the caller's
    // variable alone.
    int value = -7;
    EXPECT_EQ(c.taken, read_typed_integer(c.text, c.range_code, &value)) << c.text;
    EXPECT_EQ(c.taken ? c.value : -7, value) << c.text;
  }
  // A switch has no range of typed integers, which -1 tells.
  EXPECT_EQ(-1, integer_range(SLOT_TOL));
}

// As a block name, "." and the whole word "dot" in mixed case are taken without a look-up, while
// "dots" is a name like others. A point inside a name is refused, as is "_", but "]" passes.
TEST(TypedText, TheTextEntryTakesSuffixesAsTypedAndLooksBlockNamesUp) {
  struct Case {
    const char* text;
    NameMode mode;
    NameVerdict verdict;
  };
  const Case cases[] = {
      {"mm", NameMode::text, NameVerdict::taken},
      {"a-b c", NameMode::text, NameVerdict::taken},
      {"", NameMode::text, NameVerdict::empty},
      {"", NameMode::block_name, NameVerdict::empty},
      {".", NameMode::block_name, NameVerdict::taken},
      {"dOt", NameMode::block_name, NameVerdict::taken},
      {"dots", NameMode::block_name, NameVerdict::to_look_up},
      {"A]B", NameMode::block_name, NameVerdict::to_look_up},
      {"A_B", NameMode::block_name, NameVerdict::refused_character},
      {"A.B", NameMode::block_name, NameVerdict::refused_character},
  };
  for (const Case& c : cases) EXPECT_EQ(c.verdict, check_typed_name(c.text, c.mode)) << c.text;
  // An array and not a pointer to the literal, because the name is changed in place. Digits and
  // "]" must come through as they are.
  char name[] = "arrow1]z";
  upper_case_name(name);
  EXPECT_EQ(std::string("ARROW1]Z"), name);
}

TEST(TypedText, ADistanceThatReadsAsZeroIsStoredAsZero) {
  clear_dim_var_set();
  dim_var_set.ints[SLOT_SYS_UNITS] = 2;
  const double old = 5;
  const DistanceReading reading = read_typed_distance("-0", &old);
  EXPECT_EQ(DistanceRefusal::none, reading.refusal);
  // A comparison with 0 would not do, since -0.0 equals 0.0; only the sign bit shows that the
  // minus of "-0" is gone.
  EXPECT_FALSE(std::signbit(reading.value));
  // A refused text gives back the old value, here 5, so the caller can store the result either
  // way.
  EXPECT_EQ(old, read_typed_distance("x", &old).value);
}

}  // namespace
