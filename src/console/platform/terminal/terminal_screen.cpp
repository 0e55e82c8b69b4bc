// The terminal's cells: each cell of the frame buffer as the text dump reads
// it (or as braille for a picture), in colour pairs made as they are first
// needed, written only when its reading or colours changed; and the one line
// a terminal too small for the screen shows instead.
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "console/platform/cells.h"
#include "console/platform/lettering.h"
#include "console/platform/terminal/terminal_parts.h"
#include "console/platform/video.h"

// After the system's headers: ncurses names some key codes as the key code
// header does.
#include <curses.h>

namespace terminal_backend {

namespace {

TerminalColours colours = TerminalColours::Ansi16;
// Reverse video where the terminal has it, else its standout mode.
attr_t reverse_attribute = A_REVERSE;

// What each cell of the terminal shows now, and the pixels it was read from.
struct ShownCell {
  CellReading reading;
  char32_t character;
  int pair;
  attr_t attributes;
};
ShownCell shown[SCREEN_ROWS][SCREEN_COLUMNS];
uint8_t shown_pixels[SCREEN_HEIGHT][SCREEN_WIDTH];
uint8_t shown_palette[17];
uint32_t shown_lettering;
bool all_cells_stale = true;
bool is_too_small;

// Colour pairs by their two terminal colours, made as they are first needed.
std::map<std::pair<int, int>, int> colour_pairs;

int pair_for(int fg, int bg) {
  if (colours == TerminalColours::None) return 0;
  const auto found = colour_pairs.find({fg, bg});
  if (found != colour_pairs.end()) return found->second;
  int pair = static_cast<int>(colour_pairs.size()) + 1;
  if (pair >= COLOR_PAIRS) {
    // Every pair is taken (a long run through many palettes): start afresh.
    colour_pairs.clear();
    all_cells_stale = true;
    pair = 1;
  }
  init_extended_pair(pair, fg, bg);
  colour_pairs[{fg, bg}] = pair;
  return pair;
}

bool cell_pixels_changed(int column, int row) {
  for (int y = row * CELL_HEIGHT; y < (row + 1) * CELL_HEIGHT; ++y)
    if (std::memcmp(&shown_pixels[y][column * CELL_WIDTH], &frame_buffer[y][column * CELL_WIDTH],
                    CELL_WIDTH) != 0)
      return true;
  return false;
}

void keep_cell_pixels(int column, int row) {
  for (int y = row * CELL_HEIGHT; y < (row + 1) * CELL_HEIGHT; ++y)
    std::memcpy(&shown_pixels[y][column * CELL_WIDTH], &frame_buffer[y][column * CELL_WIDTH],
                CELL_WIDTH);
}

}  // namespace

void reset_screen(TerminalColours with_colours, bool has_reverse) {
  colours = with_colours;
  reverse_attribute = has_reverse ? A_REVERSE : A_STANDOUT;
  colour_pairs.clear();
  all_cells_stale = true;
  is_too_small = false;
}

bool screen_stale() { return all_cells_stale && !is_too_small; }

bool too_small() { return is_too_small; }

// Writes the cells whose reading or colours changed; ncurses sends only
// what differs from what the terminal already shows.
void present() {
  if (is_too_small) return;
  // A new palette or lettering may change cells whose pixels stay.
  const bool looks_changed =
      all_cells_stale || shown_lettering != lettering_generation ||
      std::memcmp(shown_palette, palette_registers, sizeof shown_palette) != 0;
  std::memcpy(shown_palette, palette_registers, sizeof shown_palette);
  shown_lettering = lettering_generation;
  const bool stale = all_cells_stale;
  all_cells_stale = false;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
      ShownCell& s = shown[row][column];
      const bool pixels_changed = stale || cell_pixels_changed(column, row);
      if (!pixels_changed && !looks_changed) continue;
      if (pixels_changed) {
        s.reading = read_cell(column, row);
        keep_cell_pixels(column, row);
      }
      const TerminalCell c = terminal_cell(column, row, s.reading);
      const TerminalLook look = terminal_look(c, colours);
      const int pair = pair_for(look.fg, look.bg);
      const attr_t attributes =
          (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? reverse_attribute : A_NORMAL);
      if (!stale && c.character == s.character && pair == s.pair && attributes == s.attributes)
        continue;
      s.character = c.character;
      s.pair = pair;
      s.attributes = attributes;
      const wchar_t text[2] = {static_cast<wchar_t>(c.character), 0};
      cchar_t cell;
      int extended_pair = pair;
      setcchar(&cell, text, attributes, 0, &extended_pair);
      mvwadd_wch(stdscr, row, column, &cell);
    }
  }
  wnoutrefresh(stdscr);
  doupdate();
}

// The terminal's size changed: the whole screen again, or the one line that
// says it is too small.
void size_changed() {
  int height, width;
  getmaxyx(stdscr, height, width);
  is_too_small = height < SCREEN_ROWS || width < SCREEN_COLUMNS;
  werase(stdscr);
  clearok(curscr, TRUE);
  all_cells_stale = true;
  if (is_too_small) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "dimedit needs a terminal of 80 x 25 or more (this one: %d x %d)", width, height);
    if (width < static_cast<int>(sizeof line)) line[width > 0 ? width : 0] = '\0';
    mvwaddstr(stdscr, 0, 0, line);
    wnoutrefresh(stdscr);
    doupdate();
  } else {
    present();
  }
}

}  // namespace terminal_backend
