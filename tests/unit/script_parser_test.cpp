// The script language of the headless backend: what each line becomes, and
// every refusal with the number of the line it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform/headless/script.h"
#include "console/platform/keys.h"

namespace {

// For keys pressed without Ctrl, whose last member is false. The Ctrl cases are written out in
// full, as theirs is true.
ScriptKey plain(uint16_t code) { return {code, key_scan(code), false}; }

// Parses a text that must give exactly one line. It uses EXPECT and ADD_FAILURE because the ASSERT
// macros need a function that returns void; on a wrong count it returns no keys instead of
// indexing an empty vector.
std::vector<ScriptKey> keys_of(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::string error;
  EXPECT_TRUE(parse_script(text, lines, error)) << text << ": " << error;
  if (lines.size() != 1) {
    ADD_FAILURE() << text << ": " << lines.size() << " lines";
    return {};
  }
  return lines[0].keys;
}

TEST(ScriptParser, KeyNamesGiveTheKeysAsTheKeyboardHandsThemOver) {
  // A key code holds the scan code in its high byte and the character in its low byte: a is
  // 0x1E61, and Ctrl+A keeps 1E but has character 01. Characters beyond ASCII have a zero high
  // byte, so é is 0x0082. After "type" one blank separates and the rest is typed, which is why
  // "type  a b" begins with a space key.
  const struct {
    const char* line;
    std::vector<ScriptKey> keys;
  } cases[] = {
      {"key Esc Enter Tab Backspace Space",
       {plain(KEY_ESC), plain(KEY_ENTER), plain(KEY_TAB), plain(KEY_BACKSPACE), plain(KEY_SPACE)}},
      {"key Up Down Left Right",
       {plain(KEY_UP), plain(KEY_DOWN), plain(KEY_LEFT), plain(KEY_RIGHT)}},
      {"key Home End PgUp PgDn",
       {plain(KEY_HOME), plain(KEY_END), plain(KEY_PGUP), plain(KEY_PGDN)}},
      {"key esc ENTER pgdn", {plain(KEY_ESC), plain(KEY_ENTER), plain(KEY_PGDN)}},
      {"key F1 f5 F10", {plain(KEY_F1), plain(KEY_F5), plain(KEY_F10)}},
      {"key 0x1E61 0X4b00", {plain(0x1E61), plain(KEY_LEFT)}},
      {"key Ctrl+A ctrl+z", {{0x1E01, 0x1E, true}, {0x2C1A, 0x2C, true}}},
      // The keys the keyboard filter swallows reach it as the keyboard gives them.
      {"key Ctrl+C Ctrl+Break Ctrl+Esc",
       {{KEY_CTRL_C, SCAN_C, true},
        {KEY_CTRL_BREAK, SCAN_SCROLL_LOCK, true},
        {KEY_ESC, SCAN_ESC, true}}},
      {"key a A 7 \" ~",
       {plain(0x1E61), plain(0x1E41), plain(0x0837), plain(0x2822), plain(0x297E)}},
      // Characters beyond ASCII come as Alt with the numeric pad gives them.
      {"key é ░", {plain(0x0082), plain(0x00B0)}},
      {"burst Down Down", {plain(KEY_DOWN), plain(KEY_DOWN)}},
      {"type 1'6\"", {plain(0x0231), plain(0x2827), plain(0x0736), plain(0x2822)}},
      {"type  a b", {plain(KEY_SPACE), plain(0x1E61), plain(KEY_SPACE), plain(0x3062)}},
      {"type ±°", {plain(0x00F1), plain(0x00F8)}},
  };
  for (const auto& c : cases) EXPECT_EQ(keys_of(c.line), c.keys) << c.line;
}

TEST(ScriptParser, EachCommandBecomesOneLineWithItsNumber) {
  const std::string text =
      "# a comment\n"
      "\n"
      "key Enter\r\n"
      "   burst Esc\n"
      "move 24 123.9\n"
      "click left\n"
      "click right\n"
      "wait 2.5\n"
      "shot a.png\n"
      "text b.txt\n"
      "raw c.raw\n"
      "state d.txt\n"
      "at-pause text e.txt\n"
      "type \n"
      "type";
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(parse_script(text, lines, error)) << error;
  // Stops the test here on a wrong count, because the checks below index lines without looking at
  // its size.
  ASSERT_EQ(11u, lines.size());
  const struct {
    ScriptStep step;
    int line;
  } expected[] = {
      {ScriptStep::Key, 3},   {ScriptStep::Burst, 4},    {ScriptStep::Move, 5},
      {ScriptStep::Click, 6}, {ScriptStep::Click, 7},    {ScriptStep::Wait, 8},
      {ScriptStep::Dump, 9},  {ScriptStep::Dump, 10},    {ScriptStep::Dump, 11},
      {ScriptStep::Dump, 12}, {ScriptStep::AtPause, 13},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(expected[i].step, lines[i].step) << i;
    EXPECT_EQ(expected[i].line, lines[i].line) << i;
  }
  EXPECT_EQ(24, lines[2].x);
  // The fraction is cut off, not rounded: 123.9 gives 123.
  EXPECT_EQ(123, lines[2].y);
  // A click keeps its button in x: 0 is left, 1 is right.
  EXPECT_EQ(0, lines[3].x);
  EXPECT_EQ(1, lines[4].x);
  // Exact comparison works because 2.5 has an exact binary form.
  EXPECT_EQ(2.5, lines[5].seconds);
  const ScriptDump dumps[] = {ScriptDump::Shot, ScriptDump::Text, ScriptDump::Raw,
                              ScriptDump::State, ScriptDump::Text};
  const char* paths[] = {"a.png", "b.txt", "c.raw", "d.txt", "e.txt"};
  // The dumps are steps 6 to 10. The last is the at-pause line, which carries the kind and path of
  // its dump just as a plain dump does, under a step of its own.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(dumps[i], lines[6 + i].dump) << i;
    EXPECT_EQ(paths[i], lines[6 + i].path) << i;
  }
}

// A line whose first non-blank character is "#" is a comment, however many
// blanks and tabs stand before it; so is a line of blanks alone.
TEST(ScriptParser, CommentsAndBlankLinesAfterBlanks) {
  const char* comments[] = {"#",  "# key Enter", "  # key Enter", "\t#x", " \t # shot a.png", "   ",
                            "\t", " \r"};
  for (const char* comment : comments) {
    std::vector<ScriptLine> lines;
    std::string error;
    // The key on the second line shows that a skipped line is still counted: its number must be 2,
    // not 1.
    const std::string text = std::string(comment) + "\nkey Esc\n";
    ASSERT_TRUE(parse_script(text, lines, error)) << comment << ": " << error;
    ASSERT_EQ(1u, lines.size()) << comment;
    EXPECT_EQ(2, lines[0].line) << comment;
  }
}

TEST(ScriptParser, EveryRefusalNamesItsLine) {
  // The messages are compared whole, line number included. Key names match in any case, but
  // commands do not, so "Key" is refused. A hexadecimal key needs four digits: 0x1E6 is one short.
  // The bytes C1 81 are an overlong UTF-8 form of 'A' (1 << 6 | 1 = 41h) and must not be typed as
  // A. "nan" and "inf" are refused although the standard number conversions accept them.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"key", "line 1: key needs at least one key"},
      {"key Enter\nburst", "line 2: burst needs at least one key"},
      {"\n\nkey Enterr", "line 3: unknown key 'Enterr'"},
      {"key F11", "line 1: unknown key 'F11'"},
      {"key F0", "line 1: unknown key 'F0'"},
      {"key 0x1E6", "line 1: unknown key '0x1E6'"},
      {"key 0x1E6G", "line 1: unknown key '0x1E6G'"},
      {"key Ctrl+1", "line 1: unknown key 'Ctrl+1'"},
      {"key ab", "line 1: unknown key 'ab'"},
      {"key \xE4\xB8\x80", "line 1: unknown key '\xE4\xB8\x80'"},
      {"key \xC3", "line 1: unknown key '\xC3'"},
      {"# ok\ntype a\xE4\xB8\x80", "line 2: a character that no key types"},
      {"type \xC1\x81", "line 1: a character that no key types"},
      {"move 1", "line 1: move needs two numbers X Y"},
      {"move 1 y", "line 1: move needs two numbers X Y"},
      {"move 1 2 3", "line 1: move needs two numbers X Y"},
      {"click middle", "line 1: click needs left or right"},
      {"click", "line 1: click needs left or right"},
      {"wait", "line 1: wait needs a number of seconds"},
      {"wait -1", "line 1: wait needs a number of seconds"},
      {"wait soon", "line 1: wait needs a number of seconds"},
      {"move nan 5", "line 1: move needs two numbers X Y"},
      {"move 5 -inf", "line 1: move needs two numbers X Y"},
      {"wait inf", "line 1: wait needs a number of seconds"},
      {"wait nan", "line 1: wait needs a number of seconds"},
      {"shot", "line 1: 'shot' is not a script command"},
      {"shot a b", "line 1: 'shot' is not a script command"},
      {"press Enter", "line 1: 'press' is not a script command"},
      {"Key Enter", "line 1: 'Key' is not a script command"},
      {"at-pause text", "line 1: 'at-pause' is not a script command"},
      {"at-pause photo a.png", "line 1: 'at-pause photo' is not a script command"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(parse_script(c.text, lines, error)) << c.text;
    EXPECT_EQ(c.error, error) << c.text;
  }
}

}  // namespace

// A position far beyond any int (found by fuzz_script: the conversion
// overflowed) is taken as far off the screen, where the pointer range holds
// it at the edge.
TEST(ScriptParser, MovesFarOffTheScreenStayFarOff) {
  // In C++ converting a double that int cannot hold is undefined, so the parser has to limit the
  // value first. 1e19 is too large even for a signed 64-bit integer, whose maximum is about
  // 9.2e18.
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(parse_script("move 2422222222222222222222222222222222222 123.9\nmove -1e300 1e19\n",
                           lines, error))
      << error;
  ASSERT_EQ(2u, lines.size());
  // Only the side of the screen is checked, not the exact limit: 640 and 350 are the first
  // positions past the right and bottom edges. The ordinary 123.9 beside the huge number must
  // still come out as 123.
  EXPECT_GE(lines[0].x, 640);
  EXPECT_EQ(123, lines[0].y);
  EXPECT_LT(lines[1].x, 0);
  EXPECT_GE(lines[1].y, 350);
}
