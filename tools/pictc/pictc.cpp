// pictc: compiles the text source of a help picture into a picture file.
//
//   pictc SOURCE PICTURE
//
// A source holds one command per line; '#' starts a comment. Coordinates are
// screen pixels as they appear on the screen (x 0..639 from the left, y
// 0..349 from the top); the compiler writes them in the file's upward y.
// Every point must lie inside the help area (x 8..631, y 14..97), so a
// picture can never draw over the form. Numbers may be expressions without
// blanks (+ - * / and parentheses) over names set by `let`.
//
// An EGA pixel is taller than it is wide (640 x 350 on a 4:3 screen), so
// directions, lengths of arrowheads and ticks, and circles are worked out on
// the screen as the user sees it: a circle of radius R is R pixels across
// and R / 1.371 pixels up and down.
//
//   colour C                      pixel colour 0..15 for what follows
//   origin X Y                    added to every following point
//   let NAME VALUE                a name for a number
//   move X Y                      current point
//   line X Y [X Y ...]            lines on from the current point
//   poly X Y X Y [...]            open polyline
//   closed X Y X Y X Y [...]      closed polygon
//   rect X0 Y0 X1 Y1              rectangle outline
//   fillrect X0 Y0 X1 Y1          filled rectangle
//   fill X Y X Y X Y [...]        filled convex polygon
//   dash X0 Y0 X1 Y1 ON OFF       dashed line, ON drawn and OFF left out
//   arrow X Y DIR LEN [HALF]      filled arrowhead, tip at (X, Y), pointing
//                                 DIR degrees (0 right, 90 up), LEN long and
//                                 2 HALF wide (HALF defaults to LEN * 2 / 7)
//   openarrow X Y DIR LEN [HALF]  the same as two strokes
//   tick X Y LEN                  oblique stroke (45 degrees) centred on X Y
//   dot X Y R                     filled disc
//   dim X0 Y0 X1 Y1 LEN           line with arrowheads at both ends, tips on
//                                 the two points
//   leader LEN X0 Y0 X1 Y1 [...]  polyline with an arrowhead on its first point
//   circle CX CY R                circle
//   arc CX CY R A0 A1             arc from A0 to A1 degrees, counter-clockwise
//   arcdim CX CY R A0 A1 LEN      arc with arrowheads at both ends
//   text X Y S "TEXT" [WEIGHT] [drawn]   lettering, top left of the
//                                 capitals at X Y; WEIGHT is bold (a pen 2
//                                 pixels wide), heavy (3 wide, 2 high) or
//                                 penWxH; drawn: not spelt (see below)
//   ctext X Y S "TEXT" [...]      centred on X
//   rtext X Y S "TEXT" [...]      ending at X
//   crun X Y S C "TEXT" [C "TEXT" ...]   one line of lettering centred on X,
//                                 each piece in its colour C
//
// S is the size of the lettering: N (capitals 6N + 1 pixels high) or WxH for
// different scales across and down. In TEXT, \" is a double quote, \\ a
// backslash, and the UTF-8 degree sign is the degree sign.
//
// Lettering no taller than a cell (a height scale of 1 or 2) is also written
// as the characters it spells, cell by cell, in records that draw nothing
// (1: the column of the first cell, 6: its row, 7: one character in the
// pixel colour of the moment), so that a screen shown as text can show the
// words: one cell a character, centred under the lettering, in the row of
// the cells that hold most of its capitals. A lettering whose cells another
// one took moves to the next row it touches or borders; when none is free
// the source is refused, unless the lettering is marked drawn (it stays a
// drawing there).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "stroke_font.h"

namespace {

constexpr double aspect = (3.0 / 350.0) / (4.0 / 640.0);  // pixel height / width
constexpr double degrees = 3.14159265358979323846 / 180.0;
constexpr int area_left = 8, area_right = 631, area_top = 14, area_bottom = 97;

std::string source_name;
int line_number = 0;
std::vector<uint8_t> output;
std::map<std::string, double> names;
double origin_x = 0, origin_y = 0;
bool have_current = false;
int current_x = 0, current_y = 0;
int current_colour = -1;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "pictc: %s:%d: %s\n", source_name.c_str(), line_number, message.c_str());
  std::exit(1);
}

// ---------------------------------------------------------------- output

void emit_word(int value) {
  const uint16_t word = static_cast<uint16_t>(static_cast<int16_t>(value));
  output.push_back(word & 0xFF);
  output.push_back(word >> 8);
}

void check_point(int x, int y) {
  if (x < area_left || x > area_right || y < area_top || y > area_bottom) {
    char message[120];
    std::snprintf(message, sizeof message, "point (%d, %d) lies outside the help area", x, y);
    fail(message);
  }
}

void emit_point(int opcode, int x, int y) {
  check_point(x, y);
  output.push_back(static_cast<uint8_t>(opcode));
  emit_word(x);
  emit_word(349 - y);
  have_current = true;
  current_x = x;
  current_y = y;
}

void move_to(int x, int y) {
  if (have_current && current_x == x && current_y == y) return;
  emit_point(3, x, y);
}

void line_to(int x, int y) { emit_point(4, x, y); }

void segment(int x0, int y0, int x1, int y1) {
  // Continue from whichever end is current, so that chains need no moves.
  if (have_current && current_x == x1 && current_y == y1 && !(x0 == x1 && y0 == y1)) {
    line_to(x0, y0);
    return;
  }
  move_to(x0, y0);
  line_to(x1, y1);
}

int round_pixel(double value) { return static_cast<int>(std::lround(value)); }

void segment(double x0, double y0, double x1, double y1) {
  segment(round_pixel(x0), round_pixel(y0), round_pixel(x1), round_pixel(y1));
}

// ---------------------------------------------------------------- shapes

struct Point {
  double x, y;
};

// The pixel step of a direction seen on the screen, DIR degrees
// counter-clockwise from the right, for one unit of visible length.
Point direction(double dir) { return {std::cos(dir * degrees), -std::sin(dir * degrees) / aspect}; }

void polyline(const std::vector<Point>& points, bool closed) {
  if (points.empty()) return;
  move_to(round_pixel(points[0].x), round_pixel(points[0].y));
  if (points.size() == 1) line_to(current_x, current_y);
  for (size_t i = 1; i < points.size(); ++i) {
    const int x = round_pixel(points[i].x), y = round_pixel(points[i].y);
    if (x != current_x || y != current_y) line_to(x, y);
  }
  if (closed) line_to(round_pixel(points[0].x), round_pixel(points[0].y));
}

// Fills a convex polygon, its corners on whole pixels, scan line by scan
// line, then draws its outline so that the edges are those of a drawn
// polygon.
void fill_polygon(const std::vector<Point>& corners) {
  std::vector<Point> points;
  for (const Point& c : corners)
    points.push_back(
        {static_cast<double>(round_pixel(c.x)), static_cast<double>(round_pixel(c.y))});
  double top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = static_cast<int>(std::ceil(top - 1e-9)); y <= bottom + 1e-9; ++y) {
    double left = 1e9, right = -1e9;
    for (size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i], b = points[(i + 1) % points.size()];
      const double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
      if (y < low - 1e-9 || y > high + 1e-9) continue;
      if (std::fabs(b.y - a.y) < 1e-9) {
        left = std::min(left, std::min(a.x, b.x));
        right = std::max(right, std::max(a.x, b.x));
      } else {
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (left <= right) segment(round_pixel(left), y, round_pixel(right), y);
  }
  polyline(points, true);
}

std::vector<Point> arrow_points(double x, double y, double dir, double length, double half) {
  const Point d = direction(dir), n = direction(dir + 90);
  const Point base = {x - d.x * length, y - d.y * length};
  return {{x, y},
          {base.x + n.x * half, base.y + n.y * half},
          {base.x - n.x * half, base.y - n.y * half}};
}

void arrow(double x, double y, double dir, double length, double half, bool open) {
  const std::vector<Point> p = arrow_points(x, y, dir, length, half);
  if (open) {
    segment(p[1].x, p[1].y, p[0].x, p[0].y);
    line_to(round_pixel(p[2].x), round_pixel(p[2].y));
  } else {
    fill_polygon(p);
  }
}

// The visible direction, in degrees, from one pixel point to another.
double heading(double x0, double y0, double x1, double y1) {
  return std::atan2(-(y1 - y0) * aspect, x1 - x0) / degrees;
}

std::vector<Point> arc_points(double cx, double cy, double r, double a0, double a1) {
  const double sweep = a1 - a0;
  int steps = static_cast<int>(std::ceil(std::fabs(sweep) * degrees * r / 3.0));
  if (steps < 4) steps = 4;
  std::vector<Point> points;
  for (int i = 0; i <= steps; ++i) {
    const double a = (a0 + sweep * i / steps) * degrees;
    points.push_back({cx + r * std::cos(a), cy - r * std::sin(a) / aspect});
  }
  return points;
}

void dot(double cx, double cy, double r) {
  if (r < 0.5) {
    segment(round_pixel(cx), round_pixel(cy), round_pixel(cx), round_pixel(cy));
    return;
  }
  std::vector<Point> points = arc_points(cx, cy, r, 0, 360);
  points.pop_back();
  fill_polygon(points);
}

void dash(double x0, double y0, double x1, double y1, double on, double off) {
  if (on <= 0 || off < 0) fail("dash lengths must be positive");
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy * aspect);
  if (length == 0) {
    segment(x0, y0, x1, y1);
    return;
  }
  for (double s = 0; s <= length; s += on + off) {
    const double e = std::min(s + on, length);
    segment(x0 + dx * s / length, y0 + dy * s / length, x0 + dx * e / length, y0 + dy * e / length);
  }
}

// ---------------------------------------------------------------- lettering

struct Lettering {
  int scale_x = 1, scale_y = 1;
  int pen_x = 1, pen_y = 1;  // the pen: 1 x 1 plain, 2 x 1 bold, 3 x 2 heavy
  bool drawn_only = false;   // not spelt as characters
};

// The extent of a glyph across the grid, for proportional spacing.
void glyph_extent(const char* strokes, int* low, int* high) {
  *low = 4;
  *high = 0;
  bool any = false;
  for (const char* p = strokes; *p; ++p) {
    if (*p == ' ') continue;
    const int gx = p[0] - '0';
    *low = std::min(*low, gx);
    *high = std::max(*high, gx);
    any = true;
    ++p;
  }
  if (!any) {  // the blank
    *low = 0;
    *high = 2;
  }
}

int advance(const char* strokes, const Lettering& l) {
  int low, high;
  glyph_extent(strokes, &low, &high);
  return (high - low) * l.scale_x + l.pen_x + l.scale_x;
}

const char* glyph_of(unsigned char c) {
  const char* strokes = stroke_glyph(c);
  if (!strokes) {
    char message[80];
    std::snprintf(message, sizeof message, "the lettering has no character 0x%02X", c);
    fail(message);
  }
  return strokes;
}

int text_width(const std::string& text, const Lettering& l) {
  int width = 0;
  for (unsigned char c : text) width += advance(glyph_of(c), l);
  return text.empty() ? 0 : width - l.scale_x;
}

void draw_text(int x, int y, const std::string& text, const Lettering& l) {
  int pen = x;
  for (unsigned char c : text) {
    const char* strokes = glyph_of(c);
    int low, high;
    glyph_extent(strokes, &low, &high);
    for (int pass = 0; pass < l.pen_x * l.pen_y; ++pass) {
      const int ox = pen + pass % l.pen_x, oy = y + pass / l.pen_x;
      std::vector<Point> stroke;
      for (const char* p = strokes;; ++p) {
        if (*p == ' ' || *p == 0) {
          if (stroke.size() == 1) {
            // A dot grows with the lettering up to two pixels each way:
            // downwards from the top half of the glyph (the dot of an i),
            // upwards from the bottom half (a full stop stays on the line).
            const int w = std::min(l.scale_x, 2), h = std::min(l.scale_y, 2);
            const int x0 = round_pixel(stroke[0].x), y0 = round_pixel(stroke[0].y);
            const bool low_half = (y0 - oy) >= 4 * l.scale_y;
            for (int dy = 0; dy < h; ++dy) {
              const int row = low_half ? y0 - dy : y0 + dy;
              segment(x0, row, x0 + w - 1, row);
            }
          } else {
            polyline(stroke, false);
          }
          stroke.clear();
          if (*p == 0) break;
          continue;
        }
        stroke.push_back({static_cast<double>(ox + (p[0] - '0' - low) * l.scale_x),
                          static_cast<double>(oy + (p[1] - '0') * l.scale_y)});
        ++p;
      }
    }
    pen += advance(strokes, l);
  }
}

// ---------------------------------------------------------------- lettering as characters

constexpr int cell_width = 8, cell_height = 14;
constexpr int help_first_column = 1, help_last_column = 78;
constexpr int help_first_row = 1, help_last_row = 6;
constexpr int largest_spelt_scale = 2;  // capitals of 13 pixels at most: one cell

// The cells that the lettering of the picture spells in so far.
bool spelt[help_last_row + 1][help_last_column + 1];

// Whether a lettering of this size is also spelt as characters.
bool spelt_as_characters(const Lettering& l) {
  return !l.drawn_only && l.scale_y <= largest_spelt_scale;
}

// The cell row and first cell column for count characters lettered from
// pixel x (left) over width pixels, capitals from pixel row top; the cells
// are taken.
void spelling_place(int left, int top, int width, const Lettering& l, int count, int* column,
                    int* row) {
  if (count > help_last_column - help_first_column + 1) fail("the lettering is too long to spell");
  const double centre = left + width / 2.0;
  int first = static_cast<int>(std::lround(centre / cell_width - count / 2.0));
  first = std::clamp(first, help_first_column, help_last_column - count + 1);
  // The rows the capitals touch, most of them first, then the rows beside.
  const int bottom = top + 6 * l.scale_y + l.pen_y - 1;
  const double middle = (top + bottom) / 2.0;
  const int first_touched = top / cell_height, last_touched = bottom / cell_height;
  std::vector<std::pair<int, int>> rows;  // (-pixel rows held, row)
  for (int r = std::max(help_first_row, first_touched - 1);
       r <= std::min(help_last_row, last_touched + 1); ++r) {
    const int held = std::max(
        0, std::min(bottom, (r + 1) * cell_height - 1) - std::max(top, r * cell_height) + 1);
    rows.push_back({-held, r});
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::fabs((a.second + 0.5) * cell_height - middle) <
           std::fabs((b.second + 0.5) * cell_height - middle);
  });
  for (const auto& [held, r] : rows) {
    bool free = true;
    for (int c = first; c < first + count; ++c) free = free && !spelt[r][c];
    if (!free) continue;
    for (int c = first; c < first + count; ++c) spelt[r][c] = true;
    *column = first;
    *row = r;
    return;
  }
  fail("the lettering finds no free cells to be spelt in (mark it or another one drawn)");
}

// The records that spell text from cell (column, row) on.
void spell(int column, int row, const std::string& text) {
  output.push_back(1);
  output.push_back(static_cast<uint8_t>(column));
  output.push_back(6);
  output.push_back(static_cast<uint8_t>(row));
  for (unsigned char c : text) {
    output.push_back(7);
    // The lettering's degree sign is code page 437's.
    output.push_back(c == 0xB0 ? 0xF8 : c);
  }
}

// ---------------------------------------------------------------- parsing

struct Token {
  std::string text;
  bool quoted;
};

std::vector<Token> split(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string text;
      ++i;
      for (;;) {
        if (i >= line.size()) fail("a text has no closing quote");
        if (line[i] == '"') break;
        if (line[i] == '\\') {
          if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
            fail("only \\\" and \\\\ may follow a backslash in a text");
          ++i;
        } else if (static_cast<unsigned char>(line[i]) == 0xC2 && i + 1 < line.size() &&
                   static_cast<unsigned char>(line[i + 1]) == 0xB0) {
          ++i;  // the UTF-8 degree sign becomes the one byte 0xB0
        }
        text += line[i++];
      }
      ++i;
      tokens.push_back({text, true});
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      tokens.push_back({line.substr(start, i - start), false});
    }
  }
  return tokens;
}

// Expressions: sums of products of numbers, names and bracketed expressions.
struct Expression {
  const std::string& text;
  size_t at = 0;

  double sum() {
    double value = product();
    while (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      const char op = text[at++];
      const double right = product();
      value = op == '+' ? value + right : value - right;
    }
    return value;
  }
  double product() {
    double value = factor();
    while (at < text.size() && (text[at] == '*' || text[at] == '/')) {
      const char op = text[at++];
      const double right = factor();
      if (op == '/' && right == 0) fail("division by zero in '" + text + "'");
      value = op == '*' ? value * right : value / right;
    }
    return value;
  }
  double factor() {
    if (at >= text.size()) fail("an expression ends early: '" + text + "'");
    const char c = text[at];
    if (c == '-') {
      ++at;
      return -factor();
    }
    if (c == '(') {
      ++at;
      const double value = sum();
      if (at >= text.size() || text[at] != ')') fail("a bracket is not closed in '" + text + "'");
      ++at;
      return value;
    }
    if ((c >= '0' && c <= '9') || c == '.') {
      const size_t start = at;
      while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
      return std::strtod(text.substr(start, at - start).c_str(), nullptr);
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
      const size_t start = at;
      while (at < text.size() &&
             ((text[at] >= 'a' && text[at] <= 'z') || (text[at] >= 'A' && text[at] <= 'Z') ||
              (text[at] >= '0' && text[at] <= '9') || text[at] == '_'))
        ++at;
      const std::string name = text.substr(start, at - start);
      const auto found = names.find(name);
      if (found == names.end()) fail("unknown name '" + name + "'");
      return found->second;
    }
    fail("cannot read '" + text + "' as a number");
  }
};

double number(const Token& token) {
  if (token.quoted) fail("a number was expected, not a text");
  Expression expression{token.text};
  const double value = expression.sum();
  if (expression.at != token.text.size()) fail("cannot read '" + token.text + "' as a number");
  if (!std::isfinite(value) || std::fabs(value) > 30000)
    fail("'" + token.text + "' is out of range");
  return value;
}

double px(const Token& token) { return number(token) + origin_x; }
double py(const Token& token) { return number(token) + origin_y; }

void need(const std::vector<Token>& t, size_t low, size_t high) {
  const size_t operands = t.size() - 1;
  if (operands < low || operands > high)
    fail("'" + t[0].text + "' takes a different number of operands");
}

std::vector<Point> points_of(const std::vector<Token>& t, size_t first, size_t least) {
  if ((t.size() - first) % 2 != 0 || (t.size() - first) / 2 < least)
    fail("'" + t[0].text + "' needs pairs of coordinates");
  std::vector<Point> points;
  for (size_t i = first; i < t.size(); i += 2) points.push_back({px(t[i]), py(t[i + 1])});
  return points;
}

Lettering lettering_of(const std::vector<Token>& t) {
  Lettering l;
  const std::string& s = t[3].text;
  const size_t cross = s.find('x');
  if (cross == std::string::npos) {
    l.scale_x = l.scale_y = static_cast<int>(number(t[3]));
  } else {
    l.scale_x = static_cast<int>(number(Token{s.substr(0, cross), false}));
    l.scale_y = static_cast<int>(number(Token{s.substr(cross + 1), false}));
  }
  if (l.scale_x < 1 || l.scale_y < 1 || l.scale_x > 16 || l.scale_y > 16)
    fail("lettering size must be 1 to 16");
  if (!t[4].quoted) fail("the text must be in double quotes");
  size_t count = t.size();
  if (count > 5 && !t[count - 1].quoted && t[count - 1].text == "drawn") {
    l.drawn_only = true;
    --count;
  }
  if (count > 6) fail("'" + t[0].text + "' takes a different number of operands");
  if (count == 6) {
    const std::string& weight = t[5].text;
    if (weight == "bold") {
      l.pen_x = 2;
    } else if (weight == "heavy") {
      l.pen_x = 3;
      l.pen_y = 2;
    } else if (weight.rfind("pen", 0) == 0 && weight.find('x') != std::string::npos) {
      const size_t cross = weight.find('x');
      l.pen_x = static_cast<int>(number(Token{weight.substr(3, cross - 3), false}));
      l.pen_y = static_cast<int>(number(Token{weight.substr(cross + 1), false}));
      if (l.pen_x < 1 || l.pen_y < 1 || l.pen_x > 8 || l.pen_y > 8)
        fail("a pen is 1 to 8 each way");
    } else {
      fail("unknown lettering weight '" + weight + "'");
    }
  }
  return l;
}

void set_colour(double c) {
  if (c < 0 || c > 15 || c != std::floor(c)) fail("a colour is 0 to 15");
  if (current_colour != static_cast<int>(c)) {
    output.push_back(5);
    output.push_back(static_cast<uint8_t>(c));
    current_colour = static_cast<int>(c);
  }
}

// ---------------------------------------------------------------- commands

// The operands of each command, counted before its handler runs: a fixed
// number (low to high), or pairs of coordinates from operand `low` on, at
// least `high` of them, handed to the handler as points; or counted by the
// handler itself.
enum class Operands { fixed, pairs, own };

using Tokens = std::vector<Token>;
using Points = std::vector<Point>;

void do_colour(const Tokens& t, const Points&) { set_colour(number(t[1])); }

void do_origin(const Tokens& t, const Points&) {
  origin_x = number(t[1]);
  origin_y = number(t[2]);
}

void do_let(const Tokens& t, const Points&) {
  const std::string& name = t[1].text;
  if (t[1].quoted || name.empty() ||
      !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    fail("'let' needs a name");
  names[name] = number(t[2]);
}

void do_move(const Tokens& t, const Points&) {
  move_to(round_pixel(px(t[1])), round_pixel(py(t[2])));
}

void do_line(const Tokens&, const Points& points) {
  for (const Point& p : points) line_to(round_pixel(p.x), round_pixel(p.y));
}

void do_poly(const Tokens&, const Points& points) { polyline(points, false); }
void do_closed(const Tokens&, const Points& points) { polyline(points, true); }
void do_fill(const Tokens&, const Points& points) { fill_polygon(points); }

std::vector<Point> corners_of(const Tokens& t) {
  const double x0 = px(t[1]), y0 = py(t[2]), x1 = px(t[3]), y1 = py(t[4]);
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void do_rect(const Tokens& t, const Points&) { polyline(corners_of(t), true); }
void do_fillrect(const Tokens& t, const Points&) { fill_polygon(corners_of(t)); }

void do_dash(const Tokens& t, const Points&) {
  dash(px(t[1]), py(t[2]), px(t[3]), py(t[4]), number(t[5]), number(t[6]));
}

void arrow_command(const Tokens& t, bool open) {
  const double length = number(t[4]);
  arrow(px(t[1]), py(t[2]), number(t[3]), length, t.size() == 6 ? number(t[5]) : length * 2 / 7,
        open);
}

void do_arrow(const Tokens& t, const Points&) { arrow_command(t, false); }
void do_openarrow(const Tokens& t, const Points&) { arrow_command(t, true); }

void do_tick(const Tokens& t, const Points&) {
  const double x = px(t[1]), y = py(t[2]), half = number(t[3]) / 2;
  const Point d = direction(45);
  segment(x - d.x * half, y - d.y * half, x + d.x * half, y + d.y * half);
}

void do_dot(const Tokens& t, const Points&) { dot(px(t[1]), py(t[2]), number(t[3])); }

void do_dim(const Tokens& t, const Points&) {
  const double x0 = px(t[1]), y0 = py(t[2]), x1 = px(t[3]), y1 = py(t[4]);
  const double length = number(t[5]);
  segment(x0, y0, x1, y1);
  arrow(x0, y0, heading(x1, y1, x0, y0), length, length * 2 / 7, false);
  arrow(x1, y1, heading(x0, y0, x1, y1), length, length * 2 / 7, false);
}

void do_leader(const Tokens& t, const Points&) {
  if (t.size() < 2) fail("'leader' needs an arrow length");
  const double length = number(t[1]);
  const std::vector<Point> points = points_of(t, 2, 2);
  polyline(points, false);
  arrow(points[0].x, points[0].y, heading(points[1].x, points[1].y, points[0].x, points[0].y),
        length, length * 2 / 7, false);
}

void do_circle(const Tokens& t, const Points&) {
  polyline(arc_points(px(t[1]), py(t[2]), number(t[3]), 0, 360), false);
}

void arc_command(const Tokens& t, bool arrowheads) {
  const double cx = px(t[1]), cy = py(t[2]), r = number(t[3]);
  const double a0 = number(t[4]), a1 = number(t[5]);
  polyline(arc_points(cx, cy, r, a0, a1), false);
  if (!arrowheads) return;
  const double length = number(t[6]);
  // Each arrowhead lies along the chord over its own length, so that it
  // sits on the curve, its tip on the end of the arc.
  const double back = (length / r) / degrees * (a1 > a0 ? 1 : -1);
  const std::vector<Point> near0 = arc_points(cx, cy, r, a0, a0 + back);
  const std::vector<Point> near1 = arc_points(cx, cy, r, a1, a1 - back);
  arrow(near0.front().x, near0.front().y,
        heading(near0.back().x, near0.back().y, near0.front().x, near0.front().y), length,
        length * 2 / 7, false);
  arrow(near1.front().x, near1.front().y,
        heading(near1.back().x, near1.back().y, near1.front().x, near1.front().y), length,
        length * 2 / 7, false);
}

void do_arc(const Tokens& t, const Points&) { arc_command(t, false); }
void do_arcdim(const Tokens& t, const Points&) { arc_command(t, true); }

// Lettering placed by its left end, its centre or its right end.
enum class Align { left, centre, right };

void text_command(const Tokens& t, Align align) {
  const Lettering l = lettering_of(t);
  const std::string& text = t[4].text;
  double x = px(t[1]);
  if (align == Align::centre) x -= text_width(text, l) / 2.0;
  if (align == Align::right) x -= text_width(text, l) - 1;
  const int left = round_pixel(x), top = round_pixel(py(t[2]));
  draw_text(left, top, text, l);
  if (!spelt_as_characters(l) || text.empty()) return;
  int column, row;
  spelling_place(left, top, text_width(text, l), l, static_cast<int>(text.size()), &column, &row);
  spell(column, row, text);
}

void do_text(const Tokens& t, const Points&) { text_command(t, Align::left); }
void do_ctext(const Tokens& t, const Points&) { text_command(t, Align::centre); }
void do_rtext(const Tokens& t, const Points&) { text_command(t, Align::right); }

void do_crun(const Tokens& t, const Points&) {
  if (t.size() < 6 || (t.size() - 4) % 2 != 0) fail("'crun' needs colours and texts in pairs");
  Lettering l = lettering_of({t[0], t[1], t[2], t[3], t[5]});
  std::string whole;
  for (size_t i = 4; i < t.size(); i += 2) {
    if (!t[i + 1].quoted) fail("the text must be in double quotes");
    whole += t[i + 1].text;
  }
  int pen = round_pixel(px(t[1]) - text_width(whole, l) / 2.0);
  const int top = round_pixel(py(t[2]));
  int column = 0, row = 0;
  const bool spelt_too = spelt_as_characters(l) && !whole.empty();
  if (spelt_too)
    spelling_place(pen, top, text_width(whole, l), l, static_cast<int>(whole.size()), &column,
                   &row);
  for (size_t i = 4; i < t.size(); i += 2) {
    const std::string& piece = t[i + 1].text;
    set_colour(number(t[i]));
    draw_text(pen, top, piece, l);
    for (unsigned char c : piece) pen += advance(glyph_of(c), l);
    if (spelt_too && !piece.empty()) spell(column, row, piece);
    column += static_cast<int>(piece.size());
  }
}

struct Command {
  const char* name;
  Operands operands;
  size_t low, high;    // fixed: the operand count; pairs: first operand, least pairs
  bool needs_current;  // refused before a current point is set
  void (*run)(const Tokens& t, const Points& points);
};

constexpr Command commands[] = {
    {"colour", Operands::fixed, 1, 1, false, do_colour},
    {"origin", Operands::fixed, 2, 2, false, do_origin},
    {"let", Operands::fixed, 2, 2, false, do_let},
    {"move", Operands::fixed, 2, 2, false, do_move},
    {"line", Operands::pairs, 1, 1, true, do_line},
    {"poly", Operands::pairs, 1, 2, false, do_poly},
    {"closed", Operands::pairs, 1, 2, false, do_closed},
    {"rect", Operands::fixed, 4, 4, false, do_rect},
    {"fillrect", Operands::fixed, 4, 4, false, do_fillrect},
    {"fill", Operands::pairs, 1, 3, false, do_fill},
    {"dash", Operands::fixed, 6, 6, false, do_dash},
    {"arrow", Operands::fixed, 4, 5, false, do_arrow},
    {"openarrow", Operands::fixed, 4, 5, false, do_openarrow},
    {"tick", Operands::fixed, 3, 3, false, do_tick},
    {"dot", Operands::fixed, 3, 3, false, do_dot},
    {"dim", Operands::fixed, 5, 5, false, do_dim},
    {"leader", Operands::own, 0, 0, false, do_leader},
    {"circle", Operands::fixed, 3, 3, false, do_circle},
    {"arc", Operands::fixed, 5, 5, false, do_arc},
    {"arcdim", Operands::fixed, 6, 6, false, do_arcdim},
    {"text", Operands::fixed, 4, 6, false, do_text},
    {"ctext", Operands::fixed, 4, 6, false, do_ctext},
    {"rtext", Operands::fixed, 4, 6, false, do_rtext},
    {"crun", Operands::own, 0, 0, false, do_crun},
};

void command(const Tokens& t) {
  const std::string& op = t[0].text;
  if (t[0].quoted) fail("a command was expected");
  for (const Command& c : commands) {
    if (op != c.name) continue;
    if (c.needs_current && !have_current) fail("'" + op + "' needs a current point");
    Points points;
    if (c.operands == Operands::fixed) need(t, c.low, c.high);
    if (c.operands == Operands::pairs) points = points_of(t, c.low, c.high);
    c.run(t, points);
    return;
  }
  fail("unknown command '" + op + "'");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pictc SOURCE PICTURE\n");
    return 2;
  }
  source_name = argv[1];
  FILE* source = std::fopen(argv[1], "r");
  if (!source) {
    std::fprintf(stderr, "pictc: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::string line;
  for (int c;;) {
    c = std::fgetc(source);
    if (c == '\n' || c == EOF) {
      if (c == EOF && line.empty()) break;
      ++line_number;
      const std::vector<Token> tokens = split(line);
      if (!tokens.empty()) command(tokens);
      line.clear();
      if (c == EOF) break;
    } else {
      line += static_cast<char>(c);
    }
  }
  std::fclose(source);
  line_number = 0;
  if (output.empty()) fail("the picture draws nothing");
  FILE* picture = std::fopen(argv[2], "wb");
  if (!picture) {
    std::fprintf(stderr, "pictc: %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  const bool written = std::fwrite(output.data(), 1, output.size(), picture) == output.size();
  if (std::fclose(picture) != 0 || !written) {
    std::fprintf(stderr, "pictc: %s: cannot write\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
