// Where pictures letter their texts: the lettering records of a picture file
// reach the platform's record of lettered cells (and draw nothing), a cell
// drawn over loses its lettering, and the built pictures spell their words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/platform/lettering.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "pictures/picture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The lettering records of text from cell (column, row) on.
Bytes spelling(int column, int row, const char* text) {
  Bytes b = {1, static_cast<uint8_t>(column), 6, static_cast<uint8_t>(row)};
  for (const char* p = text; *p; ++p) {
    b.push_back(7);
    b.push_back(static_cast<uint8_t>(*p));
  }
  return b;
}

// The characters lettered in a row of cells, '.' where a cell has none.
std::string lettered_row(int row, int first, int count) {
  std::string text;
  for (int column = first; column < first + count; ++column) {
    LetteredCell l;
    text += lettered_cell(column, row, &l) ? static_cast<char>(l.code) : '.';
  }
  return text;
}

class PictureLettering : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lettering_test_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
    saved_ = picture_directory;
    picture_directory.clear();
    set_graphics_mode();
    pixel_colour = 15;
  }
  void TearDown() override {
    picture_directory = saved_;
    pixel_colour = 15;
    ASSERT_EQ(0, std::system(("rm -rf '" + dir_ + "'").c_str()));
  }
  // Draws a picture made of the bytes; its pixels afterwards.
  std::vector<uint8_t> draw(const Bytes& bytes) {
    const std::string path = dir_ + "/p.plt";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    draw_picture(path.c_str());
    return std::vector<uint8_t>(&frame_buffer[0][0], &frame_buffer[0][0] + sizeof frame_buffer);
  }
  std::string dir_, saved_;
};

TEST_F(PictureLettering, RecordsLetterCellsAndDrawNothing) {
  // A line, the word "Ab" in yellow from cell (10, 3) on, a blank in white.
  Bytes picture = {5, 14, 3, 80, 0, 0x1E, 1, 4, 120, 0, 0x1E, 1};
  const Bytes word = spelling(10, 3, "Ab");
  picture.insert(picture.end(), word.begin(), word.end());
  picture.insert(picture.end(), {5, 15, 7, ' '});
  const Bytes lines_only = {5, 14, 3, 80, 0, 0x1E, 1, 4, 120, 0, 0x1E, 1, 5, 15};
  const std::vector<uint8_t> plain = draw(lines_only);
  EXPECT_EQ(".......", lettered_row(3, 8, 7));
  EXPECT_EQ(plain, draw(picture)) << "the records draw nothing";
  EXPECT_EQ("..Ab ..", lettered_row(3, 8, 7));
  LetteredCell l;
  ASSERT_TRUE(lettered_cell(10, 3, &l));
  EXPECT_EQ(14, l.colour);
  ASSERT_TRUE(lettered_cell(12, 3, &l));
  EXPECT_EQ(15, l.colour);
  // The next picture starts without them.
  draw(lines_only);
  EXPECT_EQ(".......", lettered_row(3, 8, 7));
}

TEST_F(PictureLettering, OnlyPlacedPrintableLettersInTheHelpArea) {
  struct Case {
    const char* what;
    Bytes records;
  };
  const Case cases[] = {
      {"no column and row yet", {7, 'x', 7, 'y'}},
      {"a row but no column", {6, 3, 7, 'x'}},
      {"the title row", spelling(10, 0, "x")},
      {"below the help area", spelling(10, 7, "x")},
      {"the frame's column", spelling(0, 3, "x")},
      {"past the last column", spelling(79, 3, "x")},
      {"control characters", {1, 10, 6, 3, 7, 0x07, 7, 0x00, 7, 0x1F}},
  };
  for (const Case& c : cases) {
    draw(c.records);
    for (int row = 0; row < SCREEN_ROWS; ++row)
      EXPECT_EQ(std::string(SCREEN_COLUMNS, '.'), lettered_row(row, 0, SCREEN_COLUMNS))
          << c.what << ", row " << row;
  }
  // Letters running past the last column are dropped there.
  draw(spelling(77, 2, "abcd"));
  EXPECT_EQ(".ab.", lettered_row(2, 76, 4));
}

TEST_F(PictureLettering, ACellDrawnOverLosesItsLettering) {
  draw(spelling(10, 3, "abc"));
  ASSERT_EQ("abc", lettered_row(3, 10, 3));
  // A character printed into one cell, a pixel set in another.
  print_at("Z", 3, 0, 10, 3);
  pixel_colour = 4;
  put_pixel(11 * CELL_WIDTH + 2, 3 * CELL_HEIGHT + 5);
  EXPECT_EQ("..c", lettered_row(3, 10, 3));
  // A blank printed over a blank cell still forgets its lettering.
  clear_help_area();
  EXPECT_EQ("...", lettered_row(3, 10, 3));
}

TEST_F(PictureLettering, TheBuiltPicturesSpellTheirWords) {
  picture_directory = DIMEDIT_PICTURE_BUILD_DIR;
  struct Case {
    const char* picture;
    int row;
    const char* words[5];
  };
  const Case cases[] = {
      {"units.plt",
       1,
       {"1 scientific", "2 decimal", "3 engineering", "4 architectural", "5 fractional"}},
      {"units.plt", 3, {"1.55E+01", "15.50", "1'-3.50\"", "1'-3 1/2\"", "15 1/2"}},
      {"se1se2.plt", 5, {"extension", "no extension", "no extension"}},
      {"se1se2.plt", 6, {"lines 1 and 2", "line 1", "line 2"}},
      {"angles.plt", 1, {"1 degrees", "3 grads", "4 radians"}},
      {"post.plt", 3, {"2.50mm", "2.50in [63.50mm]"}},
  };
  for (const Case& c : cases) {
    draw_picture(c.picture);
    std::string row = lettered_row(c.row, 0, SCREEN_COLUMNS);
    for (const char* word : c.words) {
      if (!word) break;
      const auto at = row.find(word);
      EXPECT_NE(std::string::npos, at)
          << c.picture << " row " << c.row << ": " << word << " in " << row;
      if (at != std::string::npos) row.replace(at, std::strlen(word), std::strlen(word), '.');
    }
  }
  // The degree sign is code page 437's.
  draw_picture("angles.plt");
  bool degree = false;
  for (int row = 1; row <= 6; ++row)
    degree = degree || lettered_row(row, 0, 80).find('\xF8') != std::string::npos;
  EXPECT_TRUE(degree);
}

}  // namespace
