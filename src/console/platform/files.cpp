// Regular files only, opened without blocking, for reading and for the
// dumps' writing.
#include "console/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes fd and fails with errno as it was, or as error when one is given.
int close_failed(int fd, int error = 0) {
  const int kept = error ? error : errno;
  close(fd);
  errno = kept;
  return -1;
}

// Makes a descriptor opened with O_NONBLOCK block again.
bool blocking_again(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The stream of an open file descriptor; nullptr with errno set (and the
// descriptor closed) when none can be had.
std::FILE* stream_of(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, mode);
  if (file == nullptr) close_failed(fd);
  return file;
}

bool no_path(const char* path) {
  if (path != nullptr && path[0] != '\0') return false;
  errno = ENOENT;
  return true;
}

}  // namespace

int open_regular_fd(const char* path, bool* not_regular) {
  if (not_regular != nullptr) *not_regular = false;
  if (no_path(path)) return -1;
  // O_NONBLOCK keeps the open of a FIFO without a writer (or of a device)
  // from waiting; O_NOCTTY keeps a terminal from becoming ours.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (not_regular != nullptr) *not_regular = true;
    return close_failed(fd, ENOENT);
  }
  if (!blocking_again(fd)) return close_failed(fd);
  return fd;
}

std::FILE* open_regular_file(const char* path, bool* not_regular) {
  return stream_of(open_regular_fd(path, not_regular), "rb");
}

int create_regular_fd(const char* path) {
  if (no_path(path)) return -1;
  // Not truncated before it is known to be a regular file: a device named
  // by mistake is left alone.
  const int fd = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat status;
  if (fstat(fd, &status) != 0) return close_failed(fd);
  if (!S_ISREG(status.st_mode)) return close_failed(fd, EINVAL);
  if (ftruncate(fd, 0) != 0 || !blocking_again(fd)) return close_failed(fd);
  return fd;
}

std::FILE* create_regular_file(const char* path) {
  return stream_of(create_regular_fd(path), "wb");
}

bool is_folder(const char* path) {
  struct stat status;
  return path != nullptr && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}
