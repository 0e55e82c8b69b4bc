#include <gtest/gtest.h>

#include <cstring>

#include "console/platform/platform.h"
#include "console/screen.h"

namespace {

TEST(PrintAt, XorBarTwiceRestoresCells) {
  set_graphics_mode();
  print_at("SE1", 3, 0, 3, 8);
  static uint8_t before[SCREEN_HEIGHT][SCREEN_WIDTH];
  std::memcpy(before, frame_buffer, sizeof before);
  print_at("\xDB\xDB\xDB\xDB\xDD", 3, 1, 2, 8);
  EXPECT_NE(0, std::memcmp(before, frame_buffer, sizeof before));
  print_at("\xDB\xDB\xDB\xDB\xDD", 3, 1, 2, 8);
  EXPECT_EQ(0, std::memcmp(before, frame_buffer, sizeof before));
}

}  // namespace
