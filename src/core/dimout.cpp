// The dimout.dat text of the variable set and its writer.
#include "core/dimout.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "core/dimdat.h"
#include "core/dimvars.h"
#include "core/file_write.h"

std::size_t dimout_text(char* text) {
  std::size_t n = 0;
  for (int i = 0; i < 21; ++i) {
    int value = dim_var_set.ints[i];
    if (i == SLOT_SYS_ANGLE) value = sys_angle_for_dim_dat(dim_var_set.ints[i]);
    n += static_cast<std::size_t>(std::snprintf(text + n, 16, "%d\n", value));
  }
  for (int i = 0; i < 17; ++i) {
    const std::to_chars_result r = std::to_chars(text + n, text + n + 40, dim_var_set.reals[i]);
    n = static_cast<std::size_t>(r.ptr - text);
    text[n++] = '\n';
  }
  // Each text whole as dim.dat holds it, then "." unless it begins with
  // one, so that the reader's cut at the last "." gives it back; an empty
  // text is an empty line, which reads back empty.
  for (int i = 0; i < 5; ++i) {
    const char* value = dim_var_set.texts[i];
    std::size_t k = 0;
    while (k < sizeof dim_var_set.texts[i] && value[k] != '\0' && value[k] != '\n')
      text[n++] = value[k++];
    if (k > 0 && value[0] != '.') text[n++] = '.';
    text[n++] = '\n';
  }
  text[n] = '\0';
  return n;
}

const char* write_dimout_dat(const char* path) {
  static char text[2048];
  const std::size_t size = dimout_text(text);
  return write_file_whole(path, text, size);
}
