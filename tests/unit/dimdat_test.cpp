// Reading dim.dat: the conversions, the text lines, and damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/dimvars.h"
#include "core/dimdat.h"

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

int load(const std::string& content) { return load_dim_dat(write_dim_dat(content).c_str()); }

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
  const std::string long_value(200, 'x');
  ASSERT_EQ(
      0, load(std::string(good_items) + "\n" + long_value + ".\n" + long_value + "\nB.\nC.\nD.\n"));
  EXPECT_EQ(std::string(28, 'x'), dim_var_set.texts[0]);
  EXPECT_EQ(std::string(28, 'x') + "\n", dim_var_set.texts[1]);  // no "." at all: kept, then cut
  EXPECT_STREQ("B", dim_var_set.texts[2]);
  EXPECT_STREQ("D", dim_var_set.texts[4]);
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
