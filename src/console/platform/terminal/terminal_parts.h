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
// host kit; a stop and continue and a change of size are taken with it. The
// terminal gone ends the run as a hang-up.
bool take_input();
bool wait_input(int ms);
// Forgets a sequence begun (a terminal opened anew).
void reset_input();

// The terminal's life (terminal_backend.cpp): whether its size changed since
// the last call (SIGWINCH; ncurses is then told the new size), and its modes
// set up again and the screen shown anew after a stop.
bool take_resize();
void set_up_again();

}  // namespace terminal_backend
