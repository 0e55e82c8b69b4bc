// The PATH search for a file of a given name.
#include "core/path_search.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The error_code overload turns a failed lookup into false instead of an exception, so a missing
// file and an unreadable directory both count as no match.
bool is_regular_file(const char* path) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

}  // namespace

const char* find_on_path(const char* name) {
  // Every path that is returned lies in this one buffer, so the next call overwrites it.
  static char found[4096];
  if (name == nullptr || name[0] == '\0') return nullptr;
  if (is_regular_file(name)) {
    std::snprintf(found, sizeof found, "%s", name);
    return found;
  }
  const char* path = std::getenv("PATH");
  if (path == nullptr) return nullptr;
  // Entries are separated by ";" and, as this platform writes PATH, by ":".
  const char* entry = path;
  while (*entry != '\0') {
    std::size_t length = std::strcspn(entry, ";:");
    // An empty entry, as between the separators of "a::b", is skipped and does not stand for the
    // current directory.
    if (length > 0 && length < sizeof found) {
      const char last = entry[length - 1];
      const char* separator = (last == '/' || last == '\\') ? "" : "/";
      const int n = std::snprintf(found, sizeof found, "%.*s%s%s", static_cast<int>(length), entry,
                                  separator, name);
      // snprintf returns the length it needed, so 4096 or more means a cut path, which is passed
      // over untested.
      if (n > 0 && static_cast<std::size_t>(n) < sizeof found && is_regular_file(found))
        return found;
    }
    entry += length;
    if (*entry != '\0') ++entry;
  }
  return nullptr;
}
