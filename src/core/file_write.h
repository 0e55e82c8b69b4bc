// Writing a file whole or not at all.
#pragma once

#include <cstddef>
#include <string>

// Writes size bytes to path whole or not at all: into a new temporary file
// in the same directory (".NAME.tmp-PID", NAME the last part of path),
// flushed to the disk, renamed over path, and the directory flushed. The
// new file keeps the permission bits of the one it replaces. Temporary
// files of the same target (".NAME.tmp-PID", nothing else) left by a
// program that is no longer running are removed first; those of a program
// still running are left alone, so two editors in one directory never touch
// each other's. Returns
// nullptr on success, else the reason of the failure (path is then as it
// was, and nothing is left behind).
const char* write_file_whole(const char* path, const void* data, std::size_t size);

// The temporary file name that write_file_whole uses for path in a process
// of the given id.
std::string temporary_file_name(const char* path, long pid);
