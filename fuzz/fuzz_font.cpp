// libFuzzer target for the console font loader. The first byte chooses the
// form: odd, the rest is written gzip-compressed (so the loader's font
// reading sees any contents behind a sound compressed stream); even, the rest
// is written as it is (plain fonts, and damaged compressed streams). The
// loader must either take the font, leaving code 0 blank, or refuse it with a
// message and font_glyphs untouched; anything else aborts.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/platform/video.h"

namespace {
int font_fd = -1;
char font_path[64];
uint8_t before[256][CELL_HEIGHT];
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (font_fd < 0) {
    font_fd = memfd_create("fuzz_font", 0);
    if (font_fd < 0) std::abort();
    std::snprintf(font_path, sizeof font_path, "/proc/self/fd/%d", font_fd);
  }
  if (ftruncate(font_fd, 0) != 0) std::abort();
  if (data[0] & 1) {
    gzFile file = gzopen(font_path, "wb");
    if (!file) std::abort();
    if (size > 1) gzwrite(file, data + 1, static_cast<unsigned>(size - 1));
    gzclose(file);
  } else if (size > 1) {
    if (pwrite(font_fd, data + 1, size - 1, 0) != static_cast<ssize_t>(size - 1)) std::abort();
  }

  std::memcpy(font_glyphs, builtin_font, sizeof font_glyphs);
  std::memcpy(before, font_glyphs, sizeof before);
  std::string error;
  if (load_psf_font(font_path, error)) {
    for (int row = 0; row < CELL_HEIGHT; ++row)
      if (font_glyphs[0][row] != 0) std::abort();
  } else {
    if (error.empty()) std::abort();
    if (std::memcmp(before, font_glyphs, sizeof before) != 0) std::abort();
  }
  return 0;
}
