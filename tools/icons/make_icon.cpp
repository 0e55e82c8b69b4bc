// make_icon: makes a square application icon, in one of two ways.
//
//   make_icon IN.png X Y W H SIZE OUT.png
//   make_icon --design DESIGN SIZE OUT.png
//
// The first cuts a rectangle out of a screen picture (a PNG as dimtool
// picture writes it), for the large icons that show the logo itself.
// The rectangle (X, Y, W, H) is centred on a square of the picture's
// background (the colour of its top left pixel), with a margin of one eighth of the rectangle's
// longer side, and that square is scaled to SIZE x SIZE pixels. Each icon pixel takes the colours
// of the screen pixels it covers: the background where it covers only background, else a blend
// towards the commonest other colour, made stronger than the plain average so that lines one screen
// pixel wide stay visible at the small sizes. The corners are rounded off (transparent).
//
// The second draws a design of its own, for the small icons, where the logo
// shrunk cannot be read. A design is a text file drawn on a square grid of
// pixels, one shape a line in painting order ("#" begins a comment):
//
//   grid N                         the design is N x N pixels; SIZE is N or a
//                                  multiple of it, each pixel then k x k
//   rounded X0 Y0 X1 Y1 R RRGGBB   a rectangle with corners of radius R
//   rect X0 Y0 X1 Y1 RRGGBB        the pixels X0 to X1 - 1, Y0 to Y1 - 1
//   polygon RRGGBB X Y X Y X Y ... a filled polygon through the points
//   disc X Y R RRGGBB              a filled circle
//   ring X Y R W RRGGBB            a circle line of width W around radius R
//
// Coordinates are in grid pixels, (0, 0) the top left corner of the top
// left pixel, and may have decimals. Each icon pixel is sampled 8 x 8 times,
// so shapes on whole pixels stay sharp and slanted edges are smoothed; what
// no shape covers is transparent.
//
// Exit status 0 on success; 1 with a message on standard error when a file
// cannot be read or written or a design line is wrong; 2 on bad usage.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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

// One shape of a design: whether a point of the grid lies inside it, and its
// colour.
struct Shape {
  std::uint32_t colour = 0;
  virtual ~Shape() = default;
  virtual bool covers(double x, double y) const = 0;
};

struct RoundedRectangle : Shape {
  double x0, y0, x1, y1, radius;
  bool covers(double x, double y) const override {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    const double cx = std::clamp(x, x0 + radius, x1 - radius);
    const double cy = std::clamp(y, y0 + radius, y1 - radius);
    return std::hypot(x - cx, y - cy) <= radius;
  }
};

struct Polygon : Shape {
  std::vector<double> xs, ys;
  bool covers(double x, double y) const override {
    // Even-odd rule: a ray to the right crosses the edges an odd number of
    // times from inside.
    bool inside = false;
    for (std::size_t i = 0, j = xs.size() - 1; i < xs.size(); j = i++) {
      if ((ys[i] > y) != (ys[j] > y) && x < xs[j] + (y - ys[j]) * (xs[i] - xs[j]) / (ys[i] - ys[j]))
        inside = !inside;
    }
    return inside;
  }
};

struct Ring : Shape {
  double cx, cy, inner, outer;
  bool covers(double x, double y) const override {
    const double d = std::hypot(x - cx, y - cy);
    return d >= inner && d <= outer;
  }
};

bool read_colour(const std::string& text, std::uint32_t& colour) {
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  colour = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
  return true;
}

// Reads a design; false with a message naming the line when it is wrong.
bool read_design(const char* path, int& grid, std::vector<std::unique_ptr<Shape>>& shapes) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "make_icon: %s: cannot be read\n", path);
    return false;
  }
  grid = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    // The numbers of the line, the colour where the shape has it.
    std::vector<double> numbers;
    std::uint32_t colour = 0;
    bool good = true;
    const std::size_t colour_at = kind == "polygon" ? 0 : rest.empty() ? 0 : rest.size() - 1;
    for (std::size_t k = 0; k < rest.size(); ++k) {
      if (kind != "grid" && k == colour_at) {
        good = good && read_colour(rest[k], colour);
        continue;
      }
      char* end;
      const double value = std::strtod(rest[k].c_str(), &end);
      good = good && *end == '\0' && std::isfinite(value);
      numbers.push_back(value);
    }
    const std::size_t n = numbers.size();
    std::unique_ptr<Shape> shape;
    if (!good) {
    } else if (kind == "grid" && n == 1 && numbers[0] >= 1 && numbers[0] <= 1024) {
      grid = static_cast<int>(numbers[0]);
      continue;
    } else if ((kind == "rounded" && n == 5) || (kind == "rect" && n == 4)) {
      auto r = std::make_unique<RoundedRectangle>();
      r->x0 = numbers[0], r->y0 = numbers[1], r->x1 = numbers[2], r->y1 = numbers[3];
      r->radius = kind == "rounded" ? numbers[4] : 0.0;
      shape = std::move(r);
    } else if (kind == "polygon" && n >= 6 && n % 2 == 0) {
      auto p = std::make_unique<Polygon>();
      for (std::size_t k = 0; k < n; k += 2) {
        p->xs.push_back(numbers[k]);
        p->ys.push_back(numbers[k + 1]);
      }
      shape = std::move(p);
    } else if ((kind == "disc" && n == 3) || (kind == "ring" && n == 4)) {
      auto r = std::make_unique<Ring>();
      r->cx = numbers[0], r->cy = numbers[1];
      r->inner = kind == "disc" ? 0.0 : numbers[2] - numbers[3] / 2;
      r->outer = kind == "disc" ? numbers[2] : numbers[2] + numbers[3] / 2;
      shape = std::move(r);
    }
    if (!shape) {
      std::fprintf(stderr, "make_icon: %s:%d: not a shape of a design: %s\n", path, number,
                   line.c_str());
      return false;
    }
    shape->colour = colour;
    shapes.push_back(std::move(shape));
  }
  if (grid == 0) {
    std::fprintf(stderr, "make_icon: %s: no grid line\n", path);
    return false;
  }
  return true;
}

// Draws a design at size x size pixels into rgba, each pixel the shapes'
// colours over one another in the share of its 8 x 8 samples they cover.
void draw_design(int grid, const std::vector<std::unique_ptr<Shape>>& shapes, int size,
                 std::vector<unsigned char>& rgba) {
  constexpr int samples = 8;
  const double scale = static_cast<double>(grid) / size;
  rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      // Premultiplied colour and coverage, painted shape over shape.
      double r = 0, g = 0, b = 0, a = 0;
      for (const auto& shape : shapes) {
        int inside = 0;
        for (int sy = 0; sy < samples; ++sy)
          for (int sx = 0; sx < samples; ++sx)
            inside += shape->covers((ox + (sx + 0.5) / samples) * scale,
                                    (oy + (sy + 0.5) / samples) * scale);
        const double cover = static_cast<double>(inside) / (samples * samples);
        r = r * (1 - cover) + cover * channel(shape->colour, 16);
        g = g * (1 - cover) + cover * channel(shape->colour, 8);
        b = b * (1 - cover) + cover * channel(shape->colour, 0);
        a = a * (1 - cover) + cover;
      }
      unsigned char* out = &rgba[(static_cast<std::size_t>(oy) * size + ox) * 4];
      if (a > 0) {
        out[0] = static_cast<unsigned char>(std::lround(r / a));
        out[1] = static_cast<unsigned char>(std::lround(g / a));
        out[2] = static_cast<unsigned char>(std::lround(b / a));
      }
      out[3] = static_cast<unsigned char>(std::lround(255 * a));
    }
}

int make_designed_icon(int argc, char** argv) {
  int size = 0;
  if (argc != 5 || !read_int(argv[3], 1, 1024, size)) {
    std::fputs("usage: make_icon --design DESIGN SIZE OUT.png\n", stderr);
    return 2;
  }
  int grid;
  std::vector<std::unique_ptr<Shape>> shapes;
  if (!read_design(argv[2], grid, shapes)) return 1;
  if (size % grid != 0) {
    std::fprintf(stderr, "make_icon: %s is drawn on a grid of %d, not at %d pixels\n", argv[2],
                 grid, size);
    return 2;
  }
  std::vector<unsigned char> rgba;
  draw_design(grid, shapes, size, rgba);
  return write_png(argv[4], size, rgba) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--design") return make_designed_icon(argc, argv);
  const char usage[] =
      "usage: make_icon IN.png X Y W H SIZE OUT.png\n"
      "       make_icon --design DESIGN SIZE OUT.png\n";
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
