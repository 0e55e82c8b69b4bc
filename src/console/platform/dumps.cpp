// The dumps but the PNG: the raw colour indices, the text dump (the cell
// reading of the whole screen) and the state dump; and the opening and
// closing of every dump's file.
#include "console/platform/dumps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/platform/cells.h"
#include "console/platform/files.h"
#include "console/platform/video.h"

// On failure errno must still be the one create_regular_file left, as the message is chosen from
// it.
std::FILE* open_dump(const char* path, std::string& error) {
  std::FILE* file = create_regular_file(path);
  // A FIFO that nobody reads answers ENXIO, a device or a FIFO EINVAL.
  if (!file)
    error = std::string(path) + ": " +
            (errno == EINVAL || errno == ENXIO ? "not a regular file" : std::strerror(errno));
  return file;
}

// Closes the file in either case. When written is false, errno must still hold the failed write's
// reason.
bool close_dump(std::FILE* file, bool written, const char* path, std::string& error) {
  // Saved before fclose, which may change errno.
  const int write_error = written ? 0 : errno;
  // Buffered data may reach the disk only here, so a full disk can show up first as a failed
  // close.
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  error = std::string(path) + ": " + std::strerror(write_error ? write_error : errno);
  return false;
}

namespace {

bool write_file(const char* path, const std::string& text, std::string& error) {
  FILE* file = open_dump(path, error);
  if (!file) return false;
  // An empty text counts as written, since 0 equals 0.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return close_dump(file, written, path, error);
}

const char hex_digits[] = "0123456789ABCDEF";

}  // namespace

bool write_screen_text(const char* path, std::string& error) {
  // Each cell is read once and used for three blocks: characters, glyph colours, other colours.
  CellReading cells[SCREEN_ROWS][SCREEN_COLUMNS];
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      cells[row][column] = read_cell(column, row);
  std::string out;
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (const CellReading& c : cells[row]) out += cell_utf8(c);
    out += '\n';
  }
  // Both colour blocks have one hex digit per cell, since colours are 0 to 15, so their columns
  // line up with the characters. An empty line precedes each block.
  for (int block = 0; block < 2; ++block) {
    out += '\n';
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      for (const CellReading& c : cells[row])
        out += hex_digits[block == 0 ? c.glyph_colour : c.other_colour];
      out += '\n';
    }
  }
  return write_file(path, out, error);
}

namespace {
// Stays null until set_state_source is called, and write_state checks for that.
StateSource state_source = nullptr;
}  // namespace

void set_state_source(StateSource source) { state_source = source; }

bool write_state(const char* path, std::string& error) {
  if (!state_source) {
    error = std::string(path) + ": no state to dump";
    return false;
  }
  // The text is complete before write_file opens the file.
  return write_file(path, state_source(), error);
}

// Writes the frame buffer's bytes as they stand in memory, with no header or size.
bool write_screen_raw(const char* path, std::string& error) {
  FILE* file = open_dump(path, error);
  if (!file) return false;
  const bool written =
      std::fwrite(frame_buffer, 1, sizeof frame_buffer, file) == sizeof frame_buffer;
  return close_dump(file, written, path, error);
}
