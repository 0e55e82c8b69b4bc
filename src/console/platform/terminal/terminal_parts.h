// What the files of the terminal backend share with each other (not a
// header for the rest of the system; see terminal.h).
#pragma once

#include <cstddef>

#include "console/platform/terminal/terminal_cells.h"

namespace terminal_backend {

// The terminal in use (terminal_backend.cpp).
extern int in_fd, out_fd;
extern bool is_open;
// Writes all of text to fd, as far as it goes.
void write_all(int fd, const char* text, std::size_t length);

// The cells on the terminal (terminal_screen.cpp). The colours it was opened
// with and whether it has reverse video; whether it is too small to show
// the screen.
void reset_screen(TerminalColours colours, bool has_reverse);
void present();
bool screen_stale();
void size_changed();
bool too_small();

// The terminal's input (terminal_decode.cpp): keys and mouse reports to the
// host kit.
bool take_input();
bool wait_input(int ms);
// Defines the key sequences ncurses is to know besides terminfo's.
void define_keys();

}  // namespace terminal_backend
