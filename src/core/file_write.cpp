// The whole-file writer: a temporary file beside the target, renamed over it.
#include "core/file_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

const char* write_file_whole(const char* path, const void* data, std::size_t size) {
  static char reason[160];
  char temporary[4200];
  const int length =
      std::snprintf(temporary, sizeof temporary, "%s.%ld.tmp", path, static_cast<long>(getpid()));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof temporary) return "name too long";
  // A temporary file left by an earlier run of this same process id is ours.
  std::remove(temporary);
  FILE* f = std::fopen(temporary, "wbx");
  if (f == nullptr) {
    std::snprintf(reason, sizeof reason, "%s", std::strerror(errno));
    return reason;
  }
  int error = 0;
  if (std::fwrite(data, 1, size, f) != size || std::fflush(f) != 0) error = errno ? errno : EIO;
  if (std::fclose(f) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0 && std::rename(temporary, path) != 0) error = errno ? errno : EIO;
  if (error != 0) {
    std::remove(temporary);
    std::snprintf(reason, sizeof reason, "%s", std::strerror(error));
    return reason;
  }
  return nullptr;
}
