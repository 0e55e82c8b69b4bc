#include "console/platform/dumps.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/platform/platform.h"

namespace {
std::string reason(const char* path) { return std::string(path) + ": " + std::strerror(errno); }
}  // namespace

bool write_screen_png(const char* path, std::string& error) {
  // Opened without waiting: a FIFO that nobody reads is refused at once
  // instead of blocking the program in the open.
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  FILE* file = nullptr;
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file = fdopen(fd, "wb");
    if (!file) close(fd);
  }
  if (!file) {
    error = reason(path);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = std::string(path) + ": PNG could not be written";
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    uint8_t rgb[3];
    ega_colour_to_rgb(palette_registers[i], rgb);
    colours[i] = {rgb[0], rgb[1], rgb[2]};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) png_write_row(png, frame_buffer[y]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) {
    error = reason(path);
    return false;
  }
  return true;
}

bool write_screen_raw(const char* path, std::string& error) {
  // Opened without waiting: a FIFO that nobody reads is refused at once
  // instead of blocking the program in the open.
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  FILE* file = nullptr;
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file = fdopen(fd, "wb");
    if (!file) close(fd);
  }
  if (!file) {
    error = reason(path);
    return false;
  }
  const bool written =
      std::fwrite(frame_buffer, 1, sizeof frame_buffer, file) == sizeof frame_buffer;
  if (std::fclose(file) != 0 || !written) {
    error = reason(path);
    return false;
  }
  return true;
}
