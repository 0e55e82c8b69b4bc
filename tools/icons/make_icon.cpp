// make_icon: cuts a rectangle out of a screen picture (a PNG as dimtool
// picture writes it) and makes a square application icon of it.
//
//   make_icon IN.png X Y W H SIZE OUT.png
//
// The rectangle (X, Y, W, H) is centred on a square of the picture's
// background (the colour of its top left pixel), with a margin of one eighth of the rectangle's
// longer side, and that square is scaled to SIZE x SIZE pixels. Each icon pixel takes the colours
// of the screen pixels it covers: the background where it covers only background, else a blend
// towards the commonest other colour, made stronger than the plain average so that lines one screen
// pixel wide stay visible at the small sizes. The corners are rounded off (transparent). Exit
// status 0 on success; 1 with a message on standard error when a file cannot be read or written; 2
// on bad usage.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

bool read_png(const char* path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", path, png.message);
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", path, png.message);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
  return true;
}

bool write_png(const char* path, int size, const std::vector<unsigned char>& rgba) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(size);
  png.height = static_cast<png_uint_32>(size);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path, 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", path, png.message);
    return false;
  }
  return true;
}

bool read_int(const char* text, int low, int high, int& value) {
  char* end;
  const long n = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

std::uint8_t channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

}  // namespace

int main(int argc, char** argv) {
  const char usage[] = "usage: make_icon IN.png X Y W H SIZE OUT.png\n";
  int x = 0, y = 0, w = 0, h = 0, size = 0;
  if (argc != 8 || !read_int(argv[2], 0, 10000, x) || !read_int(argv[3], 0, 10000, y) ||
      !read_int(argv[4], 1, 10000, w) || !read_int(argv[5], 1, 10000, h) ||
      !read_int(argv[6], 1, 1024, size)) {
    std::fputs(usage, stderr);
    return 2;
  }
  Image screen;
  if (!read_png(argv[1], screen)) return 1;
  if (x + w > screen.width || y + h > screen.height) {
    std::fprintf(stderr, "make_icon: the rectangle lies outside the %d x %d picture\n",
                 screen.width, screen.height);
    return 2;
  }
  const std::uint32_t background = screen.pixels[0];
  // The square: the rectangle in the middle, a margin around it.
  const int side = std::max(w, h) + std::max(w, h) / 4;
  const int left = x - (side - w) / 2;
  const int top = y - (side - h) / 2;
  auto source = [&](int sx, int sy) -> std::uint32_t {
    if (sx < x || sx >= x + w || sy < y || sy >= y + h) return background;
    return screen.pixels[static_cast<std::size_t>(sy) * screen.width + sx];
  };

  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  const double scale = static_cast<double>(side) / size;
  const double radius = size / 8.0;
  for (int oy = 0; oy < size; ++oy) {
    for (int ox = 0; ox < size; ++ox) {
      // The screen pixels under this icon pixel, each counted once.
      const int x0 = left + static_cast<int>(std::floor(ox * scale));
      const int x1 = std::max(x0 + 1, left + static_cast<int>(std::floor((ox + 1) * scale)));
      const int y0 = top + static_cast<int>(std::floor(oy * scale));
      const int y1 = std::max(y0 + 1, top + static_cast<int>(std::floor((oy + 1) * scale)));
      std::map<std::uint32_t, int> counts;
      int covered = 0, total = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t c = source(sx, sy);
          ++total;
          if (c != background) {
            ++counts[c];
            ++covered;
          }
        }
      std::uint32_t ink = background;
      int best = 0;
      for (const auto& [colour, n] : counts)
        if (n > best) {
          best = n;
          ink = colour;
        }
      const double strength = std::min(1.0, 3.0 * covered / total);
      unsigned char* out = &rgba[(static_cast<std::size_t>(oy) * size + ox) * 4];
      for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        const double mixed = channel(background, shift) +
                             strength * (channel(ink, shift) - channel(background, shift));
        out[k] = static_cast<unsigned char>(std::lround(mixed));
      }
      // Rounded corners: transparent outside a quarter circle in each corner.
      const double cx = std::clamp(ox + 0.5, radius, size - radius);
      const double cy = std::clamp(oy + 0.5, radius, size - radius);
      const double d = std::hypot(ox + 0.5 - cx, oy + 0.5 - cy);
      out[3] =
          static_cast<unsigned char>(std::lround(255 * std::clamp(radius + 0.5 - d, 0.0, 1.0)));
    }
  }
  return write_png(argv[7], size, rgba) ? 0 : 1;
}
