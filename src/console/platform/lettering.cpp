// The record of lettered cells: each with its character, its colour and a
// copy of the pixels it was sealed with, by which it is known to be still
// on the screen.
#include "console/platform/lettering.h"

#include <cstring>
#include <map>

#include "console/platform/video.h"

uint32_t lettering_generation;

namespace {

// The pixels mean nothing until sealed is true, so lettered_cell tests the flag before it compares
// them.
struct Lettered {
  LetteredCell lettering;
  bool sealed;
  uint8_t pixels[CELL_HEIGHT][CELL_WIDTH];
};

// By cell: row * SCREEN_COLUMNS + column.
std::map<int, Lettered> lettered;

// Does no range check: it relies on letter_cell having let only cells on the screen into the map,
// whose keys seal_lettering splits back into column and row.
void copy_cell(int column, int row, uint8_t pixels[CELL_HEIGHT][CELL_WIDTH]) {
  for (int y = 0; y < CELL_HEIGHT; ++y)
    std::memcpy(pixels[y], &frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH], CELL_WIDTH);
}

bool cell_unchanged(int column, int row, const uint8_t pixels[CELL_HEIGHT][CELL_WIDTH]) {
  for (int y = 0; y < CELL_HEIGHT; ++y)
    if (std::memcmp(pixels[y], &frame_buffer[row * CELL_HEIGHT + y][column * CELL_WIDTH],
                    CELL_WIDTH) != 0)
      return false;
  return true;
}

}  // namespace

void clear_lettering() {
  if (lettered.empty()) return;
  lettered.clear();
  ++lettering_generation;
}

// Lettering a cell again replaces its character and unseals it, so it stops counting until the
// next seal takes its pixels afresh.
void letter_cell(int column, int row, uint8_t code, uint8_t colour) {
  if (column < 0 || column >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) return;
  Lettered& cell = lettered[row * SCREEN_COLUMNS + column];
  cell.lettering = {code, static_cast<uint8_t>(colour & 0x0F)};
  cell.sealed = false;
}

void seal_lettering() {
  bool any = false;
  for (auto& [at, cell] : lettered) {
    // A cell sealed earlier keeps its old pixels; copying again would make a cell that was since
    // drawn over count once more.
    if (cell.sealed) continue;
    copy_cell(at % SCREEN_COLUMNS, at / SCREEN_COLUMNS, cell.pixels);
    cell.sealed = true;
    any = true;
  }
  if (any) ++lettering_generation;
}

// The column must be on the screen: column SCREEN_COLUMNS of row 0 has the same key as column 0 of
// row 1.
void unletter_cell(int column, int row) {
  if (lettered.empty()) return;
  if (lettered.erase(row * SCREEN_COLUMNS + column) > 0) ++lettering_generation;
}

// On false, *lettering is left as it was. Changed pixels do not erase the record, so the cell
// counts again if the same pixels return.
bool lettered_cell(int column, int row, LetteredCell* lettering) {
  if (lettered.empty()) return false;
  const auto found = lettered.find(row * SCREEN_COLUMNS + column);
  if (found == lettered.end() || !found->second.sealed ||
      !cell_unchanged(column, row, found->second.pixels))
    return false;
  *lettering = found->second.lettering;
  return true;
}
