// The dialog line of the File menu: every text it shows fits its 56 cells
// whole and reads as English.
#include "panels/file_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/cp437.h"

namespace {

TEST(FileDialog, EveryTextFitsTheLineWhole) {
  const std::vector<const char*> texts = file_dialog_messages();
  ASSERT_FALSE(texts.empty());
  for (const char* text : texts) {
    EXPECT_LE(text_length(text), 56) << text;
    EXPECT_GT(text_length(text), 0) << text;
    // Numbers that are counted agree with their words.
    EXPECT_EQ(nullptr, std::strstr(text, " 1 bytes")) << text;
    EXPECT_NE(' ', text[std::strlen(text) - 1]) << text;
  }
}

}  // namespace
