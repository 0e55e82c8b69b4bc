// Regular files only, opened without blocking.
#include "console/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int open_regular_fd(const char* path, bool* not_regular) {
  if (not_regular != nullptr) *not_regular = false;
  if (path == nullptr || path[0] == '\0') {
    errno = ENOENT;
    return -1;
  }
  // O_NONBLOCK keeps the open of a FIFO without a writer (or of a device)
  // from waiting; O_NOCTTY keeps a terminal from becoming ours.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (not_regular != nullptr) *not_regular = true;
    close(fd);
    errno = ENOENT;
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

std::FILE* open_regular_file(const char* path, bool* not_regular) {
  const int fd = open_regular_fd(path, not_regular);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}
