// The folder of the help pictures that a program finds from its own place:
// beside it in a build tree, else the installed folder relative to it.
#include <unistd.h>

#include <climits>
#include <string>

#include "console/platform/files.h"
#include "pictures/picture.h"

std::string default_picture_directory(const char* argv0, const char* from_bin) {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir;
  if (n > 0) {
    exe[n] = '\0';
    dir = exe;
  } else {
    dir = argv0;
  }
  const auto slash = dir.rfind('/');
  dir = slash == std::string::npos ? "." : dir.substr(0, slash);
  if (is_folder((dir + "/pictures").c_str())) return dir + "/pictures";
  return dir + "/" + from_bin;
}
