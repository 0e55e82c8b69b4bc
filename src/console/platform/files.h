// Opening the files the program reads, and the dumps it writes: only
// regular files (or symbolic links to them), and never blocking on the way.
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

// Opens path for writing from its start when it names a regular file or
// nothing yet (then it is made, mode 0644 less the umask). The open does not
// wait: a FIFO, a device or a folder is refused at once and left untouched
// (errno EINVAL; ENXIO for a FIFO that nobody reads, EISDIR for a folder).
// Returns a file descriptor (close-on-exec, blocking) or -1 with errno set.
int create_regular_fd(const char* path);
std::FILE* create_regular_file(const char* path);

// Whether path leads to a folder (a symbolic link to one included).
bool is_folder(const char* path);
