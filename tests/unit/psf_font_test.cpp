// The console font loader: small PSF 1 and PSF 2 fonts made here, plain and
// gzip compressed, damaged in the ways a real file can be, and the system's
// own console font when it is installed.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/platform/video.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A glyph of the fixture fonts: every row holds the same pattern, which tells
// the glyphs apart.
Bytes glyph_rows(uint8_t pattern, int height = CELL_HEIGHT) { return Bytes(height, pattern); }

// The glyphs of the fixture fonts and the Unicode values each is listed for.
// Code page 437 has A (41h), the full block (DBh, U+2588) and e acute (82h,
// U+00E9); U+0000 must never fill code 0; the second glyph listed for 'A' must
// lose to the first; 'B' in a sequence and a value outside code page 437
// (U+4E00) must be ignored; the last glyph serves two values.
struct FixtureGlyph {
  uint8_t pattern;
  std::vector<uint32_t> values;
  std::vector<uint32_t> sequence;  // listed after the sequence marker
};
const std::vector<FixtureGlyph> fixture_glyphs = {
    {0x11, {0x0000}, {}},           {0x22, {'A'}, {}},
    {0x33, {0x2588}, {}},           {0x44, {'A'}, {}},
    {0x55, {0x4E00}, {'B', 0x301}}, {0x66, {0x00E9, 0x263A}, {}},
};

void put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_utf8(Bytes& out, uint32_t v) {
  if (v < 0x80) {
    out.push_back(static_cast<uint8_t>(v));
  } else if (v < 0x800) {
    out.push_back(static_cast<uint8_t>(0xC0 | v >> 6));
    out.push_back(static_cast<uint8_t>(0x80 | (v & 0x3F)));
  } else {
    out.push_back(static_cast<uint8_t>(0xE0 | v >> 12));
    out.push_back(static_cast<uint8_t>(0x80 | ((v >> 6) & 0x3F)));
    out.push_back(static_cast<uint8_t>(0x80 | (v & 0x3F)));
  }
}

// PSF 1: 256 glyphs, the fixture glyphs first and blank ones after them.
Bytes make_psf1(int height = CELL_HEIGHT, uint8_t mode = 0x02) {
  Bytes out = {0x36, 0x04, mode, static_cast<uint8_t>(height)};
  const int count = (mode & 1) ? 512 : 256;
  for (int g = 0; g < count; ++g) {
    const Bytes rows = glyph_rows(
        g < static_cast<int>(fixture_glyphs.size()) ? fixture_glyphs[g].pattern : 0, height);
    out.insert(out.end(), rows.begin(), rows.end());
  }
  if (!(mode & 0x06)) return out;
  for (int g = 0; g < count; ++g) {
    if (g < static_cast<int>(fixture_glyphs.size())) {
      for (uint32_t v : fixture_glyphs[g].values) put16(out, v);
      if (!fixture_glyphs[g].sequence.empty()) {
        put16(out, 0xFFFE);
        for (uint32_t v : fixture_glyphs[g].sequence) put16(out, v);
      }
    }
    put16(out, 0xFFFF);
  }
  return out;
}

// PSF 2 with as many glyphs as the fixture has.
Bytes make_psf2(uint32_t width = CELL_WIDTH, uint32_t height = CELL_HEIGHT, uint32_t flags = 1) {
  const uint32_t row_bytes = (width + 7) / 8;
  Bytes out;
  put32(out, 0x864AB572);
  put32(out, 0);
  put32(out, 32);
  put32(out, flags);
  put32(out, static_cast<uint32_t>(fixture_glyphs.size()));
  put32(out, row_bytes * height);
  put32(out, height);
  put32(out, width);
  for (const FixtureGlyph& g : fixture_glyphs) {
    const Bytes rows = glyph_rows(g.pattern, static_cast<int>(row_bytes * height));
    out.insert(out.end(), rows.begin(), rows.end());
  }
  if (!(flags & 1)) return out;
  for (const FixtureGlyph& g : fixture_glyphs) {
    for (uint32_t v : g.values) put_utf8(out, v);
    if (!g.sequence.empty()) {
      out.push_back(0xFE);
      for (uint32_t v : g.sequence) put_utf8(out, v);
    }
    out.push_back(0xFF);
  }
  return out;
}

// The first length bytes of a font.
Bytes cut(Bytes bytes, size_t length) {
  bytes.resize(length);
  return bytes;
}

std::string temp_path(const char* name) {
  return ::testing::TempDir() + "psf_font_test_" + std::to_string(getpid()) + "_" + name;
}

std::string write_file(const char* name, const Bytes& bytes, bool compressed) {
  const std::string path = temp_path(name);
  if (compressed) {
    gzFile file = gzopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (!bytes.empty()) gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
  } else {
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return path;
}

uint8_t row_of(int code) { return font_glyphs[code][0]; }
bool same_as_builtin(int code) {
  return std::memcmp(font_glyphs[code], builtin_font[code], CELL_HEIGHT) == 0;
}

class PsfFont : public ::testing::Test {
 protected:
  void SetUp() override { std::memcpy(font_glyphs, builtin_font, sizeof font_glyphs); }
  void TearDown() override { std::memcpy(font_glyphs, builtin_font, sizeof font_glyphs); }
};

TEST_F(PsfFont, TakesEachCharacterByItsUnicodeValue) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool compressed;
  };
  const Case cases[] = {
      {"psf1", make_psf1(), false},
      {"psf1.gz", make_psf1(), true},
      {"psf1_512", make_psf1(CELL_HEIGHT, 0x03), false},
      {"psf1_seq", make_psf1(CELL_HEIGHT, 0x04), false},
      {"psf2", make_psf2(), false},
      {"psf2.gz", make_psf2(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memcpy(font_glyphs, builtin_font, sizeof font_glyphs);
    const std::string path = write_file(c.name, c.bytes, c.compressed);
    std::string error;
    ASSERT_TRUE(load_psf_font(path.c_str(), error)) << error;
    EXPECT_EQ(row_of('A'), 0x22) << "the first glyph listed for a value wins";
    EXPECT_EQ(row_of(0xDB), 0x33);
    EXPECT_EQ(row_of(0x82), 0x66);
    EXPECT_EQ(row_of(0x01), 0x66) << "one glyph may serve several values";
    for (int b = 0; b < CELL_HEIGHT; ++b) EXPECT_EQ(font_glyphs[0][b], 0) << "code 0 stays blank";
    EXPECT_TRUE(same_as_builtin('B')) << "a character inside a sequence is not taken";
    int kept = 0;
    for (int code = 0; code < 256; ++code) kept += same_as_builtin(code);
    EXPECT_EQ(kept, 256 - 4) << "characters the font lacks keep the built-in glyph";
    std::remove(path.c_str());
  }
}

// Each refused file leaves font_glyphs exactly as it was and says why.
TEST_F(PsfFont, RefusesFontsItCannotUse) {
  Bytes psf2_huge_count = make_psf2();
  psf2_huge_count[16] = psf2_huge_count[17] = psf2_huge_count[18] = psf2_huge_count[19] = 0xFF;
  Bytes psf2_huge_header = make_psf2();
  psf2_huge_header[8] = psf2_huge_header[9] = psf2_huge_header[10] = psf2_huge_header[11] = 0xFF;
  Bytes psf2_bad_charsize = make_psf2();
  psf2_bad_charsize[20] = 16;
  Bytes psf2_bad_utf8 = make_psf2();
  psf2_bad_utf8[32 + fixture_glyphs.size() * CELL_HEIGHT] = 0xC3;  // a lead byte, then 0xFF
  psf2_bad_utf8[32 + fixture_glyphs.size() * CELL_HEIGHT + 1] = 0x41;
  Bytes psf1_only_foreign = make_psf1();
  // Every value listed in the table becomes U+4E00, which code page 437 lacks.
  for (size_t at = 4 + 256 * CELL_HEIGHT; at + 1 < psf1_only_foreign.size(); at += 2) {
    const unsigned v = psf1_only_foreign[at] | psf1_only_foreign[at + 1] << 8;
    if (v != 0xFFFF && v != 0xFFFE) psf1_only_foreign[at] = 0x00, psf1_only_foreign[at + 1] = 0x4E;
  }
  Bytes compressed_cut;
  {
    const std::string full = write_file("cut.gz", make_psf1(), true);
    FILE* file = std::fopen(full.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    uint8_t buffer[4096];
    const size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    std::remove(full.c_str());
    compressed_cut.assign(buffer, buffer + got / 2);
  }

  struct Case {
    const char* name;
    Bytes bytes;
    bool compressed;
    const char* error;
  };
  const Case cases[] = {
      {"empty", {}, false, "not a PSF font"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, false, "not a PSF font"},
      {"psf1_8x16", make_psf1(16), false, "8 x 16, not 8 x 14"},
      {"psf2_8x16", make_psf2(8, 16), false, "8 x 16, not 8 x 14"},
      {"psf2_9x14", make_psf2(9, 14), true, "9 x 14, not 8 x 14"},
      {"psf1_no_table", make_psf1(CELL_HEIGHT, 0x00), false, "no Unicode table"},
      {"psf2_no_table", make_psf2(8, 14, 0), false, "no Unicode table"},
      {"psf1_glyphs_cut", cut(make_psf1(), 1000), false, "glyphs are cut short"},
      {"psf1_table_cut", cut(make_psf1(), make_psf1().size() - 3), false, "table is cut short"},
      {"psf2_table_cut", cut(make_psf2(), make_psf2().size() - 1), false, "table is cut short"},
      {"psf2_header_cut", cut(make_psf2(), 20), false, "header is cut short"},
      {"psf2_huge_count", psf2_huge_count, false, "glyphs are cut short"},
      {"psf2_huge_header", psf2_huge_header, false, "header does not add up"},
      {"psf2_bad_charsize", psf2_bad_charsize, false, "header does not add up"},
      {"psf2_bad_utf8", psf2_bad_utf8, false, "not UTF-8"},
      {"psf1_foreign", psf1_only_foreign, false, "none of the code page 437 characters"},
      {"compressed_cut", compressed_cut, false, "cannot be read"},
      {"too_large",
       [] {
         Bytes b = make_psf1();
         b.resize((1u << 20) + 1, 0xFF);
         return b;
       }(),
       true, "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    font_glyphs['A'][0] = 0x5A;  // a glyph that differs from every fixture glyph
    const std::string path = write_file(c.name, c.bytes, c.compressed);
    std::string error;
    EXPECT_FALSE(load_psf_font(path.c_str(), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << "the message names the file: " << error;
    EXPECT_EQ(row_of('A'), 0x5A);
    for (int code = 0; code < 256; ++code)
      if (code != 'A') {
        EXPECT_TRUE(same_as_builtin(code)) << code;
      }
    std::remove(path.c_str());
  }
}

TEST_F(PsfFont, MissingFileIsRefused) {
  std::string error;
  const std::string path = temp_path("does_not_exist.psf");
  EXPECT_FALSE(load_psf_font(path.c_str(), error));
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  for (int code = 0; code < 256; ++code) EXPECT_TRUE(same_as_builtin(code));
}

// Every prefix of a good font is a damaged font: each must be refused without
// reading past what the file holds (the sanitizer build checks the reads).
TEST_F(PsfFont, EveryCutOfAGoodFontIsRefused) {
  const Bytes fonts[] = {make_psf1(), make_psf2()};
  for (const Bytes& font : fonts) {
    const std::string path = temp_path("prefix");
    for (size_t length = 0; length < font.size(); ++length) {
      FILE* file = std::fopen(path.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(font.data(), 1, length, file);
      std::fclose(file);
      std::string error;
      ASSERT_FALSE(load_psf_font(path.c_str(), error)) << "length " << length;
      ASSERT_FALSE(error.empty());
    }
    for (int code = 0; code < 256; ++code) EXPECT_TRUE(same_as_builtin(code));
    std::remove(path.c_str());
  }
}

// The built-in font was made from this console font, so loading it changes
// nothing: the characters it lacks keep their hand-drawn glyphs, the rest are
// its own. Its 8 x 16 sister is refused.
TEST_F(PsfFont, SystemConsoleFontMatchesTheBuiltInFont) {
  const char* font14 = "/usr/share/consolefonts/Uni2-VGA14.psf.gz";
  const char* font16 = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
  if (access(font14, R_OK) != 0)
    GTEST_SKIP() << "needs the console font that the built-in font was made from, " << font14
                 << ", which is not installed (Debian package console-setup-linux)";
  std::memset(font_glyphs['A'], 0, CELL_HEIGHT);
  std::string error;
  ASSERT_TRUE(load_psf_font(font14, error)) << error;
  // The built-in font draws its own glyphs where this font lends one glyph
  // to several characters (the double-line box characters, the solid
  // triangles) or lacks the character; every other glyph comes from it.
  for (int code = 0; code < 256; ++code) {
    const bool drawn = (code >= 0xB5 && code <= 0xD8 && code != 0xBF && code != 0xC0 &&
                        (code < 0xC1 || code > 0xC5)) ||
                       code == 0x1E || code == 0x1F;
    if (!drawn) {
      EXPECT_TRUE(same_as_builtin(code)) << code;
    }
  }
  if (access(font16, R_OK) == 0) {
    EXPECT_FALSE(load_psf_font(font16, error));
    EXPECT_NE(error.find("not 8 x 14"), std::string::npos) << error;
  }
}

}  // namespace
