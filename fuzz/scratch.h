// A scratch folder for fuzz targets that need files: made once in the
// temporary directory ($TMPDIR, else /tmp), removed with everything in it
// when the target ends (normally or through a sanitizer report), or by the
// next run when a timeout or a signal ended it. The
// target never changes its own working directory for long, so that corpus
// paths given relative to where it was started keep working.
#pragma once

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline std::string& scratch_path() {
  static std::string path;
  return path;
}

inline void remove_scratch() {
  if (scratch_path().empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path(), ignored);
}

// Scratch folders of targets that ended without cleaning up (a timeout or
// a signal ends libFuzzer at once): named by their process id, removed when
// that process is gone.
inline void remove_stale_scratch(const std::string& base) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(base, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("dimedit-fuzz-", 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + 13, nullptr, 10);
    if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

// The scratch folder, made on the first call.
inline const std::string& scratch() {
  std::string& path = scratch_path();
  if (path.empty()) {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string base = tmpdir && *tmpdir ? tmpdir : "/tmp";
    remove_stale_scratch(base);
    std::string pattern =
        base + "/dimedit-fuzz-" + std::to_string(static_cast<long>(getpid())) + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
    std::atexit(remove_scratch);
    __sanitizer_set_death_callback(remove_scratch);
  }
  return path;
}

// Works in folder for the lifetime of the object, then goes back.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) : back_(open(".", O_RDONLY | O_DIRECTORY)) {
    if (back_ < 0 || chdir(folder.c_str()) != 0) std::abort();
  }
  ~InFolder() {
    if (fchdir(back_) != 0) std::abort();
    close(back_);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  int back_;
};

}  // namespace fuzz
