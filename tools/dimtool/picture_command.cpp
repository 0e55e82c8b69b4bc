// dimtool picture [--picture-dir DIR] FILE.plt OUT.png: draws a picture file
// into an empty screen under the form's palette, as the editor shows it, and
// writes the screen as a PNG. The picture is looked up as the editor looks
// up its help pictures.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "console/platform/dumps.h"
#include "console/platform/files.h"
#include "console/screen.h"
#include "pictures/picture.h"

namespace {

// Says why the named picture was not found: the name leads to something
// other than a regular file, cannot be opened, or is in neither folder.
void report_missing(const char* name) {
  bool not_regular = false;
  const int fd = open_regular_fd(name, &not_regular);
  const int error = errno;
  if (fd >= 0) close(fd);
  const std::string shown = escaped(name);
  if (not_regular) {
    std::fprintf(stderr, "dimtool picture: %s: not a regular file\n", shown.c_str());
  } else if (error != ENOENT || name[0] == '/') {
    std::fprintf(stderr, "dimtool picture: %s: cannot open: %s\n", shown.c_str(),
                 std::strerror(error));
  } else {
    std::fprintf(stderr,
                 "dimtool picture: %s: no such picture in the current directory nor in %s\n",
                 shown.c_str(), escaped(picture_directory).c_str());
  }
}

}  // namespace

int dimtool_picture(int argc, char** argv) {
  const char* folder = nullptr;
  const char* words[2] = {nullptr, nullptr};
  int word_count = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && !std::strcmp(word, "--picture-dir")) {
      if (k + 1 >= argc) return dimtool_usage_error("picture", "--picture-dir needs a folder");
      folder = argv[++k];
      if (!is_folder(folder))
        return dimtool_usage_error("picture",
                                   "--picture-dir: '" + escaped(folder) + "' is not a folder");
    } else if (!options_ended && is_long_option(word)) {
      return dimtool_usage_error("picture", "unknown option '" + escaped(word) + "'");
    } else {
      if (word_count < 2) words[word_count] = word;
      ++word_count;
    }
  }
  if (word_count != 2)
    return dimtool_usage_error("picture", "expected a picture FILE.plt and an OUT.png");
  // The folder named, else the program's own picture folder (found from
  // /proc/self/exe; the name stands in only where that cannot be read).
  picture_directory = folder != nullptr
                          ? folder
                          : default_picture_directory("dimtool", DIMEDIT_PICTURE_DIR_FROM_BIN);
  // The renderer leaves the help area blank for a picture it cannot open;
  // the tool says so instead of writing an empty picture. Only a regular
  // file is read: a FIFO or a device would block the reading or never end
  // it.
  const std::string path = find_picture(words[0]);
  if (path.empty()) {
    report_missing(words[0]);
    return 1;
  }
  set_graphics_mode();
  set_palette(form_palette);
  draw_picture(path.c_str());
  std::string error;
  if (!write_screen_png(words[1], error)) {
    std::fprintf(stderr, "dimtool picture: %s\n", escaped(error).c_str());
    return 1;
  }
  return 0;
}
