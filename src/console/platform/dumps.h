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

#include <cstdint>
#include <string>

bool write_screen_png(const char* path, std::string& error);
bool write_screen_raw(const char* path, std::string& error);
bool write_screen_text(const char* path, std::string& error);
// The state dump: the text the state source gives, written to path. The
// system above sets the source once at start-up; without one nothing is
// written and error says so.
using StateSource = std::string (*)();
void set_state_source(StateSource source);
bool write_state(const char* path, std::string& error);
// The name=value lines of the state dump for 21 integers, 17 reals and the
// first text_count texts (code page 437, shown quoted as UTF-8).
std::string state_lines(const int16_t* ints, const double* reals, const char* const* texts,
                        int text_count);
