// The settings-file codec: the bytes of a settings file to values and back,
// and the values to and from the variable set.
#include "core/settings_file.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "console/platform/files.h"
#include "core/dimvars.h"
#include "core/file_write.h"

namespace {

// A text of the set as it goes into a settings file: up to its NUL or line
// feed, at most 16 characters.
void copy_settings_text(char* out, const char* text) {
  // At most 16 characters and the NUL are written, so out needs settings_text_max + 1 bytes.
  int n = 0;
  while (n < settings_text_max && text[n] != '\0' && text[n] != '\n') {
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
}

// One line of a settings file into text, without its line feed, keeping its
// first 16 characters. False when the file ends before the line feed.
bool read_text_line(FILE* f, char* text) {
  int n = 0;
  for (;;) {
    const int c = std::getc(f);
    if (c == EOF) {
      text[n] = '\0';
      return false;
    }
    if (c == '\n') break;
    // Characters after the 16th are still consumed, only not stored. Stopping at 16 instead would
    // make the rest of a long POST line read as APOST.
    if (n < settings_text_max) text[n++] = static_cast<char>(c);
  }
  text[n] = '\0';
  return true;
}

// What is wrong with a settings file, in the reader's own result area.
char problem_text[160];

// The text goes through "%s", so a percent sign in it would print as itself. The two overloads
// below use their text as the format, which must hold exactly one conversion fitting the argument.
// All three fill the same buffer, so a later problem replaces an earlier one.
const char* problem(const char* text) {
  std::snprintf(problem_text, sizeof problem_text, "%s", text);
  return problem_text;
}

const char* problem(const char* text, long number) {
  std::snprintf(problem_text, sizeof problem_text, text, number);
  return problem_text;
}

const char* problem(const char* text, const char* detail) {
  std::snprintf(problem_text, sizeof problem_text, text, detail);
  return problem_text;
}

const char* read_problem(FILE* f) {
  // errno is saved before fclose, which may change it.
  const int error = errno;
  std::fclose(f);
  return problem("read error: %s", std::strerror(error));
}

}  // namespace

const char* read_settings_values(const char* path, SettingsValues* values, bool rest_ignored) {
  bool not_regular = false;
  FILE* f = open_regular_file(path, &not_regular);
  if (f == nullptr) {
    if (not_regular) return problem("cannot open: not a regular file");
    return problem("cannot open: %s", std::strerror(errno));
  }

  unsigned char fixed[settings_fixed_size];
  const std::size_t got = std::fread(fixed, 1, sizeof fixed, f);
  // A read error also gives a short count, so it is ruled out before the file is called too short.
  if (std::ferror(f)) return read_problem(f);
  if (got < sizeof fixed) {
    std::fclose(f);
    if (got == 1) return problem("too short: 1 of the 178 bytes of numbers");
    return problem("too short: %ld of the 178 bytes of numbers", static_cast<long>(got));
  }
  // The low byte comes first: the bytes FE FF combine to 0xFFFE, which is stored as -2.
  for (int i = 0; i < 21; ++i)
    values->ints[i] = static_cast<int16_t>(fixed[2 * i] | (fixed[2 * i + 1] << 8));
  for (int i = 0; i < 17; ++i) {
    uint64_t bits = 0;
    // The reals begin at byte 42, after 21 integers of two bytes; real 1 takes bytes 50 to 57.
    // Going from byte 7 down to byte 0 leaves the first byte lowest, whatever the byte order of
    // the machine.
    for (int k = 7; k >= 0; --k) bits = (bits << 8) | fixed[42 + 8 * i + k];
    std::memcpy(&values->reals[i], &bits, sizeof bits);
  }

  const bool post_ended = read_text_line(f, values->post);
  // getc returns EOF for a read error as well as for the end of the file, so the error is tested
  // before a missing line end is reported.
  if (std::ferror(f)) return read_problem(f);
  if (!post_ended) {
    std::fclose(f);
    return problem("too short: no line end after POST");
  }
  const bool apost_ended = read_text_line(f, values->apost);
  if (std::ferror(f)) return read_problem(f);
  if (!apost_ended) {
    std::fclose(f);
    return problem("too short: no line end after APOST");
  }
  if (rest_ignored) {
    std::fclose(f);
    return nullptr;
  }
  // Whatever follows the APOST line is counted from the file's size, not
  // read.
  if (std::getc(f) != EOF) {
    long extra = -1;
    const long here = std::ftell(f);
    struct stat status;
    // The getc above has already taken one extra byte, hence the + 1. With two empty texts a valid
    // file has 180 bytes; for one of 183, here is 181 and extra is 183 - 181 + 1 = 3. If the size
    // cannot be had, extra stays -1 and the message gives no count.
    if (here >= 0 && fstat(fileno(f), &status) == 0 && status.st_size >= here)
      extra = static_cast<long>(status.st_size) - here + 1;
    std::fclose(f);
    if (extra == 1) return problem("too long: 1 byte after the APOST line");
    if (extra > 1) return problem("too long: %ld bytes after the APOST line", extra);
    return problem("too long: bytes after the APOST line");
  }
  // The EOF that ended up here may also have been a read error, which must not pass as a complete
  // file.
  if (std::ferror(f)) return read_problem(f);
  std::fclose(f);
  return nullptr;
}

void current_settings_values(SettingsValues* values) {
  // The byte counts are those of SettingsValues, so its ints and reals must keep the element types
  // and order of dim_var_set.
  std::memcpy(values->ints, dim_var_set.ints, sizeof values->ints);
  std::memcpy(values->reals, dim_var_set.reals, sizeof values->reals);
  copy_settings_text(values->post, dim_var_set.texts[SLOT_POST]);
  copy_settings_text(values->apost, dim_var_set.texts[SLOT_APOST]);
}

void apply_settings_values(const SettingsValues* values) {
  std::memcpy(dim_var_set.ints, values->ints, sizeof values->ints);
  std::memcpy(dim_var_set.reals, values->reals, sizeof values->reals);
  // Only the characters and their NUL are written; bytes after that NUL in the set's buffer keep
  // their old contents.
  copy_settings_text(dim_var_set.texts[SLOT_POST], values->post);
  copy_settings_text(dim_var_set.texts[SLOT_APOST], values->apost);
}

std::size_t encode_settings_values(const SettingsValues* values, unsigned char* bytes) {
  std::size_t n = 0;
  for (int i = 0; i < 21; ++i) {
    // The unsigned copy keeps the shift free of sign bits: -2 becomes 0xFFFE and is written as FE
    // FF, which read_settings_values turns back into -2.
    const uint16_t v = static_cast<uint16_t>(values->ints[i]);
    bytes[n++] = static_cast<unsigned char>(v & 0xFF);
    bytes[n++] = static_cast<unsigned char>(v >> 8);
  }
  for (int i = 0; i < 17; ++i) {
    uint64_t bits;
    std::memcpy(&bits, &values->reals[i], sizeof bits);
    // The lowest byte goes out first, the reverse of the order in which the reader shifts them in.
    for (int k = 0; k < 8; ++k) bytes[n++] = static_cast<unsigned char>(bits >> (8 * k));
  }
  for (const char* text : {values->post, values->apost}) {
    char cut[settings_text_max + 1];
    // The texts are cut again because a caller may pass values of its own. A line feed inside a
    // text would end its line early and shift what follows when the file is read.
    copy_settings_text(cut, text);
    for (const char* p = cut; *p; ++p) bytes[n++] = static_cast<unsigned char>(*p);
    bytes[n++] = '\n';
  }
  return n;
}

const char* write_settings_file(const char* path) {
  SettingsValues values;
  current_settings_values(&values);
  // Room for the largest result: 178 bytes of numbers and two lines of 16 characters plus a line
  // feed, 212 in all.
  unsigned char bytes[settings_fixed_size + 2 * (settings_text_max + 1)];
  const std::size_t size = encode_settings_values(&values, bytes);
  return write_file_whole(path, bytes, size);
}

namespace {

// Only a to z change, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_but_case(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (to_upper(*a) != to_upper(*b)) return false;
  // The loop stops at the end of the shorter text, so the two are equal only if both have reached
  // their NUL.
  return *a == *b;
}

bool is_regular(const std::string& path) {
  struct stat status;
  // stat follows symbolic links, so a link to a regular file counts as one.
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The names in directory for which keep(name) holds and which are regular
// files, in byte order.
template <typename Keep>
std::vector<std::string> regular_files(const std::string& directory, Keep keep) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  // The directory is joined to each name without a separator, so callers pass either "." or a text
  // ending in "/".
  const std::string prefix = directory == "." ? "" : directory;
  while (const dirent* entry = readdir(dir))
    if (keep(entry->d_name) && is_regular(prefix + entry->d_name))
      names.emplace_back(entry->d_name);
  closedir(dir);
  // readdir gives names in no set order; sorting makes the front() that find_settings_file takes
  // the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> settings_file_names(const char* directory) {
  std::string folder = directory;
  // "data" becomes "data/" for the joining in regular_files, while "." stays bare because that
  // function compares against it.
  if (folder != "." && !folder.empty() && folder.back() != '/') folder += '/';
  return regular_files(folder, [](const char* name) {
    const std::size_t length = std::strlen(name);
    // The length test comes before the comparison so that name + length - 4 cannot point before
    // the name.
    return name[0] != '.' && length > 4 && same_but_case(name + length - 4, ".RZF");
  });
}

std::string find_settings_file(const char* path) {
  if (path == nullptr || path[0] == '\0') return {};
  // An exact match wins over names that differ only in case, even ones that sort earlier.
  if (is_regular(path)) return path;
  const char* slash = std::strrchr(path, '/');
  // The slash stays in the directory part: "data/a.rzf" splits into "data/" and "a.rzf".
  const std::string directory = slash ? std::string(path, slash + 1) : ".";
  const char* name = slash ? slash + 1 : path;
  if (name[0] == '\0') return {};
  const std::vector<std::string> names =
      regular_files(directory, [name](const char* entry) { return same_but_case(entry, name); });
  if (names.empty()) return {};
  // The result keeps the directory as the caller wrote it, and gets no "./" when there was none.
  return (slash ? directory : std::string()) + names.front();
}
