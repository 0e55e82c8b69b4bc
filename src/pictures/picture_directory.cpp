// The folder of the help pictures that a program finds from its own place:
// beside it in a build tree, else the installed folder relative to it.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "pictures/picture.h"

namespace {

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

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
  if (is_directory(dir + "/pictures")) return dir + "/pictures";
  return dir + "/" + from_bin;
}
