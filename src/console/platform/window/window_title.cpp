// The window's title and icon: the title names the drawing's directory (the
// current directory), shortened to fit; the icon is the program's logo, the
// 64 x 64 icon of the build (tools/icons) embedded in the program, so that it
// needs no file at run time.
#include <png.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "console/platform/window/window_parts.h"

// The PNG of the icon, made at build time (tools/icons/embed_icon.cmake).
extern const unsigned char dimedit_icon_png[];
extern const std::size_t dimedit_icon_png_size;

namespace sdl_window {

namespace {

// The number of characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The text with every byte that is not part of a well-formed UTF-8
// character, and every control character, written as '?'.
std::string printable(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80             ? 1
                         : (c & 0xE0) == 0xC0 ? 2
                         : (c & 0xF0) == 0xE0 ? 3
                         : (c & 0xF8) == 0xF0 ? 4
                                              : 0;
    if (c >= 0x80 && c < 0xC2) length = 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole || c < 0x20 || c == 0x7F) {
      out += '?';
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

// The last count characters of a UTF-8 text.
std::string last_characters(const std::string& text, std::size_t count) {
  std::size_t n = 0, i = text.size();
  while (i > 0 && n < count) {
    --i;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  }
  return text.substr(i);
}

}  // namespace

std::string window_title(const std::string& directory, const char* home, std::size_t budget) {
  std::string path = directory;
  if (home && *home && std::string(home) != "/") {
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (path == h)
      path = "~";
    else if (path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/')
      path = "~" + path.substr(h.size());
  }
  path = printable(path);
  if (budget < 4) budget = 4;
  if (characters(path) > budget) {
    // Whole folders are dropped from the left while the rest does not fit;
    // a last folder too long on its own keeps its end.
    std::size_t slash = path.find('/', 1);
    while (slash != std::string::npos && characters(path.substr(slash)) + 1 > budget)
      slash = path.find('/', slash + 1);
    if (slash != std::string::npos)
      path = "…" + path.substr(slash);
    else
      path = "…" + last_characters(path, budget - 1);
  }
  return "dimedit — " + path;
}

void retitle() {
  if (!window) return;
  char directory[PATH_MAX];
  if (!getcwd(directory, sizeof directory)) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  // Room for about one character in nine pixels of the title bar, less the
  // program's name and the bar's buttons.
  const int budget = width / 9 - 16;
  const std::string title = window_title(directory, std::getenv("HOME"),
                                         static_cast<std::size_t>(budget < 24 ? 24 : budget));
  SDL_SetWindowTitle(window, title.c_str());
  name_window(title);
}

void dress_window() {
  retitle();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, dimedit_icon_png, dimedit_icon_png_size)) return;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace sdl_window
