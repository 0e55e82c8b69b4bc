// Pictures of the screen as files: a PNG through the current palette, the
// raw colour indices, and the cell reading of the screen as text; and the
// state dump, whose text the system above gives.
//
// Usage:
//   std::string error;
//   if (!write_screen_text("screen.txt", error)) report(error);
//   set_state_source(my_state_text);  // once, at start-up
//   write_state("state.txt", error);
// Each writer returns false with error naming the file and the reason.
#pragma once

#include <cstdio>
#include <string>

// The PNG is written by dumps_png.cpp, in the native builds only (libpng).
bool write_screen_png(const char* path, std::string& error);
bool write_screen_raw(const char* path, std::string& error);
bool write_screen_text(const char* path, std::string& error);
// The state dump: the text the state source gives, written to path. The
// system above sets the source once at start-up; without one nothing is
// written and error says so.
using StateSource = std::string (*)();
void set_state_source(StateSource source);
bool write_state(const char* path, std::string& error);

// Every dump's file: a regular file or a new one, opened without waiting
// (files.h); nullptr with error set when it cannot be had. close_dump closes
// it and tells whether all was written (written: the writes went well).
std::FILE* open_dump(const char* path, std::string& error);
bool close_dump(std::FILE* file, bool written, const char* path, std::string& error);
