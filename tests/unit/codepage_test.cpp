// The code page: the byte of each character and back, and the one UTF-8
// decoder every reader of UTF-8 text uses.
#include "console/platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Codepage, EveryByteComesBackFromItsCharacterAndItsText) {
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(code, cp437_from_unicode(cp437_unicode[code])) << code;
    const char* utf8 = cp437_to_utf8[code];
    std::size_t length = 0;
    while (utf8[length] != '\0') ++length;
    const std::string text(utf8, length);
    std::size_t i = 0;
    EXPECT_EQ(code, next_cp437(text.data(), text.size(), i)) << code;
    EXPECT_EQ(text.size(), i) << code;
  }
  EXPECT_STREQ(" ", cp437_to_utf8[0]);
  EXPECT_STREQ("\xE2\x96\x91", cp437_to_utf8[0xB0]);  // ░
  EXPECT_STREQ("\xC2\xA0", cp437_to_utf8[0xFF]);      // no-break space
}

TEST(Codepage, TheDecoderTakesOnlyWellFormedUtf8) {
  const struct {
    const char* bytes;
    int length;  // 0: refused
    char32_t code_point;
  } cases[] = {
      {"A", 1, U'A'},
      {"\t", 1, U'\t'},
      {"\xC3\xA9", 2, 0xE9},
      {"\xE2\x94\x80", 3, 0x2500},
      {"\xF0\x9F\x98\x80", 4, 0x1F600},
      {"\xC3", 0, 0},                  // cut short
      {"\xE2\x94", 0, 0},              // cut short
      {"\xA9", 0, 0},                  // a continuation byte alone
      {"\xC3\x41", 0, 0},              // no continuation
      {"\xC1\x81", 0, 0},              // overlong A
      {"\xE0\x80\xAF", 0, 0},          // overlong /
      {"\xED\xA0\x80", 0, 0},          // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},      // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0, 0},  // five bytes
      {"\xFF", 0, 0},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.bytes;
    char32_t u = 0;
    EXPECT_EQ(c.length, decode_utf8(bytes.data(), bytes.size(), &u)) << bytes;
    if (c.length) {
      EXPECT_EQ(c.code_point, u) << bytes;
    }
  }
}

TEST(Codepage, CharactersOutsideTheCodePageHaveNoByte) {
  const struct {
    const char* text;
    int code;
  } cases[] = {
      {"x", 'x'},
      {"\x01", 0x01},
      {"\xE2\x98\xBA", 0x01},  // ☺
      {"\xE2\x8C\x82", 0x7F},  // ⌂
      {"\xE4\xB8\x80", -1},    // a CJK character
      {"\xC2\xA9", -1},        // ©
      {"\xC1\x81", -1},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    std::size_t i = 0;
    EXPECT_EQ(c.code, next_cp437(text.data(), text.size(), i)) << text;
    EXPECT_EQ(c.code < 0 ? 0 : text.size(), i) << text;
  }
}

}  // namespace
