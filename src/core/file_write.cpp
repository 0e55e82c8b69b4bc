// The whole-file writer: a temporary file beside the target, flushed and
// renamed over it.
#include "core/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* temporary_mark = ".tmp-";

// The directory part of path ("." when there is none) and its last part.
void split_path(const char* path, std::string& directory, std::string& name) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    directory = ".";
    name = path;
  } else {
    directory.assign(path, static_cast<std::size_t>(slash - path) + 1);
    name = slash + 1;
  }
}

// The process id that ends text (all digits, at least one), else -1.
long pid_of(const char* text) {
  if (*text == '\0') return -1;
  long pid = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9' || pid > 99999999) return -1;
    pid = pid * 10 + (*p - '0');
  }
  return pid > 0 ? pid : -1;
}

bool process_gone(long pid) {
  return pid != static_cast<long>(getpid()) && kill(static_cast<pid_t>(pid), 0) != 0 &&
         errno == ESRCH;
}

// The process id of a temporary file of name, or -1 when entry is none:
// only ".NAME.tmp-PID", the writer's own form, so that no file of a user's
// (a "dimout.dat.20240101.tmp") is ever taken for one.
long temporary_pid(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + temporary_mark;
  if (entry.compare(0, prefix.size(), prefix) == 0) return pid_of(entry.c_str() + prefix.size());
  return -1;
}

// Removes the temporary files of name in directory that a program which has
// ended (killed in the middle of a save) left there: regular files only.
void remove_stale_temporaries(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const long pid = temporary_pid(entry->d_name, name);
    if (pid <= 0 || !process_gone(pid)) continue;
    struct stat status;
    if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode))
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

// The permission bits of the file that path names now (a replacement keeps
// them), or -1 when there is none.
int mode_of(const char* path) {
  struct stat status;
  if (stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int>(status.st_mode & 07777);
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the directory so that the rename itself is on the disk. A file
// system that cannot flush a directory has nothing more to do.
void flush_directory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string temporary_file_name(const char* path, long pid) {
  std::string directory, name;
  split_path(path, directory, name);
  const std::string prefix = std::strchr(path, '/') == nullptr ? "" : directory;
  return prefix + "." + name + temporary_mark + std::to_string(pid);
}

const char* write_file_whole(const char* path, const void* data, std::size_t size) {
  static char reason[160];
  std::string directory, name;
  split_path(path, directory, name);
  if (name.empty()) return "no file name";
  remove_stale_temporaries(directory, name);

  const std::string temporary = temporary_file_name(path, static_cast<long>(getpid()));
  // One left by an earlier save of this same process is ours.
  unlink(temporary.c_str());
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::snprintf(reason, sizeof reason, "%s", std::strerror(errno));
    return reason;
  }
  int error = 0;
  // The replacement keeps the permissions of the file it replaces (a file
  // of mode 0600 stays private); a new file takes 0666 less the umask.
  const int mode = mode_of(path);
  if (mode >= 0 && fchmod(fd, static_cast<mode_t>(mode)) != 0) error = errno ? errno : EIO;
  if (error == 0 && (!write_all(fd, static_cast<const char*>(data), size) || fsync(fd) != 0))
    error = errno ? errno : EIO;
  if (close(fd) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0 && rename(temporary.c_str(), path) != 0) error = errno ? errno : EIO;
  if (error != 0) {
    unlink(temporary.c_str());
    std::snprintf(reason, sizeof reason, "%s", std::strerror(error));
    return reason;
  }
  flush_directory(directory);
  return nullptr;
}
