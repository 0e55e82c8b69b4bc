// libFuzzer target for the folders the File menu and the PATH search look
// through: a folder made from the input (regular files, folders, links to
// files, dangling links, FIFOs, with any names) is listed by the settings
// listing, and a name is looked for along a PATH made of its folders and of
// input text.
//
// Input: byte 0 chooses the name searched for (an entry's name, or the file
// that every folder made holds), byte 1
// how many listing answers follow; then entries, each a kind byte and a
// name ended by a NUL or "/"; the last part after a NUL NUL is added to
// PATH as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "answering_backend.h"
#include "console/platform/backend.h"
#include "console/platform/exit.h"
#include "console/screen.h"
#include "core/path_search.h"
#include "panels/file_menu.h"
#include "scratch.h"

namespace {

bool regular(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What an entry is: a regular file (kinds 0 and 1), a folder holding a
// file, a link to blk.dat, a dangling link or a FIFO.
int entry_class(uint8_t kind) { return kind % 6 == 0 ? 1 : kind % 6; }

void make_entry(int cls, const std::string& name) {
  switch (cls) {
    case 1: {
      FILE* f = std::fopen(name.c_str(), "wb");
      if (f) {
        std::fputs("x\n", f);
        std::fclose(f);
      }
      break;
    }
    case 2:
      // A folder, holding one file that the PATH search may find there.
      if (mkdir(name.c_str(), 0755) == 0) {
        FILE* f = std::fopen((name + "/IN.RZF").c_str(), "wb");
        if (f) std::fclose(f);
      }
      break;
    case 3:
      if (symlink("blk.dat", name.c_str()) != 0) break;
      break;
    case 4:
      if (symlink("no-such-file", name.c_str()) != 0) break;
      break;
    default:
      mkfifo(name.c_str(), 0644);
      break;
  }
}

void remove_entry(int cls, const std::string& name) {
  if (cls == 2) {
    unlink((name + "/IN.RZF").c_str());
    rmdir(name.c_str());
  } else {
    unlink(name.c_str());
  }
}

// The folder the entries are made in: kept from one input to the next, with
// the entries it holds, so that each input changes only the entries it
// does not share with the one before (making and removing entries is most
// of the time an input takes). It holds blk.dat and exactly the entries
// listed, each of its class, as if made afresh.
struct Folder {
  std::string root;
  std::vector<std::pair<std::string, int>> entries;
};

Folder& folder() {
  static Folder f;
  if (f.root.empty()) {
    f.root = fuzz::scratch() + "/d";
    std::error_code ignored;
    std::filesystem::remove_all(f.root, ignored);
    if (mkdir(f.root.c_str(), 0755) != 0) std::abort();
    FILE* blk = std::fopen((f.root + "/blk.dat").c_str(), "wb");  // what the links point to
    if (blk == nullptr) std::abort();
    std::fclose(blk);
  }
  return f;
}

// Makes the folder hold exactly wanted (in the current folder, the root).
void make_entries(const std::vector<std::pair<std::string, int>>& wanted) {
  std::vector<std::pair<std::string, int>>& held = folder().entries;
  for (const auto& entry : held)
    if (std::find(wanted.begin(), wanted.end(), entry) == wanted.end())
      remove_entry(entry.second, entry.first);
  for (const auto& entry : wanted)
    if (std::find(held.begin(), held.end(), entry) == held.end())
      make_entry(entry.second, entry.first);
  held = wanted;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform = &fuzz::answering_backend;
  set_exit_handler(fuzz::program_ended);
  set_graphics_mode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string& root = folder().root;
  const fuzz::InFolder in_root(root);

  const size_t answer_count = std::min<size_t>(data[1] % 8, size - 2);
  const uint8_t* answers = data + 2;
  size_t at = 2 + answer_count;
  std::vector<std::string> names;
  std::vector<std::pair<std::string, int>> wanted;
  while (at < size && names.size() < 32) {
    if (data[at] == 0 && at + 1 < size && data[at + 1] == 0) {
      at += 2;
      break;
    }
    const uint8_t kind = data[at++];
    std::string name;
    while (at < size && data[at] != 0 && data[at] != '/' && name.size() < 40)
      name += static_cast<char>(data[at++]);
    if (at < size) ++at;
    // Each name once: a second entry of a FIFO's name would open the FIFO.
    if (name.empty() || name == "." || name == ".." || name == "blk.dat") continue;
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    wanted.emplace_back(name, entry_class(kind));
    names.push_back(name);
  }
  make_entries(wanted);
  const std::string extra(reinterpret_cast<const char*>(data + std::min(at, size)),
                          size - std::min(at, size));

  // The listing, answered page by page.
  fuzz::start_answers(answers, answer_count);
  try {
    list_settings_files();
  } catch (const fuzz::ProgramEnded&) {
  }
  if (fuzz::answers().polls > static_cast<long>(names.size() / 29 + 2) * 4 + 16) std::abort();

  // The PATH search: the current folder first, then each folder of PATH.
  if (!names.empty()) {
    // A name of the folder, or the file inside the folders.
    const std::string name = data[0] & 0x80 ? "IN.RZF" : names[data[0] % names.size()];
    const char* saved = std::getenv("PATH");
    const std::string saved_path = saved ? saved : "";
    std::string path;
    for (const std::string& n : names) path += root + "/" + n + ":";
    path += extra;
    setenv("PATH", path.c_str(), 1);
    const char* found = find_on_path(name.c_str());
    if (regular(name)) {
      if (found == nullptr || name != found) std::abort();
    } else if (found != nullptr) {
      const std::string f = found;
      if (!regular(f) || f.size() <= name.size() ||
          f.compare(f.size() - name.size(), name.size(), name) != 0 ||
          (f[f.size() - name.size() - 1] != '/' && f[f.size() - name.size() - 1] != '\\'))
        std::abort();
    }
    if (saved)
      setenv("PATH", saved_path.c_str(), 1);
    else
      unsetenv("PATH");
  }
  return 0;
}
