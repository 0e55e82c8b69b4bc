// libFuzzer target for the readers of the drawing's files: dim.dat, a
// settings file and blk.dat, each given arbitrary bytes. The first byte
// chooses the reader; the rest is the file. Every reader must finish
// without a fault, and what it leaves in the variable set must be well
// formed: texts ended within their buffers.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/block_list.h"
#include "core/dimvars.h"
#include "core/dimdat.h"
#include "core/settings_file.h"

namespace {

std::string directory;

void write_file(const char* name, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void check_texts() {
  for (const auto& text : dim_var_set.texts)
    if (memchr(text, '\0', sizeof text) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/fuzz_files.XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  directory = pattern;
  if (chdir(pattern) != 0) std::abort();  // blk.dat is read from the current directory
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0] % 3;
  ++data;
  --size;
  clear_dim_var_set();
  switch (choice) {
    case 0: {
      write_file("dim.dat", data, size);
      const int result = load_dim_dat("dim.dat");
      if (result < -1 || result > 43) std::abort();
      check_texts();
      break;
    }
    case 1: {
      write_file("fuzz.RZF", data, size);
      SettingsValues values;
      if (read_settings_values("fuzz.RZF", &values) == nullptr) {
        if (memchr(values.post, '\0', sizeof values.post) == nullptr) std::abort();
        if (memchr(values.apost, '\0', sizeof values.apost) == nullptr) std::abort();
      }
      break;
    }
    default: {
      write_file("blk.dat", data, size);
      block_list_holds("ARROW");
      BlockList list;
      if (open_block_list(&list, "blk.dat")) {
        while (next_block_word(&list))
          if (memchr(list.word, '\0', sizeof list.word) == nullptr) std::abort();
        close_block_list(&list);
      }
      break;
    }
  }
  return 0;
}
