// The picture renderer. A picture file is a plain sequence of records, each
// an opcode byte and its operands (16-bit operands little-endian, signed):
//
//   1 b     no effect on the screen; lettering: b is the column of the
//           cell where the next letter goes
//   2       no effect
//   3 x y   move: (x, 349 - y) becomes the current point
//   4 x y   line from the current point to (x, 349 - y), both ends lit
//   5 c     colour: c becomes pixel_colour for every following pixel
//   6 b     no effect on the screen; lettering: b is the row of that cell
//   7 b     no effect on the screen; lettering: the character b (code page
//           437) stands in that cell, in pixel_colour; the next letter goes
//           in the cell to its right
//   other   no effect, no operands
//
// The lettering records tell where a picture letters a text, so that a
// backend that shows the screen as text can show those words as characters
// (console/platform/lettering.h); they draw nothing. The picture compiler
// writes them after the strokes of each small lettering. A letter counts
// only in a cell of the help area, after a column and a row were given in
// the same picture, and only when it is a printable character.
//
// The end of the file ends the picture; a record cut short by the end of the
// file is dropped. A file is read up to picture_byte_limit bytes: enough for
// a picture that sets every pixel of the screen with a record of its own
// (a colour, a move and a line each), more than any picture can show. The current point before the
// first move is the top left pixel (0, 0) of the screen. Pixels that would fall off the screen are
// discarded, and a line is stepped only over the part of its run that lies
// on the screen, so a line costs at most one screen width or height of
// steps whatever its end points: a file of any content draws in time
// proportional to its size.
#include "pictures/picture.h"

#include <cstdint>
#include <cstdio>

#include "console/platform/files.h"
#include "console/platform/lettering.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "core/dimvars.h"

std::string picture_directory;

namespace {

constexpr long picture_byte_limit = 12L * SCREEN_WIDTH * SCREEN_HEIGHT;

// The name in the picture folder, into path; false when there is no folder
// to look in (none set, or an absolute name) or the path would be too long.
bool in_picture_directory(const char* name, char (&path)[4096]) {
  if (picture_directory.empty() || name[0] == '/') return false;
  const int length = std::snprintf(path, sizeof path, "%s/%s", picture_directory.c_str(), name);
  return length >= 0 && length < static_cast<int>(sizeof path);
}

// The cell where a picture's next letter goes: none until the picture gives
// a column and a row.
struct LetteringPlace {
  int column = -1;
  int row = -1;
  void letter(int code) {
    const bool printable = code >= 0x20 && code != 0x7F && code != 0xFF;
    if (printable && column >= help_area_first_column && column <= help_area_last_column &&
        row >= help_area_first_row && row <= help_area_last_row)
      letter_cell(column, row, static_cast<uint8_t>(code), pixel_colour);
    if (column >= 0) ++column;
  }
};

// Only a regular file is a picture: a FIFO, a device or a directory of that
// name is a picture that is not there.
FILE* open_picture(const char* name) {
  FILE* file = open_regular_file(name);
  if (file) return file;
  static char path[4096];
  return in_picture_directory(name, path) ? open_regular_file(path) : nullptr;
}

// A picture file being read, its length bounded.
struct PictureReader {
  FILE* file;
  long left = picture_byte_limit;
  int next() {
    if (left <= 0) return EOF;
    --left;
    return std::getc(file);
  }
};

// Reads one signed 16-bit little-endian operand; false at the end of the file.
bool read_word(PictureReader& file, int* value) {
  const int low = file.next();
  if (low == EOF) return false;
  const int high = file.next();
  if (high == EOF) return false;
  *value = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
  return true;
}

// The first step k in 0..count-1 at which start + step * k lies in 0..limit-1,
// and the last; false when the run never meets that range.
bool on_screen_steps(int64_t start, int step, int64_t count, int64_t limit, int64_t* first,
                     int64_t* last) {
  int64_t low, high;
  if (step > 0) {
    low = -start;
    high = limit - 1 - start;
  } else {
    low = start - (limit - 1);
    high = start;
  }
  if (low < 0) low = 0;
  if (high > count - 1) high = count - 1;
  if (low > high) return false;
  *first = low;
  *last = high;
  return true;
}

// The line stepper: lights the pixels from (x0, y0) to (x1, y1), both ends
// included, always stepping from the first point towards the second. The
// longer axis advances every step; the shorter one when the error term,
// started at -dx and grown by 2·dy per step, becomes strictly positive.
//
// After k steps the shorter axis has advanced m_k = ceil((2·dy·k - dx) /
// (2·dx)) times (at least 0), with error -dx + 2·dy·k - 2·dx·m_k, so the
// stepper can start straight at the first step whose longer-axis position is
// on the screen and stop after the last one: the pixels lit are exactly
// those of the full run that lie on the screen.
void step_line(int x0, int y0, int x1, int y1) {
  int64_t dx = static_cast<int64_t>(x1) - x0;
  int64_t dy = static_cast<int64_t>(y1) - y0;
  int step_x = 1, step_y = 1;
  if (dx < 0) {
    step_x = -1;
    dx = -dx;
  }
  if (dy < 0) {
    step_y = -1;
    dy = -dy;
  }
  const bool steep = dy > dx;
  if (steep) {
    const int64_t t = dx;
    dx = dy;
    dy = t;
  }
  // Longer axis a, shorter axis b, in screen terms.
  const int64_t a0 = steep ? y0 : x0;
  const int64_t b0 = steep ? x0 : y0;
  const int step_a = steep ? step_y : step_x;
  const int step_b = steep ? step_x : step_y;
  const int64_t limit_a = steep ? SCREEN_HEIGHT : SCREEN_WIDTH;
  const int64_t limit_b = steep ? SCREEN_WIDTH : SCREEN_HEIGHT;

  int64_t first, last;
  if (!on_screen_steps(a0, step_a, dx + 1, limit_a, &first, &last)) return;
  int64_t moved = 0;  // steps of the shorter axis taken before step `first`
  if (dx > 0) {
    const int64_t numerator = 2 * dy * first - dx;
    if (numerator > 0) moved = (numerator + 2 * dx - 1) / (2 * dx);
  }
  int64_t error = -dx + 2 * dy * first - 2 * dx * moved;
  int64_t a = a0 + step_a * first;
  int64_t b = b0 + step_b * moved;
  for (int64_t k = first; k <= last; ++k) {
    if (b >= 0 && b < limit_b) {
      if (steep)
        put_pixel(static_cast<int>(b), static_cast<int>(a));
      else
        put_pixel(static_cast<int>(a), static_cast<int>(b));
    }
    error += 2 * dy;
    if (error > 0) {
      b += step_b;
      error -= 2 * dx;
    }
    a += step_a;
  }
}

}  // namespace

void draw_picture(const char* name) {
  clear_help_area();
  clear_lettering();
  FILE* opened = name ? open_picture(name) : nullptr;
  if (opened) {
    PictureReader file{opened};
    int current_x = 0, current_y = 0;
    LetteringPlace lettering;
    for (;;) {
      const int opcode = file.next();
      if (opcode == EOF) break;
      if (opcode == 1 || opcode == 5 || opcode == 6 || opcode == 7) {
        const int operand = file.next();
        if (operand == EOF) break;
        if (opcode == 5) pixel_colour = static_cast<uint8_t>(operand);
        if (opcode == 1) lettering.column = operand;
        if (opcode == 6) lettering.row = operand;
        if (opcode == 7 && lettering.row >= 0) lettering.letter(operand);
      } else if (opcode == 3 || opcode == 4) {
        int x, y;
        if (!read_word(file, &x) || !read_word(file, &y)) break;
        y = 349 - y;
        if (opcode == 4) step_line(current_x, current_y, x, y);
        current_x = x;
        current_y = y;
      }
    }
    std::fclose(opened);
  }
  seal_lettering();
  cursor_state.help_state = HELP_SHOWN;
}

std::string find_picture(const char* name) {
  // The same order as open_picture, each candidate opened (never waiting)
  // and closed again.
  FILE* file = open_regular_file(name);
  if (file) {
    std::fclose(file);
    return name;
  }
  char path[4096];
  if (!in_picture_directory(name, path)) return "";
  file = open_regular_file(path);
  if (!file) return "";
  std::fclose(file);
  return path;
}
