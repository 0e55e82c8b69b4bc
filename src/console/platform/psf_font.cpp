// Loading a console font in PSF form (version 1 or 2, plain or gzip
// compressed) over the built-in code page 437 glyphs. The font must be 8 x 14
// and carry a Unicode table: each code page 437 character is looked up by its
// Unicode value, so the font's own glyph order does not matter. Characters the
// font lacks keep the glyph they had.
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/platform/codepage.h"
#include "console/platform/files.h"
#include "console/platform/video.h"

namespace {

// The whole file is read into one fixed area. An 8 x 14 font with 512 glyphs
// and a full Unicode table is a few kilobytes; anything past this limit is
// not such a font.
constexpr unsigned font_file_limit = 1u << 20;
uint8_t font_file[font_file_limit + 1];

// The glyphs found so far, copied into font_glyphs only when the whole file
// has been read without fault.
uint8_t found_glyphs[256][CELL_HEIGHT];
bool found[256];
int found_count;

char message[512];

bool fail(std::string& error, const char* path, const char* what) {
  std::snprintf(message, sizeof message, "font %s: %s", path, what);
  error = message;
  return false;
}

// The font shows Unicode value unicode with the glyph at bitmap: every code
// page 437 character of that value that has no glyph yet takes it. The first
// glyph listed for a value wins. Code 0 stays blank whatever the font holds.
void offer_glyph(char32_t unicode, const uint8_t* bitmap) {
  if (unicode == 0) return;
  for (int code = 1; code < 256; ++code) {
    if (found[code] || cp437_unicode[code] != unicode) continue;
    std::memcpy(found_glyphs[code], bitmap, CELL_HEIGHT);
    found[code] = true;
    ++found_count;
  }
}

uint32_t read_le32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Version 1: a 4-byte header, 256 or 512 glyphs of 8 pixels by charsize rows,
// then per glyph 16-bit values ended by FFFFh; FFFEh starts the sequences of
// several values, which stand for no single character.
bool read_psf1(const char* path, size_t size, std::string& error) {
  const uint8_t mode = font_file[2];
  const unsigned height = font_file[3];
  const unsigned count = (mode & 0x01) ? 512 : 256;
  if (height != CELL_HEIGHT) {
    char what[64];
    std::snprintf(what, sizeof what, "the font is 8 x %u, not 8 x 14", height);
    return fail(error, path, what);
  }
  if (!(mode & 0x06)) return fail(error, path, "the font has no Unicode table");
  const size_t glyphs_at = 4;
  size_t at = glyphs_at + static_cast<size_t>(count) * height;
  if (at > size) return fail(error, path, "the file is damaged (its glyphs are cut short)");
  for (unsigned glyph = 0; glyph < count; ++glyph) {
    const uint8_t* bitmap = font_file + glyphs_at + static_cast<size_t>(glyph) * height;
    bool in_sequence = false;
    for (;;) {
      if (at + 2 > size)
        return fail(error, path, "the file is damaged (its Unicode table is cut short)");
      const unsigned value = font_file[at] | font_file[at + 1] << 8;
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) {
        in_sequence = true;
      } else if (!in_sequence) {
        offer_glyph(value, bitmap);
      }
    }
  }
  return true;
}

// Version 2: a header of at least 32 bytes giving the glyph count, size and
// dimensions, the glyphs, then per glyph UTF-8 characters ended by FFh; FEh
// starts the sequences.
bool read_psf2(const char* path, size_t size, std::string& error) {
  if (size < 32) return fail(error, path, "the file is damaged (its header is cut short)");
  const uint32_t header_size = read_le32(font_file + 8);
  const uint32_t flags = read_le32(font_file + 12);
  const uint32_t count = read_le32(font_file + 16);
  const uint32_t glyph_size = read_le32(font_file + 20);
  const uint32_t height = read_le32(font_file + 24);
  const uint32_t width = read_le32(font_file + 28);
  if (width != CELL_WIDTH || height != CELL_HEIGHT) {
    char what[80];
    std::snprintf(what, sizeof what, "the font is %lu x %lu, not 8 x 14",
                  static_cast<unsigned long>(width), static_cast<unsigned long>(height));
    return fail(error, path, what);
  }
  if (!(flags & 0x01)) return fail(error, path, "the font has no Unicode table");
  if (header_size < 32 || header_size > size || glyph_size != CELL_HEIGHT || count == 0)
    return fail(error, path, "the file is damaged (its header does not add up)");
  const uint64_t table_at = header_size + static_cast<uint64_t>(count) * glyph_size;
  if (table_at > size) return fail(error, path, "the file is damaged (its glyphs are cut short)");
  size_t at = static_cast<size_t>(table_at);
  for (uint32_t glyph = 0; glyph < count; ++glyph) {
    const uint8_t* bitmap = font_file + header_size + static_cast<size_t>(glyph) * glyph_size;
    bool in_sequence = false;
    for (;;) {
      if (at >= size)
        return fail(error, path, "the file is damaged (its Unicode table is cut short)");
      const uint8_t byte = font_file[at];
      if (byte == 0xFF) {
        ++at;
        break;
      }
      if (byte == 0xFE) {
        in_sequence = true;
        ++at;
        continue;
      }
      char32_t value;
      const int used =
          decode_utf8(reinterpret_cast<const char*>(font_file + at), size - at, &value);
      if (used == 0)
        return fail(error, path, "the file is damaged (its Unicode table is not UTF-8)");
      at += static_cast<size_t>(used);
      if (!in_sequence) offer_glyph(value, bitmap);
    }
  }
  return true;
}

}  // namespace

bool load_psf_font(const char* path, std::string& error) {
  // Only a regular file is a font: a FIFO or a device is not waited for.
  const int fd = open_regular_fd(path);
  if (fd < 0) return fail(error, path, std::strerror(errno));
  errno = 0;
  gzFile file = gzdopen(fd, "rb");
  if (!file) {
    close(fd);
    return fail(error, path, "cannot be opened");
  }
  size_t size = 0;
  bool read_error = false;
  // gzread takes plain files as they are, so one path serves both forms. One
  // byte more than the limit is asked for to tell a file that is too large.
  while (size <= font_file_limit) {
    const int got =
        gzread(file, font_file + size, static_cast<unsigned>(font_file_limit + 1 - size));
    if (got < 0) {
      read_error = true;
      break;
    }
    if (got == 0) {
      // A compressed stream that ends early reads as a short file; zlib
      // tells it apart only through its error state.
      int state = Z_OK;
      gzerror(file, &state);
      read_error = state != Z_OK;
      break;
    }
    size += static_cast<size_t>(got);
  }
  gzclose(file);
  if (read_error) return fail(error, path, "the file cannot be read (damaged compression?)");
  if (size > font_file_limit) return fail(error, path, "the file is too large for an 8 x 14 font");

  std::memset(found, 0, sizeof found);
  found_count = 0;
  bool read_ok;
  if (size >= 4 && font_file[0] == 0x36 && font_file[1] == 0x04) {
    read_ok = read_psf1(path, size, error);
  } else if (size >= 4 && read_le32(font_file) == 0x864AB572) {
    read_ok = read_psf2(path, size, error);
  } else {
    return fail(error, path, "not a PSF font");
  }
  if (!read_ok) return false;
  if (found_count == 0)
    return fail(error, path, "the font has none of the code page 437 characters");

  for (int code = 1; code < 256; ++code)
    if (found[code]) std::memcpy(font_glyphs[code], found_glyphs[code], CELL_HEIGHT);
  return true;
}
