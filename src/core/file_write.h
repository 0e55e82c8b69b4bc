// Writing a file whole or not at all.
#pragma once

#include <cstddef>

// Writes size bytes to path whole or not at all: into a new temporary file
// in the same directory, which then replaces path. Returns nullptr on
// success, else the reason of the failure; nothing is left behind then.
const char* write_file_whole(const char* path, const void* data, std::size_t size);
