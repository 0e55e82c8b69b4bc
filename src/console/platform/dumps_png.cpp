// The PNG dump: the screen through the current palette, one palette index
// per pixel. (libpng: the native builds only.)
#include <png.h>

#include <cstdio>

#include "console/platform/dumps.h"
#include "console/platform/video.h"

bool write_screen_png(const char* path, std::string& error) {
  FILE* file = open_dump(path, error);
  if (!file) return false;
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
  png_color colours[COLOUR_COUNT];
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    uint8_t rgb[3];
    palette_rgb(i, rgb);
    colours[i] = {rgb[0], rgb[1], rgb[2]};
  }
  png_set_PLTE(png, info, colours, COLOUR_COUNT);
  png_write_info(png, info);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) png_write_row(png, frame_buffer[y]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return close_dump(file, true, path, error);
}
