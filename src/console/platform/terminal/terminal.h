// The terminal backend: the system in a terminal of 80 x 25 cells or more
// (over SSH too), through ncursesw, on the host kit (host/host.h).
//
//  [X] Screen: each cell as the text dump reads it, in its colours; picture
//      cells as braille characters that follow the pixels, but where the
//      picture letters a text (lettering.h): there its characters.
//  [X] Colours: 24-bit when COLORTERM says truecolor or 24bit (and terminfo
//      has a direct-colour entry for the terminal), else the nearest of the
//      16 ANSI colours to each palette colour; with 8 colours the bright
//      ones as bold; without colour, bars and the cursor in reverse video.
//  [X] A terminal that cannot address the cursor (TERM=dumb), or whose type
//      has no terminfo entry, is refused at opening, before anything is
//      written to it.
//  [X] Only the cells whose reading or colours changed are written again.
//  [X] Keys in the keyboard BIOS form through the host kit's rules, read
//      and decoded by the backend itself (terminal_input.h): the sequences
//      of xterm, tmux and screen, PuTTY, rxvt and the Linux console, any
//      other sequence swallowed whole; Esc after at most 25 ms; Ctrl+C is a
//      key, which the keyboard filter swallows.
//  [X] Mouse: SGR reports (1006), turned on by the backend itself; a cell is
//      the pixel at its left edge, 11 pixels down; a press acts on the cell
//      it is reported on, with or without a motion report before it.
//  [X] A terminal smaller than 80 x 25 shows one line saying so; the system
//      waits and loses nothing.
//  [X] The terminal is put back at close, at exit, on SIGTERM and SIGHUP
//      (the platform's end signals: they end the program as QUIT does,
//      status 128 + the signal), before every other signal that ends the
//      process (a crash too) and before a stop; a continue sets it up and
//      shows it anew. A terminal that goes away (its input ends) ends the
//      run as a hang-up, status 129.
//  [ ] The mouse pointer of the driver is not drawn (the terminal shows its
//      own).
//
// Usage:
//   if (terminal_at_hand()) platform = open_terminal_backend({}, error);
// open_terminal_backend returns nullptr with error set when the terminal
// cannot be used.
#pragma once

#include <string>

#include "console/platform/backend.h"

// Whether standard input and standard output are both a terminal.
bool terminal_at_hand();

// The terminal to run in: its input and output, its terminfo name and its
// COLORTERM (nullptr: $TERM and $COLORTERM).
struct TerminalDevice {
  int in_fd = 0;
  int out_fd = 1;
  const char* term = nullptr;
  const char* colorterm = nullptr;
};

const PlatformBackend* open_terminal_backend(const TerminalDevice& device, std::string& error);
