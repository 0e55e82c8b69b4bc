// Reading dim.dat: the conversions, the text lines, and damaged files.
#include "core/dimdat.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/dimvars.h"

namespace {

const char* const good_items =
    "1 0 1 1 0 0 0 0 0 0 0 0 0 1\n2\n3\n4\n5\n4\n2\n1\n"
    "0.25\n0\n0.18\n-0.09\n0.0625\n0.18\n0\n0.38\n0\n0\n1e-3\n-2.5E+1\n48\n1\n25.4\n0.5\n0.2";

std::string write_dim_dat(const std::string& content) {
  // ctest runs tests side by side: each process writes its own file.
  const std::string path = testing::TempDir() + "dim_dat_test_" + std::to_string(getpid()) + ".dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  return path;
}

int load(const std::string& content) {
  const std::string path = write_dim_dat(content);
  const int result = load_dim_dat(path.c_str());
  std::remove(path.c_str());
  return result;
}

TEST(DimDat, ReadsEveryItemInSlotOrder) {
  ASSERT_EQ(0, load(std::string(good_items) + " ignored rest\r\nmm.\r\n.\n.mm.\nab.cd.\nab.cd\n"));
  EXPECT_EQ(1, dim_var_set.ints[0]);
  EXPECT_EQ(1, dim_var_set.ints[13]);
  EXPECT_EQ(4, dim_var_set.ints[16]);
  EXPECT_EQ(4, dim_var_set.ints[18]);  // still counted from 0: start-up adds 1
  EXPECT_EQ(1, dim_var_set.ints[20]);
  EXPECT_EQ(0.25, dim_var_set.reals[0]);
  EXPECT_EQ(-0.09, dim_var_set.reals[3]);
  EXPECT_EQ(1e-3, dim_var_set.reals[10]);
  EXPECT_EQ(-25.0, dim_var_set.reals[11]);
  EXPECT_EQ(0.2, dim_var_set.reals[16]);
  // Cut at the last "." unless the line begins with one; a line that was
  // not cut keeps its line feed until the form shows it.
  EXPECT_STREQ("mm", dim_var_set.texts[0]);
  EXPECT_STREQ(".\n", dim_var_set.texts[1]);
  EXPECT_STREQ(".mm.\n", dim_var_set.texts[2]);
  EXPECT_STREQ("ab.cd", dim_var_set.texts[3]);
  EXPECT_STREQ("ab", dim_var_set.texts[4]);
}

// A file written with CR LF line ends reads as the same text: no text holds
// a CR, whether it is cut at its last "." or kept with its line end.
TEST(DimDat, CrLfLineEndsReadAsLineFeeds) {
  std::string items;
  for (const char* p = good_items; *p; ++p)
    items += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
  ASSERT_EQ(0, load(items + "\r\nmm.\r\n.\r\nin\r\nab.cd.\r\nBLOCK\r\n"));
  EXPECT_EQ(0.2, dim_var_set.reals[16]);
  EXPECT_STREQ("mm", dim_var_set.texts[0]);
  EXPECT_STREQ(".\n", dim_var_set.texts[1]);
  EXPECT_STREQ("in\n", dim_var_set.texts[2]);
  EXPECT_STREQ("ab.cd", dim_var_set.texts[3]);
  EXPECT_STREQ("BLOCK\n", dim_var_set.texts[4]);
}

TEST(DimDat, NumbersMayStandOnAnyLines) {
  std::string items = good_items;
  for (char& c : items)
    if (c == '\n') c = ' ';
  ASSERT_EQ(0, load(items + "\nA.\nB.\nC.\nD.\nE.\n"));
  EXPECT_EQ(2, dim_var_set.ints[14]);
  EXPECT_EQ(25.4, dim_var_set.reals[14]);
  EXPECT_STREQ("E", dim_var_set.texts[4]);
}

TEST(DimDat, LongTextLinesAreReadWholeAndCut) {
  const std::string x31(31, 'x');
  const struct {
    std::string line;
    std::string value;
  } cases[] = {
      {std::string(200, 'x') + ".", x31},
      {std::string(200, 'x'), x31 + "\n"},  // no "." at all: kept, then cut
      {x31 + ".", x31},
      {x31 + "y.", x31},
      {"ab.cd.ef" + std::string(100, 'z'), "ab.cd"},
      {std::string(40, 'q') + "." + std::string(40, 'r') + ".", std::string(31, 'q')},
      {"." + std::string(50, 'p'), "." + std::string(30, 'p') + "\n"},
      {"", "\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(0, load(std::string(good_items) + "\n" + c.line + "\nB.\nC.\nD.\nE.\n")) << c.line;
    EXPECT_EQ(c.value, dim_var_set.texts[0]) << c.line;
    EXPECT_STREQ("B", dim_var_set.texts[1]) << c.line;
    EXPECT_STREQ("E", dim_var_set.texts[4]) << c.line;
  }
}

// Lines of millions of characters are no damage, and the texts after them
// are read; the file is read as a stream, so this costs no memory either.
TEST(DimDat, HugeLinesAreNoDamage) {
  for (const std::size_t size : {std::size_t{5} << 20, std::size_t{50} << 20}) {
    std::string content = std::string(good_items) + "\n";
    content.append(size, 'L');
    content += ".\n";
    content.append(size, ' ');  // white space before a text line is part of it
    content += "P.\nB.\nC.\nD.\n";
    const std::string path = write_dim_dat(content);
    content.clear();
    content.shrink_to_fit();
    EXPECT_EQ(0, load_dim_dat(path.c_str())) << size;
    std::remove(path.c_str());
    EXPECT_EQ(std::string(31, 'L'), dim_var_set.texts[0]) << size;
    EXPECT_EQ(std::string(31, ' '), dim_var_set.texts[1]) << size;
    EXPECT_STREQ("B", dim_var_set.texts[2]) << size;
    EXPECT_STREQ("D", dim_var_set.texts[4]) << size;
  }
}

// Numbers written with any number of digits or blanks read as the standard
// conversion reads them.
TEST(DimDat, LongNumbersReadAsTheConversionReadsThem) {
  const std::string zeros(3u << 20, '0');
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"0." + zeros + "25e" + std::to_string(zeros.size()),
       0.25},  // the exponent makes up for the zeros
      {zeros + "7.5", 7.5},
      {"1" + zeros + "e-" + std::to_string(zeros.size()), 1.0},
      {"0." + std::string(5000, '3'), 1.0 / 3.0},
      // Just above the midpoint of two doubles: a digit far out decides.
      {"9007199254740993." + std::string(1000, '0') + "1", 9007199254740994.0},
      {"9007199254740993." + std::string(1000, '0'), 9007199254740992.0},
      {"1e99999999999999999999", HUGE_VAL},
      {"-1e-99999999999999999999", -0.0},
      {"0x1.8p1", 3.0},
      {"0x" + std::string(2000, '0') + "1p-2", 0.25},
      {"1e+x", 1.0},  // the exponent without digits is not part of it
      {"0xg", 0.0},   // "0x" without a digit reads as the 0
      {"infinity", HUGE_VAL},
      {"-INF", -HUGE_VAL},
  };
  for (const auto& c : cases) {
    std::string items = good_items;
    // The last real, BASEANGLE... STYLE HT, is replaced; the rest of its
    // line is ignored.
    items.replace(items.rfind("0.2"), 3, c.text);
    ASSERT_EQ(0, load(items + "\nA.\nB.\nC.\nD.\nE.\n")) << c.text.substr(0, 40);
    EXPECT_EQ(c.value, dim_var_set.reals[16]) << c.text.substr(0, 40);
    EXPECT_EQ(std::signbit(c.value), std::signbit(dim_var_set.reals[16])) << c.text.substr(0, 40);
    EXPECT_STREQ("E", dim_var_set.texts[4]);
  }
  // Within the items a number ends where the conversion stops.
  std::string items = good_items;
  items.replace(items.find("0.38"), 4, "3.8e+x");
  EXPECT_EQ(30, load(items + "\nA.\nB.\nC.\nD.\nE.\n"));
  items = good_items;
  items.replace(items.find("0.38"), 4,
                std::string(4000, ' ') + "0." + std::string(4000, '0') + "38e4000");
  EXPECT_EQ(0, load(items + "\nA.\nB.\nC.\nD.\nE.\n"));
  EXPECT_EQ(0.38, dim_var_set.reals[7]);
}

// dim.dat that is not a regular file is a dim.dat that is not there, and
// opening it does not wait.
TEST(DimDat, OnlyRegularFilesAreRead) {
  const std::string fifo = testing::TempDir() + "dim_dat_fifo_" + std::to_string(getpid());
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  EXPECT_EQ(-1, load_dim_dat(fifo.c_str()));
  std::remove(fifo.c_str());
  EXPECT_EQ(-1, load_dim_dat("/dev/zero"));
  EXPECT_EQ(-1, load_dim_dat("/dev/null"));
  const std::string link = testing::TempDir() + "dim_dat_link_" + std::to_string(getpid());
  ASSERT_EQ(0, symlink("/nonexistent/dim.dat", link.c_str()));
  EXPECT_EQ(-1, load_dim_dat(link.c_str()));
  std::remove(link.c_str());
  const std::string path = write_dim_dat(std::string(good_items) + "\nA.\nB.\nC.\nD.\nE.\n");
  ASSERT_EQ(0, symlink(path.c_str(), link.c_str()));
  EXPECT_EQ(0, load_dim_dat(link.c_str()));
  std::remove(link.c_str());
  std::remove(path.c_str());
}

TEST(DimDat, NonFiniteRealsAreTakenAsTheyStand) {
  std::string items = good_items;
  items.replace(items.find("0.38"), 4, "inf");
  ASSERT_EQ(0, load(items + "\n.\n.\n.\n.\n.\n"));
  EXPECT_TRUE(std::isinf(dim_var_set.reals[7]));
}

TEST(DimDat, DamagedFilesKeepWhatWasReadAndTakeTheDefaultsForTheRest) {
  const struct {
    std::string content;
    int damaged;
  } cases[] = {
      {"", 1},
      {"1 0 1", 4},
      {"1 0 x 1", 3},
      {"1 0 1 1 0 0 0 0 0 0 0 0 0 1 2 3 4 5 4 2 1 0.25 zz", 23},
      {"1 0 1 1 0 0 0 0 0 0 0 0 0 1 2 3 4 5 4 2 1 0.25", 23},
      {"99999 0", 1},
      {std::string(good_items), 39},
      {std::string(good_items) + "\nA.\nB.\n", 41},
      {std::string("\x01\x02\xff garbage"), 1},
      {std::string(good_items) + "\nA.\nB.\nC.\nD\0.\nE.\n", 43},  // a NUL ends the text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.damaged, load(c.content)) << c.content;
    if (c.damaged > 3) {
      EXPECT_EQ(1, dim_var_set.ints[0]) << c.content;
    }
    if (c.damaged <= 17) {
      EXPECT_EQ(2, dim_var_set.ints[16]) << c.content;  // the default SYS UNITS
    }
    if (c.damaged <= 37) {
      EXPECT_EQ(25.4, dim_var_set.reals[14]) << c.content;
    }
    EXPECT_STREQ(".", dim_var_set.texts[4]) << c.content;
  }
  EXPECT_EQ(-1, load_dim_dat("/nonexistent/dim.dat"));
  EXPECT_EQ(-1, load_dim_dat(testing::TempDir().c_str()));  // a folder
  EXPECT_EQ(1, dim_var_set.ints[2]);                        // defaults: TIH on
  EXPECT_EQ(0.0625, dim_var_set.reals[4]);
}

}  // namespace
