#include "console/text.h"

#include <cstddef>
#include <cstring>

const char* pad_text(const char* text, int width) {
  static char result[padded_text_max + 1];
  if (width < 0) width = 0;
  if (width > padded_text_max) width = padded_text_max;
  if (text == nullptr) text = "";
  // The text may lie in the result area itself, so it is moved, not copied.
  const std::size_t length = strnlen(text, static_cast<std::size_t>(width));
  std::memmove(result, text, length);
  std::memset(result + length, ' ', static_cast<std::size_t>(width) - length);
  result[width] = '\0';
  return result;
}
