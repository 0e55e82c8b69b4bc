// dimtool picture FILE.plt OUT.png: draws a picture file into an empty screen
// under the form's palette, as the editor shows it, and writes the screen as
// a PNG.
#include <cstdio>
#include <string>

#include "commands.h"
#include "console/platform/dumps.h"
#include "console/screen.h"
#include "pictures/picture.h"

int dimtool_picture(int argc, char** argv) {
  if (argc != 2) return dimtool_usage_error("picture takes a picture file and a PNG file");
  const char* picture = argv[0];
  const char* png = argv[1];
  // The renderer leaves the help area blank for a file it cannot open; the
  // tool says so instead of writing an empty picture. Only a regular file is
  // read: a FIFO or a device would block the reading or never end it.
  if (!check_regular_file("picture", picture)) return 1;
  set_graphics_mode();
  set_palette(form_palette);
  draw_picture(picture);
  std::string error;
  if (!write_screen_png(png, error)) {
    std::fprintf(stderr, "dimtool picture: %s\n", escaped(error).c_str());
    return 1;
  }
  return 0;
}
