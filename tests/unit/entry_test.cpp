// The line editor and the integer and distance entries, driven by a backend
// that hands the editor one group of keys each time it finds the buffer
// empty, as a user typing would.
#include "entry/entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/platform/backend.h"
#include "console/platform/dumps.h"
#include "console/platform/keyboard.h"
#include "console/platform/null/null.h"
#include "console/screen.h"
#include "core/dimvars.h"

namespace {

constexpr uint16_t RIGHT_CLICK = 0xFFFF;
constexpr uint16_t SNAPSHOT = 0xFFFE;  // read the screen at this point of the entry

std::vector<std::vector<uint16_t>> feed;
std::size_t fed;
int pauses;
std::vector<uint16_t> during_pause;

struct Screen {
  std::vector<std::string> chars, fg, bg;
};
Screen read_screen();
std::vector<Screen> snapshots;

void feed_poll() {
  uint16_t waiting;
  if (key_buffer_peek(&waiting)) return;
  if (fed == feed.size()) {
    key_buffer_push(KEY_ENTER);  // a test that forgot its Enter still ends
    return;
  }
  for (uint16_t key : feed[fed++]) {
    if (key == RIGHT_CLICK)
      cursor_state.button = 2;
    else if (key == SNAPSHOT)
      snapshots.push_back(read_screen());
    else
      key_buffer_push(key);
  }
}
void feed_pause(int) {
  ++pauses;
  for (uint16_t key : during_pause) key_buffer_push(key);
}
void feed_bell() {}
void feed_pointer_set(int, int) {}
void feed_close() {}
const PlatformBackend feed_backend = {feed_poll, feed_pause, feed_bell, feed_pointer_set,
                                      feed_close};

// One key per group for each character of text.
void type(const std::string& text) {
  for (char c : text) {
    const uint16_t scan = c == '.' ? 0x34 : 0x02;  // any scan code will do
    feed.push_back({static_cast<uint16_t>(scan << 8 | static_cast<unsigned char>(c))});
  }
}
void press(uint16_t key) { feed.push_back({key}); }

// The screen read back as characters, through the cell reading of dumps.
Screen read_screen() {
  // ctest runs tests side by side: each process reads its own file.
  const std::string path =
      testing::TempDir() + "entry_test_screen_" + std::to_string(getpid()) + ".txt";
  std::string error;
  EXPECT_TRUE(write_screen_text(path.c_str(), error)) << error;
  std::ifstream in(path);
  Screen s;
  std::string line;
  for (int i = 0; i < 77 && std::getline(in, line); ++i) {
    if (i < 25)
      s.chars.push_back(line);
    else if (i >= 26 && i < 51)
      s.fg.push_back(line);
    else if (i >= 52)
      s.bg.push_back(line);
  }
  std::remove(path.c_str());
  return s;
}
// Characters columns [from, from + n) of a row of code page 437 art, where
// each character may take several bytes of UTF-8.
std::string cells(const std::string& utf8_row, int from, int n) {
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < utf8_row.size();) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(utf8_row[i]);
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    if (column >= from && column < from + n) out += utf8_row.substr(i, len);
    i += len;
    ++column;
  }
  return out;
}

class Entry : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = &feed_backend;
    feed.clear();
    fed = 0;
    pauses = 0;
    during_pause.clear();
    snapshots.clear();
    key_buffer_clear();
    set_graphics_mode();
    cursor_state = {};
    clear_dim_var_set();
    dim_var_set.ints[SLOT_SYS_UNITS] = 2;
    dim_var_set.ints[SLOT_UNIT_PREC] = 4;
    print_at("*SELECT*", 3, 0, 2, 23);
  }
  void TearDown() override { platform = &null_backend; }
  std::string status() { return cells(read_screen().chars[23], 2, 8); }
};

TEST_F(Entry, TypedTextIsReturnedAndTheFieldShowsItOnTheBar) {
  type("0.25");
  press(KEY_ENTER);
  EXPECT_STREQ("0.25", edit_field(19, 20, 8));
  const Screen s = read_screen();
  EXPECT_EQ("0.25", cells(s.chars[8], 20, 4));
  EXPECT_EQ("0000", s.fg[8].substr(20, 4));  // blue cut out of the cyan bar
  EXPECT_EQ("3333", s.bg[8].substr(20, 4));
  EXPECT_EQ("███████████████", cells(s.chars[8], 24, 15));  // the mark is gone
  EXPECT_EQ("*SELECT*", cells(s.chars[23], 2, 8));
}

TEST_F(Entry, ModeWordAndMarkWhileEditing) {
  press(SNAPSHOT);
  type("ab");
  press(SNAPSHOT);
  press(KEY_ESC);
  press(SNAPSHOT);
  press(KEY_ENTER);
  EXPECT_STREQ("", edit_field(19, 20, 8));
  ASSERT_EQ(3u, snapshots.size());
  const Screen& start = snapshots[0];
  EXPECT_EQ(" *EDIT*  ", cells(start.chars[23], 2, 9));
  EXPECT_EQ("_██", cells(start.chars[8], 20, 3));
  EXPECT_EQ("0", start.fg[8].substr(20, 1));  // a blue mark on the cyan bar
  const Screen& typed = snapshots[1];
  EXPECT_EQ("ab_█", cells(typed.chars[8], 20, 4));
  // After Esc the field is a plain bar again with the mark on its first cell.
  const Screen& cleared = snapshots[2];
  EXPECT_EQ("_███", cells(cleared.chars[8], 20, 4));
  EXPECT_EQ(" *EDIT*  ", cells(cleared.chars[23], 2, 9));
  EXPECT_EQ(1, pauses);
}

TEST_F(Entry, EscClearsWithoutABeepAndDropsKeysTypedDuringThePause) {
  type("ab");
  press(KEY_ESC);
  during_pause = {0x2D78, 0x2D78};  // x x, typed while " *CLEAR*" shows
  type("c");
  press(KEY_ENTER);
  const unsigned bells = bell_count;
  EXPECT_STREQ("c", edit_field(19, 20, 8));
  EXPECT_EQ(bells, bell_count);
  EXPECT_EQ(1, pauses);
}

TEST_F(Entry, BackspaceAndLeftArrow) {
  const unsigned bells = bell_count;
  press(KEY_BACKSPACE);
  press(SNAPSHOT);
  type("ab");
  press(KEY_LEFT);
  press(SNAPSHOT);
  type("c");
  press(KEY_BACKSPACE);
  press(KEY_BACKSPACE);
  type("de");
  press(KEY_ENTER);
  EXPECT_STREQ("de", edit_field(5, 20, 8));
  EXPECT_EQ(bells + 1, bell_count);
  ASSERT_EQ(2u, snapshots.size());
  EXPECT_EQ(" *ERROR*", cells(snapshots[0].chars[23], 2, 8));
  EXPECT_EQ("4", snapshots[0].fg[23].substr(3, 1));
  EXPECT_EQ("a_███", cells(snapshots[1].chars[8], 20, 5));
}

TEST_F(Entry, FullFieldControlKeysAndKeysWithoutACharacter) {
  const struct {
    uint16_t key;
    const char* status;
  } cases[] = {
      {0x0433, "*SYNTAX*"},                         // a character into the full field
      {KEY_TAB, "*SYNTAX*"}, {0x3C00, "*SYNTAX*"},  // F2
      {KEY_UP, "*SYNTAX*"},  {0x00E1, " *EDIT* "},  // codes 130 to 255 are ignored without a word
  };
  for (const auto& c : cases) {
    feed.clear();
    fed = 0;
    snapshots.clear();
    type("12");
    press(c.key);
    press(SNAPSHOT);
    press(KEY_ENTER);
    EXPECT_STREQ("12", edit_field(2, 20, 8)) << std::hex << c.key;
    ASSERT_EQ(1u, snapshots.size());
    EXPECT_EQ(c.status, cells(snapshots[0].chars[23], 2, 8)) << std::hex << c.key;
    EXPECT_EQ("12", cells(snapshots[0].chars[8], 20, 2));  // the last character stays
  }
}

// Codes 32 to 129 are typed (129 is ü); from 130 (é) up a key is ignored
// without a word and takes no place in the field.
TEST_F(Entry, CodesUpTo129AreTypedAndFrom130Ignored) {
  type("a");
  press(0x0081);
  press(0x0082);
  press(0x00FF);
  press(SNAPSHOT);
  type("b");
  press(KEY_ENTER);
  EXPECT_STREQ(
      "a\x81"
      "b",
      edit_field(15, 47, 18));
  ASSERT_EQ(1u, snapshots.size());
  EXPECT_EQ("aü_█", cells(snapshots[0].chars[18], 47, 4));
  EXPECT_EQ(" *EDIT*  ", cells(snapshots[0].chars[23], 2, 9));
}

TEST_F(Entry, RightButtonEndsTheEntry) {
  type("7");
  press(RIGHT_CLICK);
  EXPECT_STREQ("7", edit_field(5, 20, 8));
  // Already held when the entry starts: it ends at the first pass.
  cursor_state.button = 2;
  feed.clear();
  fed = 0;
  feed.push_back({});  // no key comes
  EXPECT_STREQ("", edit_field(5, 20, 8));
}

TEST_F(Entry, OnlyTheFirstOfSeveralWaitingKeysIsTaken) {
  feed.push_back({0x1E61, 0x3062, 0x2E63});  // a b c at once
  press(KEY_ENTER);
  EXPECT_STREQ("a", edit_field(5, 20, 8));
}

TEST_F(Entry, EnterIntegerChecksDigitsAndRange) {
  const struct {
    const char* typed;
    int range_code, width, old_value, result;
    const char* shown;
    bool refused;
  } cases[] = {
      {"0", 0x15, 1, 2, 2, "2", true},   {"08", 0x08, 2, 4, 8, " 8", false},
      {"5", 0x15, 1, 2, 5, "5", false},  {"", 0x08, 1, 4, 4, "4", true},
      {"+5", 0x0F, 2, 3, 3, " 3", true}, {" 5", 0x0F, 2, 3, 3, " 3", true},
      {"16", 0x0F, 2, 3, 3, " 3", true}, {"15", 0x0F, 2, 3, 15, "15", false},
      {"5", 0x0F, 2, 0, 5, " 5", false}, {"0", 0x0F, 2, 9, 0, " 0", false},
  };
  for (const auto& c : cases) {
    feed.clear();
    fed = 0;
    type(c.typed);
    press(KEY_ENTER);
    const unsigned bells = bell_count;
    EXPECT_EQ(c.result, enter_integer(c.old_value, 52, 9, c.width, c.range_code)) << c.typed;
    const Screen s = read_screen();
    EXPECT_EQ(c.shown, cells(s.chars[9], 52, c.width)) << c.typed;
    EXPECT_EQ(std::string(c.width, c.shown[c.width - 1] == ' ' ? '0' : '4').substr(c.width - 1),
              s.fg[9].substr(52 + c.width - 1, 1))
        << c.typed;
    EXPECT_EQ(c.refused ? " *RANGE*" : "*SELECT*", cells(s.chars[23], 2, 8)) << c.typed;
    EXPECT_EQ(bells + (c.refused ? 1 : 0), bell_count) << c.typed;
  }
}

TEST_F(Entry, EnterDistanceShowsTheResultEitherWay) {
  type("0.25");
  press(KEY_ENTER);
  EXPECT_EQ(0.25, enter_distance(0.18, 20, 8, 19));
  Screen s = read_screen();
  EXPECT_EQ("0.2500             ", cells(s.chars[8], 20, 19));
  EXPECT_EQ("4", s.fg[8].substr(20, 1));

  feed.clear();
  fed = 0;
  type("1/2");  // no fractions in decimal units
  press(KEY_ENTER);
  EXPECT_EQ(0.25, enter_distance(0.25, 20, 8, 19));
  s = read_screen();
  EXPECT_EQ("0.2500             ", cells(s.chars[8], 20, 19));
  EXPECT_EQ("*SYNTAX*", cells(s.chars[23], 2, 8));
}

}  // namespace
