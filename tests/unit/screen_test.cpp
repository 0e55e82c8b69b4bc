// Text and pixels on the frame buffer, by the drawing rule of the adapter.
#include "console/screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/platform/backend.h"
#include "console/platform/video.h"
#include "console/status.h"

namespace {

// Snapshot with one byte per pixel, shared by the tests; each takes its copy just before the
// drawing it checks, so a memcmp covers the whole screen.
uint8_t before[SCREEN_HEIGHT][SCREEN_WIDTH];

// Gives an untouched cell more than one colour, so cell_is cannot pass by accident: row 0 starts
// 0, 7, 14, then 21 & 15 = 5.
void fill_screen_with_pattern() {
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      frame_buffer[y][x] = static_cast<uint8_t>((x * 7 + y * 3) & 15);
}

// Makes no bounds check, so column and row must name a cell on the screen.
bool cell_is(int column, int row, uint8_t colour) {
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x)
      if (frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH + x] != colour) return false;
  return true;
}

TEST(PrintAt, XorBarTwiceRestoresTheCellsExactly) {
  set_graphics_mode();
  fill_screen_with_pattern();
  print_at("SE1", 3, 0, 3, 8);
  std::memcpy(before, frame_buffer, sizeof before);
  print_at("\xDB\xDB\xDB\xDB\xDD", 3, 1, 2, 8);
  // Without this check, a bar that drew nothing would pass the comparison below.
  EXPECT_NE(0, std::memcmp(before, frame_buffer, sizeof before));
  print_at("\xDB\xDB\xDB\xDB\xDD", 3, 1, 2, 8);
  EXPECT_EQ(0, std::memcmp(before, frame_buffer, sizeof before));
}

TEST(PrintAt, XorOverALabelGivesDarkTextOnACyanBar) {
  set_graphics_mode();
  print_at("A", 3, 0, 0, 0);
  // The XOR argument is 0 here, so only the colour bit can ask for it. Letter pixels become 3 ^ 3
  // = 0, the background 0 ^ 3 = 3.
  print_at("\xDB", 0x83, 0, 0, 0);  // bit 7 of the colour asks for XOR too
  for (int y = 0; y < CELL_HEIGHT; ++y)
    for (int x = 0; x < CELL_WIDTH; ++x) {
      const bool set = builtin_font['A'][y] & (0x80 >> x);
      EXPECT_EQ(set ? 0 : 3, frame_buffer[y][x]);
    }
}

TEST(PrintAt, PlainBlanksClearTheirCellsToTheBackground) {
  for (int colour : {0, 1, 3, 4, 15}) {
    // Refilled for each colour, since the blanks of the last round already hold 0.
    fill_screen_with_pattern();
    print_at("   ", colour, 0, 10, 5);
    EXPECT_TRUE(cell_is(10, 5, 0) && cell_is(11, 5, 0) && cell_is(12, 5, 0)) << colour;
    // A blank drawn with XOR changes nothing.
    std::memcpy(before, frame_buffer, sizeof before);
    print_at(" ", colour, 1, 20, 5);
    EXPECT_EQ(0, std::memcmp(before, frame_buffer, sizeof before));
  }
}

TEST(PrintAt, StopsAtALineEndAndMovesNoRow) {
  const struct {
    const char* text;
    int drawn;
  } cases[] = {{"abc\ndef", 3}, {"abc\rdef", 3}, {"", 0}, {"x", 1}};
  for (const auto& c : cases) {
    set_graphics_mode();
    print_at(c.text, 4, 0, 5, 2);
    // Looks past the drawn part too: for "abc\ndef" columns 5 to 7 must hold something and 8 to 11
    // must be empty.
    for (int column = 5; column < 12; ++column)
      EXPECT_EQ(column < 5 + c.drawn, !cell_is(column, 2, 0)) << c.text << " column " << column;
  }
  // A text that would run past column 79 is cut there.
  set_graphics_mode();
  // Only a, b and c fit, in columns 77 to 79; d would start at x = 640, beyond the pixel line.
  print_at("abcdef", 4, 0, 77, 24);
  EXPECT_FALSE(cell_is(79, 24, 0));
}

TEST(HelpArea, ClearHelpAreaBlanksRowsOneToSixInsideTheFrame) {
  fill_screen_with_pattern();
  std::memcpy(before, frame_buffer, sizeof before);
  clear_help_area();
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 80; ++column) {
      // In pixels the cleared part is x 8 to 631 and y 14 to 97.
      const bool inside = row >= 1 && row <= 6 && column >= 1 && column <= 78;
      if (inside) {
        EXPECT_TRUE(cell_is(column, row, 0)) << column << "," << row;
      }
    }
  EXPECT_EQ(0, std::memcmp(before[0], frame_buffer[0], sizeof before[0]));
  EXPECT_EQ(before[14][0], frame_buffer[14][0]);  // the frame column stays
}

TEST(Pixels, PutPixelWritesOnlyItsPixelAndDropsPointsOffTheScreen) {
  set_graphics_mode();
  pixel_colour = 9;
  put_pixel(0, 0);
  put_pixel(639, 349);
  EXPECT_EQ(9, frame_buffer[0][0]);
  EXPECT_EQ(0, frame_buffer[0][1]);
  EXPECT_EQ(9, frame_buffer[349][639]);
  EXPECT_EQ(0, frame_buffer[349][638]);
  std::memcpy(before, frame_buffer, sizeof before);
  // Without a range check, (640, 10) would land on pixel (0, 11), the next in memory, and turn it
  // from 0 to 9.
  put_pixel(-1, 0);
  put_pixel(640, 10);
  put_pixel(10, 350);
  EXPECT_EQ(0, std::memcmp(before, frame_buffer, sizeof before));
  // The colour is a global that later tests in the same process would inherit.
  pixel_colour = 15;
}

TEST(Teletype, DrawsAtTheTextCursorAndAdvancesIt) {
  set_graphics_mode();
  set_text_cursor(10, 3);
  teletype_char('x', 4);
  int column, row;
  get_text_cursor(&column, &row);
  EXPECT_EQ(11, column);
  EXPECT_EQ(3, row);
  EXPECT_FALSE(cell_is(10, 3, 0));
}

TEST(Status, WordsBellsAndTheTextCursor) {
  const struct {
    Status status;
    const char* text;
    unsigned bells;
  } cases[] = {{Status::error, " *ERROR*", 1},
               {Status::syntax, "*SYNTAX*", 1},
               {Status::range, " *RANGE*", 1},
               {Status::clear, " *CLEAR*", 0}};
  for (const auto& c : cases) {
    set_graphics_mode();
    print_at(c.text, 4, 0, 2, 22);  // the same word drawn directly, for comparison
    set_text_cursor(33, 7);
    // The counter keeps running, so only its growth is compared.
    const unsigned bells = bell_count;
    show_status(c.status);
    EXPECT_EQ(bells + c.bells, bell_count) << c.text;
    int column, row;
    get_text_cursor(&column, &row);
    EXPECT_EQ(33, column);
    EXPECT_EQ(7, row);
    // Compares all 14 pixel lines at full width, so the word's column, its colour and the empty
    // rest of row 23 are checked together.
    EXPECT_EQ(0, std::memcmp(frame_buffer[22 * CELL_HEIGHT], frame_buffer[23 * CELL_HEIGHT],
                             sizeof frame_buffer[0] * CELL_HEIGHT))
        << c.text;
  }
}

}  // namespace
