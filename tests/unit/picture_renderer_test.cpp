// The picture renderer on the frame buffer: which pixels each record lights,
// how the colour carries from one picture to the next, how damaged, missing
// and unreasonable files are drawn, and where pictures letter their texts
// (the lettering records reach the platform's record and draw nothing; a
// cell drawn over loses its lettering; the built pictures spell their
// words).
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/platform/lettering.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "pictures/picture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Pixel = std::pair<int, int>;  // (x, y) on the screen
using Pixels = std::set<Pixel>;

// Records of the picture file, with y as the file holds it (upwards).
void word(Bytes& b, int v) {
  // Writes 16 bits, low byte first: 300 becomes 2C 01 and -5 becomes FB FF. Higher bits are lost,
  // so callers must stay within -32768 to 32767.
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
Bytes move(int x, int y) {
  Bytes b = {3};
  word(b, x);
  word(b, y);
  return b;
}
// Draws from the current point to (x, y), which then becomes the current point for the next line.
Bytes line(int x, int y) {
  Bytes b = {4};
  word(b, x);
  word(b, y);
  return b;
}
Bytes colour(int c) { return {5, static_cast<uint8_t>(c)}; }
// Joins the parts in order. A part may also be a bare list of bytes, which is how the tests build
// records that are cut short or unknown.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Gives each test its own temporary folder and a known start for the globals that draw_picture
// uses, and puts the picture directory and colour back afterwards.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/picture_test_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
    saved_directory_ = picture_directory;
    // With no picture directory set, a test finds only the files it names by path or sets up
    // itself.
    picture_directory.clear();
    set_graphics_mode();
    // The colour outlives a picture, so without this a test would start with whatever the one
    // before it left.
    pixel_colour = 15;
    // draw_picture leaves 2 here; starting from another value lets the tests see that it was set.
    cursor_state.help_state = 1;
  }
  void TearDown() override {
    picture_directory = saved_directory_;
    pixel_colour = 15;
    std::string command = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
  }
  // Creates the file in the test's folder, or in a subfolder made on demand, and returns its full
  // path. An existing file of that name is replaced.
  std::string write(const std::string& name, const Bytes& bytes, const std::string& sub = "") {
    const std::string folder = sub.empty() ? dir_ : dir_ + "/" + sub;
    if (!sub.empty()) mkdir_p(folder);
    const std::string path = folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, f);
    // An empty picture still gets a file, of length zero; only the write is skipped.
    if (!bytes.empty()) {
      EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), f));
    }
    // Closing flushes the buffered bytes; they must be on disk before draw_picture opens the path.
    std::fclose(f);
    return path;
  }
  void draw(const Bytes& bytes) { draw_picture(write("p.plt", bytes).c_str()); }
  // ASSERT_EQ returns from the function without a value, so it can stand in this void helper but
  // not in write, which returns a string.
  static void mkdir_p(const std::string& folder) {
    std::string command = "mkdir -p '" + folder + "'";
    ASSERT_EQ(0, std::system(command.c_str()));
  }
  std::string dir_;
  std::string saved_directory_;
};

// Scans the whole screen, so a stray pixel far from the picture fails a test too. Pixels of colour
// 0 count as unlit.
Pixels lit_pixels() {
  Pixels lit;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      if (frame_buffer[y][x] != 0) lit.insert({x, y});
  return lit;
}

struct StepperCase {
  const char* what;
  Bytes file;
  Pixels lit;
};

TEST_F(PictureTest, LightsExactlyThePixelsOfTheStepper) {
  // The first two rows show that a line drawn backwards need not light the same pixels. From (0,0)
  // the error reaches exactly 0 after one point, which does not step, so the middle pixel is
  // (1,0). From (2,1) the same happens on the other line and gives (1,1).
  const std::vector<StepperCase> cases = {
      {"(0,0) to (2,1)", cat({move(0, 349), line(2, 348)}), {{0, 0}, {1, 0}, {2, 1}}},
      {"(2,1) to (0,0)", cat({move(2, 348), line(0, 349)}), {{2, 1}, {1, 1}, {0, 0}}},
      {"error exactly 0 does not step",
       cat({move(0, 349), line(4, 348)}),
       {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {"steep, upwards on the screen",
       cat({move(100, 249), line(101, 253)}),
       {{100, 100}, {100, 99}, {100, 98}, {101, 97}, {101, 96}}},
      {"a line to the current point", cat({move(300, 200), line(300, 200)}), {{300, 149}}},
      {"the current point before any move is (0, 0)",
       line(3, 349),
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"a polyline continues from each end",
       cat({move(10, 300), line(12, 300), line(12, 298)}),
       {{10, 49}, {11, 49}, {12, 49}, {12, 50}, {12, 51}}},
      {"a move draws nothing", move(50, 50), {}},
      {"empty file", {}, {}},
      {"only opcode 2", Bytes(40, 2), {}},
      {"opcodes 0 and 8 to 255 take no operands",
       cat({{0, 8, 100, 255}, move(20, 300), {9, 200}, line(21, 300)}),
       {{20, 49}, {21, 49}}},
      {"the operands of 1, 6 and 7 are dropped, even when they look like opcodes",
       cat({{1, 4, 6, 3, 7, 4}, move(30, 300), {1, 5, 6, 5, 7, 5}, line(31, 300)}),
       {{30, 49}, {31, 49}}},
  };
  for (const StepperCase& c : cases) {
    SCOPED_TRACE(c.what);
    set_graphics_mode();
    cursor_state.help_state = 1;
    draw(c.file);
    EXPECT_EQ(c.lit, lit_pixels());
    EXPECT_EQ(2, cursor_state.help_state);
  }
}

TEST_F(PictureTest, ColourRecordPaintsTheFollowingPixels) {
  // File y 0 is the bottom screen line, 349. That is well below the help area, so lines are not
  // clipped to it.
  draw(cat({colour(4), move(10, 0), line(13, 0)}));
  EXPECT_EQ((Pixels{{10, 349}, {11, 349}, {12, 349}, {13, 349}}), lit_pixels());
  for (int x = 10; x <= 13; ++x) EXPECT_EQ(4, frame_buffer[349][x]);
  EXPECT_EQ(4, pixel_colour);
}

TEST_F(PictureTest, ColourCarriesIntoTheNextPicture) {
  // The first dot is drawn in the 15 from SetUp, the second in 12: a colour record affects only
  // what follows it.
  draw(cat({move(10, 300), line(10, 300), colour(12), move(11, 300), line(11, 300)}));
  EXPECT_EQ(15, frame_buffer[49][10]);
  EXPECT_EQ(12, frame_buffer[49][11]);
  // The colour must survive this call as well as the end of the picture, since the next file has
  // no colour record.
  set_graphics_mode();
  draw(cat({move(20, 300), line(22, 300)}));
  for (int x = 20; x <= 22; ++x) EXPECT_EQ(12, frame_buffer[49][x]);
  EXPECT_EQ(12, pixel_colour);
}

TEST_F(PictureTest, OnlyTheLowFourBitsOfTheColourReachTheScreen) {
  draw(cat({colour(0x8C), move(5, 300), line(5, 300)}));
  // The variable keeps the full byte 0x8C; only the pixel is cut to 0x0C.
  EXPECT_EQ(0x8C, pixel_colour);
  EXPECT_EQ(0x0C, frame_buffer[49][5]);
}

TEST_F(PictureTest, BlanksTheHelpAreaAndNothingElse) {
  // Help area: columns 1 to 78 of rows 1 to 6 of the cell grid.
  frame_buffer[14][8] = 7;
  // The last pixel of the area: column 78 ends at 78 * 8 + 7 = 631 and row 6 at 6 * 14 + 13 = 97.
  frame_buffer[97][631] = 7;
  // This pixel and the next three lie one step outside the area on each side, so clearing a line
  // or column too many would show.
  frame_buffer[13][8] = 7;    // row 0
  frame_buffer[98][8] = 7;    // row 7
  frame_buffer[50][7] = 7;    // column 0
  frame_buffer[50][632] = 7;  // column 79
  // A picture without records, so the clearing is the only thing that can change the pixels.
  draw({});
  EXPECT_EQ(0, frame_buffer[14][8]);
  EXPECT_EQ(0, frame_buffer[97][631]);
  EXPECT_EQ(7, frame_buffer[13][8]);
  EXPECT_EQ(7, frame_buffer[98][8]);
  EXPECT_EQ(7, frame_buffer[50][7]);
  EXPECT_EQ(7, frame_buffer[50][632]);
  EXPECT_EQ(2, cursor_state.help_state);
}

TEST_F(PictureTest, RecordCutShortEndsThePicture) {
  struct Case {
    const char* what;
    Bytes file;
    Pixels lit;
    int colour_after;
  };
  // A line to its own starting point lights one pixel, (40, 49). It stands before each cut,
  // showing that records already complete are still drawn.
  const Bytes dot = cat({move(40, 300), line(40, 300)});
  const std::vector<Case> cases = {
      {"move without its y", cat({dot, {3, 10, 0, 20}}), {{40, 49}}, 15},
      {"move with half a y", cat({dot, {3, 10, 0, 20, 0, 5}}), {{40, 49}}, 15},
      {"line without its y", cat({dot, {4, 50, 0}}), {{40, 49}}, 15},
      {"line with only one byte", cat({dot, {4}}), {{40, 49}}, 15},
      {"colour without its byte", cat({dot, {5}}), {{40, 49}}, 15},
      {"dropped byte missing", cat({dot, {1}}), {{40, 49}}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_graphics_mode();
    // The colour is set again for each row, so a colour record that acted without its byte would
    // show as a value other than 15.
    pixel_colour = 15;
    cursor_state.help_state = 1;
    draw(c.file);
    EXPECT_EQ(c.lit, lit_pixels());
    EXPECT_EQ(c.colour_after, pixel_colour);
    EXPECT_EQ(2, cursor_state.help_state);
  }
}

// The stepper exactly as the drawing rule states it, over the whole run, with
// the pixels that fall on the screen collected.
Pixels reference_line(long x0, long y0, long x1, long y1) {
  Pixels lit;
  // The direction goes into sx and sy, leaving dx and dy as plain lengths. With that one loop
  // serves all directions.
  long dx = x1 - x0, dy = y1 - y0, sx = 1, sy = 1;
  if (dx < 0) sx = -1, dx = -dx;
  if (dy < 0) sy = -1, dy = -dy;
  // An exact diagonal is not steep. After the swap dx is the longer side, along which each step
  // moves by one pixel.
  const bool steep = dy > dx;
  if (steep) std::swap(dx, dy);
  // The error starts at -dx and grows by 2 * dy per point. For (100,100) to (101,96) the sides are
  // 4 and 1, so it runs -4, -2, 0, 2, and x steps after the third point.
  long error = -dx, x = x0, y = y0;
  // Runs dx + 1 times, so both end points are lit, and a line of length zero gives one pixel.
  for (long i = 0; i <= dx; ++i) {
    // Off-screen points are only not collected; the position and error still advance. Cutting the
    // line at the screen edge first could shift the remaining pixels.
    if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT) lit.insert({int(x), int(y)});
    error += 2 * dy;
    if (error > 0) {
      if (steep)
        x += sx;
      else
        y += sy;
      error -= 2 * dx;
    }
    if (steep)
      y += sy;
    else
      x += sx;
  }
  return lit;
}

TEST_F(PictureTest, PointsOffTheScreenAreDiscardedAndTheRestStaysOnTheLine) {
  // File coordinates; the screen line is 349 - y.
  struct Case {
    int x0, y0, x1, y1;
  };
  // The first two rows span the full 16-bit range. The fourth leaves the screen after its first
  // pixel. The fifth passes the top left corner from (-1, 0) to (0, -1) and lights nothing.
  std::vector<Case> cases = {
      {-32768, -32768, 32767, 32767},
      {32767, -32768, -32768, 32767},
      {-5, 100, 700, 120},
      {639, 0, 640, 0},
      {-1, 349, 0, 350},
      {700, 500, 800, 600},
      {320, -20000, 321, 30000},
      {-3000, 170, 3000, 180},
      {100, 400, 500, -50},
  };
  // And lines between random points around and far off the screen.
  srand(7);
  for (int i = 0; i < 300; ++i) {
    // Every third line may start and end far away; the others stay within 800 of the screen's
    // middle.
    const int range = (i % 3 == 0) ? 65536 : 1600;
    auto pick = [&](int centre) { return centre - range / 2 + rand() % range; };
    cases.push_back({pick(320), pick(175), pick(320), pick(175)});
  }
  for (const Case& c : cases) {
    // With the wide range pick(320) can reach 33087, which two bytes would turn into -32449.
    // Clamping keeps the file and the reference on the same end points.
    const int clamp_x0 = std::max(-32768, std::min(32767, c.x0));
    const int clamp_y0 = std::max(-32768, std::min(32767, c.y0));
    const int clamp_x1 = std::max(-32768, std::min(32767, c.x1));
    const int clamp_y1 = std::max(-32768, std::min(32767, c.y1));
    SCOPED_TRACE(testing::Message() << "(" << clamp_x0 << ", " << clamp_y0 << ") to (" << clamp_x1
                                    << ", " << clamp_y1 << ")");
    set_graphics_mode();
    draw(cat({move(clamp_x0, clamp_y0), line(clamp_x1, clamp_y1)}));
    // The reference works in screen lines, so y is turned over here, while the file keeps its
    // upward y.
    EXPECT_EQ(reference_line(clamp_x0, 349 - clamp_y0, clamp_x1, 349 - clamp_y1), lit_pixels());
  }
}

TEST_F(PictureTest, FileThatCannotBeOpenedLeavesTheHelpAreaBlank) {
  // One pixel inside the help area and one below it: the area is cleared even if no file opens,
  // and the rest of the screen stays.
  frame_buffer[40][100] = 9;
  frame_buffer[200][100] = 9;
  draw_picture((dir_ + "/no such picture.plt").c_str());
  EXPECT_EQ(0, frame_buffer[40][100]);
  EXPECT_EQ(9, frame_buffer[200][100]);
  EXPECT_EQ(2, cursor_state.help_state);
  EXPECT_EQ(15, pixel_colour);
}

TEST_F(PictureTest, LooksInTheCurrentDirectoryFirstThenInThePictureDirectory) {
  // The current directory belongs to the whole process, so it is kept here and restored at the
  // end, before TearDown removes the folder.
  char previous[PATH_MAX];
  ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
  // Each file draws its dot at a different x, which tells which one was opened: 10 for the current
  // directory, 20 and 30 for the picture directory.
  write("here.plt", cat({move(10, 300), line(10, 300)}), "work");
  write("here.plt", cat({move(20, 300), line(20, 300)}), "installed");
  write("there.plt", cat({move(30, 300), line(30, 300)}), "installed");
  ASSERT_EQ(0, chdir((dir_ + "/work").c_str()));

  struct Case {
    const char* name;
    std::string directory;
    Pixels lit;
  };
  // In the first row a dot at 20 would mean the picture directory was searched first. The last two
  // rows find no file and leave the screen dark.
  const std::vector<Case> cases = {
      {"here.plt", dir_ + "/installed", {{10, 49}}},
      {"there.plt", dir_ + "/installed", {{30, 49}}},
      {"there.plt", "", {}},
      {"there.plt", dir_ + "/nowhere", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with picture directory '" + c.directory + "'");
    set_graphics_mode();
    cursor_state.help_state = 1;
    picture_directory = c.directory;
    draw_picture(c.name);
    EXPECT_EQ(c.lit, lit_pixels());
    EXPECT_EQ(2, cursor_state.help_state);
  }
  ASSERT_EQ(0, chdir(previous));
}

// ---------------------------------------------------------------- lettering

// The lettering records of text from cell (column, row) on.
Bytes spelling(int column, int row, const char* text) {
  // Column and row are given once; each letter record then moves on by one cell. "Ab" at (10, 3)
  // gives 1, 10, 6, 3, 7, 'A', 7, 'b'.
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
    // The record is read only if the cell is lettered. A lettered blank comes out as a space, so
    // it can be told from a bare cell's dot.
    text += lettered_cell(column, row, &l) ? static_cast<char>(l.code) : '.';
  }
  return text;
}

// The frame buffer's pixels.
std::vector<uint8_t> frame() {
  // A copy, so that it can be compared after the next picture has changed the frame buffer.
  return std::vector<uint8_t>(&frame_buffer[0][0], &frame_buffer[0][0] + sizeof frame_buffer);
}

TEST_F(PictureTest, RecordsLetterCellsAndDrawNothing) {
  // A line, the word "Ab" in yellow from cell (10, 3) on, a blank in white.
  Bytes picture = {5, 14, 3, 80, 0, 0x1E, 1, 4, 120, 0, 0x1E, 1};
  const Bytes word = spelling(10, 3, "Ab");
  picture.insert(picture.end(), word.begin(), word.end());
  // No new column is given, so the blank lands in column 12, right after "Ab", and takes the new
  // colour 15.
  picture.insert(picture.end(), {5, 15, 7, ' '});
  const Bytes lines_only = {5, 14, 3, 80, 0, 0x1E, 1, 4, 120, 0, 0x1E, 1, 5, 15};
  draw(lines_only);
  const std::vector<uint8_t> plain = frame();
  EXPECT_EQ(".......", lettered_row(3, 8, 7));
  draw(picture);
  EXPECT_EQ(plain, frame()) << "the records draw nothing";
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

TEST_F(PictureTest, OnlyPlacedPrintableLettersInTheHelpArea) {
  struct Case {
    const char* what;
    Bytes records;
  };
  // Each row breaks one condition: a column and a row must both be set, the cell must lie in
  // columns 1 to 78 of rows 1 to 6, and codes below a blank are not recorded.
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
    // The whole grid is searched, so a letter put in the wrong place fails as well as one wrongly
    // kept.
    for (int row = 0; row < SCREEN_ROWS; ++row)
      EXPECT_EQ(std::string(SCREEN_COLUMNS, '.'), lettered_row(row, 0, SCREEN_COLUMNS))
          << c.what << ", row " << row;
  }
  // Letters running past the last column are dropped there.
  draw(spelling(77, 2, "abcd"));
  // The letters start at 77, so a and b fill the last two columns; c would fall on the frame in
  // column 79 and d beyond the grid.
  EXPECT_EQ(".ab.", lettered_row(2, 76, 4));
}

TEST_F(PictureTest, ACellDrawnOverLosesItsLettering) {
  draw(spelling(10, 3, "abc"));
  ASSERT_EQ("abc", lettered_row(3, 10, 3));
  // A character printed into one cell, a pixel set in another.
  print_at("Z", 3, 0, 10, 3);
  pixel_colour = 4;
  // Pixel (90, 47) lies inside cell (11, 3). One pixel is enough to drop the whole cell's
  // lettering, and the neighbour in column 12 keeps its own.
  put_pixel(11 * CELL_WIDTH + 2, 3 * CELL_HEIGHT + 5);
  EXPECT_EQ("..c", lettered_row(3, 10, 3));
  // A blank printed over a blank cell still forgets its lettering.
  clear_help_area();
  EXPECT_EQ("...", lettered_row(3, 10, 3));
}

TEST(BuiltPictures, SpellTheirWords) {
  // This test has no fixture, so it saves the picture directory itself and puts it back at the end
  // along with the colour.
  const std::string saved = picture_directory;
  picture_directory = DIMEDIT_PICTURE_BUILD_DIR;
  struct Case {
    const char* picture;
    int row;
    // Rows with fewer than five words are filled up with null pointers, which end the loop below.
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
      // A found word is overwritten with dots, so it cannot be counted twice: the two "no
      // extension" entries need two separate places in the row.
      if (at != std::string::npos) row.replace(at, std::strlen(word), std::strlen(word), '.');
    }
  }
  // The degree sign is code page 437's.
  draw_picture("angles.plt");
  bool degree = false;
  // The sign may stand anywhere in the help area's rows; one is enough.
  for (int row = 1; row <= 6; ++row)
    degree = degree || lettered_row(row, 0, 80).find('\xF8') != std::string::npos;
  EXPECT_TRUE(degree);
  picture_directory = saved;
  pixel_colour = 15;
}

}  // namespace
