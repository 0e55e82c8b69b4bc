// blk.dat, the block list of the current drawing: words separated by white
// space, read one after another.
#pragma once

#include <cstddef>
#include <cstdio>

// How many characters of a word are kept: enough for any block name the
// entry takes and for a line of the help area from column 5.
constexpr std::size_t block_word_kept = 74;

// A word longer than this ends the list: no block name comes near it, so
// the rest of such a file (a device's endless bytes, a huge file of one
// word) is not read.
constexpr std::size_t block_word_limit = 4096;

// A block list being read.
struct BlockList {
  std::FILE* file = nullptr;
  char word[block_word_kept + 1] = {};  // the first characters of the word read last
  std::size_t word_length = 0;          // its whole length
};

// Opens the list at path; false when it cannot be opened (a missing blk.dat,
// or one that is not a regular file, holds no names).
bool open_block_list(BlockList* list, const char* path = "blk.dat");
// Reads the next word (its first block_word_kept characters kept, its
// whole length counted up to block_word_limit + 1); false at the end of the
// list.
bool next_block_word(BlockList* list);
// True when the word read last equals text, the case of a to z aside.
bool block_word_equals(const BlockList* list, const char* text);
void close_block_list(BlockList* list);

// True when the block list at path holds a word equal to name (the case of
// a to z aside). each_word, when given, is called after every word read.
bool block_list_holds(const char* name, void (*each_word)() = nullptr,
                      const char* path = "blk.dat");
