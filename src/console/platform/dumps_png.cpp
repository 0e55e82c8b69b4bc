// The PNG dump: the screen through the current palette, one palette index
// per pixel. (libpng: the native builds only.)
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/platform/dumps.h"
#include "console/platform/video.h"

namespace {

// libpng's failures come here instead of its own message on standard error:
// the error of the write that failed is kept for the program's message.
struct PngFailure {
  int error = 0;
};

void on_png_error(png_structp png, png_const_charp) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  if (failure->error == 0) failure->error = errno ? errno : EIO;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_screen_png(const char* path, std::string& error) {
  FILE* file = open_dump(path, error);
  if (!file) return false;
  PngFailure failure;
  errno = 0;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    error = std::string(path) + ": " + std::strerror(failure.error ? failure.error : ENOMEM);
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
