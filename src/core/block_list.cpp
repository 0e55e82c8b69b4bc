// Reading the words of blk.dat.
#include "core/block_list.h"

#include <cstring>

#include "console/platform/files.h"

namespace {

// EOF is not white here, so the loops in next_block_word test for it separately.
bool is_white(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool open_block_list(BlockList* list, const char* path) {
  list->file = open_regular_file(path);
  list->word[0] = '\0';
  list->word_length = 0;
  return list->file != nullptr;
}

bool next_block_word(BlockList* list) {
  if (list->file == nullptr) return false;
  int c;
  do c = std::getc(list->file);
  while (c != EOF && is_white(c));
  if (c == EOF) return false;
  std::size_t length = 0;
  while (c != EOF && !is_white(c)) {
    // Characters past the kept 74 are still counted, so block_word_equals can tell a cut word from
    // a whole one.
    if (length < block_word_kept) list->word[length] = static_cast<char>(c);
    ++length;
    if (length > block_word_limit) {
      // No block name is anywhere near this long: what follows is no block
      // list, and the list ends with this word.
      std::fclose(list->file);
      // The null file makes the next call return false and keeps close_block_list from closing it
      // twice.
      list->file = nullptr;
      break;
    }
    c = std::getc(list->file);
  }
  // An 80-character word gets its NUL at index 74, the last element of the array.
  list->word[length < block_word_kept ? length : block_word_kept] = '\0';
  list->word_length = length;
  return true;
}

bool block_word_equals(const BlockList* list, const char* text) {
  const std::size_t length = std::strlen(text);
  // Without the length test, an 80-character word would match a name equal to its first 74.
  if (list->word_length != length || length > block_word_kept) return false;
  for (std::size_t k = 0; k < length; ++k)
    if (to_upper(list->word[k]) != to_upper(text[k])) return false;
  return true;
}

void close_block_list(BlockList* list) {
  if (list->file != nullptr) std::fclose(list->file);
  list->file = nullptr;
}

bool block_list_holds(const char* name, void (*each_word)(), const char* path) {
  BlockList list;
  if (!open_block_list(&list, path)) return false;
  bool found = false;
  // Testing found first stops the reading at the first match; each_word has by then been called
  // for the matching word too.
  while (!found && next_block_word(&list)) {
    if (each_word != nullptr) each_word();
    found = block_word_equals(&list, name);
  }
  close_block_list(&list);
  return found;
}
