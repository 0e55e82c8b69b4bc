// libFuzzer target for blk.dat, the block list: any contents through the
// word reader, the look-up of a block name and the listing of the names in
// the help area (answered by keys and buttons from the input).
//
// Input: byte 0 is how many answers for the listing follow (at most 15),
// then the answers, then the contents of blk.dat.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "answering_backend.h"
#include "console/platform/backend.h"
#include "console/platform/exit.h"
#include "console/screen.h"
#include "core/block_list.h"
#include "panels/arrowhead.h"
#include "scratch.h"

namespace {

bool white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform = &fuzz::answering_backend;
  set_exit_handler(fuzz::program_ended);
  set_graphics_mode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t answer_count = data[0] % 16 < size - 1 ? data[0] % 16 : size - 1;
  const uint8_t* answers = data + 1;
  const uint8_t* contents = answers + answer_count;
  const size_t length = size - 1 - answer_count;

  const fuzz::InFolder in_scratch(fuzz::scratch());
  FILE* f = std::fopen("blk.dat", "wb");
  if (f == nullptr) std::abort();
  if (length && std::fwrite(contents, 1, length, f) != length) std::abort();
  std::fclose(f);

  // Every word: kept ended within its buffer, no white space in what is
  // kept, its whole length at least what is kept. The first short word is
  // a name to look up.
  std::string first;
  BlockList list;
  size_t words = 0;
  if (open_block_list(&list, "blk.dat")) {
    while (next_block_word(&list)) {
      ++words;
      const void* end = std::memchr(list.word, '\0', sizeof list.word);
      if (end == nullptr) std::abort();
      const size_t kept = std::strlen(list.word);
      if (kept > block_word_kept || list.word_length < kept || list.word_length == 0) std::abort();
      for (size_t k = 0; k < kept; ++k)
        if (white(list.word[k])) std::abort();
      if (first.empty() && kept == list.word_length && kept <= 31) first = list.word;
    }
    close_block_list(&list);
  }
  if (!first.empty()) {
    if (!block_list_holds(first.c_str())) std::abort();
    char name[35];
    std::snprintf(name, sizeof name, "%s", first.c_str());
    if (std::strcmp(find_block_name(name), first.c_str()) != 0) std::abort();
  }

  fuzz::start_answers(answers, answer_count);
  try {
    list_block_names();
  } catch (const fuzz::ProgramEnded&) {
  }
  // One answer a page of five, and one at the end: never more waits.
  if (fuzz::answers().polls > static_cast<long>(words / 5 + 2) * 4 + 16) std::abort();
  return 0;
}
