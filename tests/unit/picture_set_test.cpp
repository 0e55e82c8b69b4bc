// The help pictures as built: every picture that a panel or start-up asks
// for exists, draws something, stays inside the help area and looks the
// same whichever colour the previous picture left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/platform/video.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "pictures/picture.h"

namespace {

// The start-up logo and every picture of the panels.
const char* const picture_names[] = {
    "rzlogo.plt", "se1se2.plt", "ad.plt",   "asz.plt", "scale.plt",
    "units.plt",  "angles.plt", "post.plt", "blk.plt",
};

// The help area: columns 1 to 78 of rows 1 to 6 of the cell grid.
bool in_help_area(int x, int y) { return x >= 8 && x <= 631 && y >= 14 && y <= 97; }

class PictureSetTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    saved_ = picture_directory;
    picture_directory = DIMEDIT_PICTURE_BUILD_DIR;
  }
  void TearDown() override {
    picture_directory = saved_;
    pixel_colour = 15;
  }
  std::string saved_;
};

TEST_P(PictureSetTest, DrawsInsideTheHelpAreaOnly) {
  const std::string path = std::string(DIMEDIT_PICTURE_BUILD_DIR) + "/" + GetParam();
  FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(nullptr, file) << path << " was not built";
  std::fclose(file);

  set_graphics_mode();
  cursor_state.help_state = 1;
  draw_picture(GetParam());
  EXPECT_EQ(2, cursor_state.help_state);
  long inside = 0, outside = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      if (frame_buffer[y][x] != 0) ++(in_help_area(x, y) ? inside : outside);
  EXPECT_EQ(0, outside) << "pixels outside the help area";
  EXPECT_GT(inside, 500) << "the picture is all but empty";
}

TEST_P(PictureSetTest, SetsItsOwnColours) {
  static uint8_t first[SCREEN_HEIGHT][SCREEN_WIDTH];
  set_graphics_mode();
  pixel_colour = 9;
  draw_picture(GetParam());
  std::memcpy(first, frame_buffer, sizeof first);
  set_graphics_mode();
  pixel_colour = 13;
  draw_picture(GetParam());
  EXPECT_EQ(0, std::memcmp(first, frame_buffer, sizeof first));
}

INSTANTIATE_TEST_SUITE_P(Built, PictureSetTest, ::testing::ValuesIn(picture_names),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
