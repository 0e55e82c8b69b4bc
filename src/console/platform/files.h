// Opening the files the program reads: only regular files (or symbolic
// links to them), and never blocking on the way.
#pragma once

#include <cstdio>

// Opens path for reading when it names a regular file. The open itself does
// not wait (a FIFO or a device answers at once); anything that is not a
// regular file is closed again and reported as missing. Returns a file
// descriptor (close-on-exec, blocking again) or -1 with errno set: ENOENT
// for a path that does not lead to a regular file, the open's own error
// otherwise.
// When not_regular is given it tells whether the path led to something
// other than a regular file.
int open_regular_fd(const char* path, bool* not_regular = nullptr);

// The same as a stdio stream for reading bytes; nullptr with errno set.
std::FILE* open_regular_file(const char* path, bool* not_regular = nullptr);
