// Keys, the mouse driver gate and the mouse event handler.
#include "console/input.h"

#include <gtest/gtest.h>

#include <string>

#include "console/platform/backend.h"
#include "console/platform/keyboard.h"
#include "console/platform/mouse.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "form/form.h"

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    key_buffer_clear();
    mouse_driver_present = true;
    has_mouse = static_cast<uint16_t>(mouse_driver(0, nullptr, nullptr, nullptr)) == 0xFFFF;
    setup_mouse();
    cursor_state = {};
  }
};

TEST_F(Input, KeyReadyLeavesTheKeyWaiting) {
  EXPECT_EQ(0, key_ready());
  key_buffer_push(KEY_SPACE);
  EXPECT_EQ(KEY_SPACE, key_ready());
  EXPECT_EQ(KEY_SPACE, key_ready());
  EXPECT_EQ(KEY_SPACE, read_key());
  EXPECT_EQ(0, key_ready());
}

TEST_F(Input, TypeAheadHoldsFifteenKeysAndFlushDropsThem) {
  const unsigned bells = bell_count;
  for (int i = 0; i < 16; ++i) key_buffer_push(static_cast<uint16_t>(0x1E61 + i));
  EXPECT_EQ(bells + 1, bell_count);  // the sixteenth is refused with a beep
  EXPECT_EQ(0x1E61, read_key());
  flush_keys();
  EXPECT_EQ(0, key_ready());
}

// Keys a window or terminal hands over in one batch reach the system one at
// a time, so dropping the type-ahead after a key (as the line editor does)
// never loses what was typed; a pause lets everything typed meanwhile in.
TEST_F(Input, PacedKeysComeOneAtATimeAndSurviveAFlush) {
  set_key_pacing(true);
  for (char c : {'1', '.', '2', '5'}) hand_over_key(0x02, false, static_cast<uint16_t>(0x0200 | c));
  std::string typed;
  for (int poll = 0; poll < 8; ++poll) {
    release_paced_key();
    uint16_t code;
    if (key_buffer_pop(&code)) typed += static_cast<char>(code & 0xFF);
    flush_keys();  // the line editor's drop of the type-ahead
  }
  EXPECT_EQ("1.25", typed);

  const unsigned bells = bell_count;
  for (int i = 0; i < 16; ++i) hand_over_key(0x1E, false, static_cast<uint16_t>(0x1E61 + i));
  EXPECT_EQ(bells + 1, bell_count) << "fifteen in all, as the BIOS holds; the next is refused";
  release_all_paced_keys();  // the end of a pause
  flush_keys();
  release_paced_key();
  EXPECT_EQ(0, key_ready()) << "all of them were in the buffer, and dropped there";
  set_key_pacing(false);
}

TEST_F(Input, OnlyCtrlCBreakAndEscAreSwallowed) {
  EXPECT_TRUE(ctrl_key_filter(SCAN_C, true));
  EXPECT_TRUE(ctrl_key_filter(SCAN_SCROLL_LOCK, true));  // Break
  EXPECT_TRUE(ctrl_key_filter(SCAN_ESC, true));
  EXPECT_FALSE(ctrl_key_filter(scan_code_for_char('A'), true));
  EXPECT_FALSE(ctrl_key_filter(SCAN_C, false));
  EXPECT_FALSE(ctrl_key_filter(SCAN_ESC, false));
}

TEST_F(Input, PointerPositionsGiveCells) {
  const struct {
    int x, y, column, row;
  } cases[] = {
      {24, 123, 3, 8}, {560, 332, 70, 23}, {47, 139, 5, 9}, {0, 0, 3, 8}, {639, 349, 70, 23}};
  for (const auto& c : cases) {
    mouse_report_move(c.x, c.y);
    EXPECT_EQ(c.column, cursor_state.column) << c.x << "," << c.y;
    EXPECT_EQ(c.row, cursor_state.row) << c.x << "," << c.y;
    EXPECT_EQ(0, cursor_state.button);
  }
}

TEST_F(Input, ClicksSetTheButtonAndLeaveTheCell) {
  mouse_report_move(47, 139);
  mouse_report_press(0);
  EXPECT_EQ(1, cursor_state.button);
  EXPECT_EQ(5, cursor_state.column);
  EXPECT_EQ(9, cursor_state.row);
  mouse_report_press(1);
  EXPECT_EQ(2, cursor_state.button);
  // The handler takes the driver's word: a press reported with a movement
  // does not move the cursor either.
  on_mouse_event(3, 1, 400, 300);
  EXPECT_EQ(5, cursor_state.column);
  on_mouse_event(1, 0, 400, 300);
  EXPECT_EQ(50, cursor_state.column);
  EXPECT_EQ(21, cursor_state.row);
}

TEST_F(Input, WithoutAMouseTheGateLeavesItsValuesAlone) {
  has_mouse = false;
  int16_t bx = 7, cx = 8, dx = 9;
  call_mouse_driver(3, &bx, &cx, &dx);
  call_mouse_driver(4, &bx, &cx, &dx);
  EXPECT_EQ(7, bx);
  EXPECT_EQ(8, cx);
  EXPECT_EQ(9, dx);
}

TEST_F(Input, PrintAtHidesAndShowsThePointerAgain) {
  EXPECT_TRUE(mouse_pointer_shown());
  print_at("", 3, 0, 0, 0);
  EXPECT_TRUE(mouse_pointer_shown());
}

TEST_F(Input, NavigationMovesThePointerToTheCursor) {
  cursor_state.column = 41;
  cursor_state.row = 14;
  key_buffer_push(KEY_UP);
  EXPECT_EQ(SCAN_UP, navigate_key());
  int x, y;
  mouse_pointer_position(&x, &y);
  EXPECT_EQ(328, x);
  EXPECT_EQ(193, y);
  // Row 23 asks for y 333, which the driver holds at 332: still row 23.
  key_buffer_push(KEY_PGDN);
  navigate_key();
  mouse_pointer_position(&x, &y);
  EXPECT_EQ(332, y);
  EXPECT_EQ(23, cursor_state.row);
  // F1 moves neither the cursor nor the pointer.
  mouse_report_move(100, 150);
  key_buffer_push(KEY_F1);
  EXPECT_EQ(0, navigate_key());
  mouse_pointer_position(&x, &y);
  EXPECT_EQ(100, x);
  EXPECT_EQ(150, y);
}

TEST_F(Input, NavigationResults) {
  const struct {
    uint16_t key, result;
  } cases[] = {
      {KEY_SPACE, 0x20},
      {KEY_ENTER, KEY_ENTER},
      {KEY_TAB, KEY_TAB},
      {0x1E61, 0x1E61},
      {0x1950, 0x19},  // P: a character with a zero low nibble goes by its scan
                       // code
      {0x2000, 0x20},
      {KEY_HOME, SCAN_RIGHT},
      {KEY_END, SCAN_LEFT},
      {KEY_PGUP, SCAN_UP},
      {KEY_PGDN, SCAN_DOWN},
      {KEY_F1, 0},
  };
  for (const auto& c : cases) {
    cursor_state.column = 3;
    cursor_state.row = 8;
    key_buffer_push(c.key);
    EXPECT_EQ(c.result, navigate_key()) << std::hex << c.key;
  }
}

}  // namespace
