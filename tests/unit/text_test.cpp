// Texts fitted to a number of cells.
#include "console/text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PadText, CutsOrFillsToTheWidth) {
  EXPECT_STREQ("abc  ", pad_text("abc", 5));
  EXPECT_STREQ("ab", pad_text("abc", 2));
  EXPECT_STREQ("", pad_text("abc", 0));
  EXPECT_STREQ("", pad_text("abc", -4));
  EXPECT_STREQ("   ", pad_text(nullptr, 3));
  EXPECT_EQ(static_cast<size_t>(padded_text_max), std::strlen(pad_text("x", 100000)));
  EXPECT_EQ(255, padded_text_max);
  // The text of the previous call, padded again.
  const char* first = pad_text("12345", 5);
  EXPECT_STREQ("2345 ", pad_text(first + 1, 5));
}

}  // namespace
