// The window backend: the screen in an SDL2 window. Built only into the
// editor and its window tests (SDL stays out of the library).
//
// Usage:
//   std::string error;
//   if (const PlatformBackend* window = open_window_backend(error)) platform = window;
//   else report(error);  // no display, no renderer: run headless instead
//
// What it does:
//   [X] Video: the 640 x 350 frame through the palette registers, scaled by
//       whole factors (4:3 by default, square with --scale), centred, the
//       border colour around it; a window too small shrinks it.
//   [X] Keyboard: keys of the window turned into key codes of the keyboard
//       BIOS through the shared key table (keymap.h), text input in the
//       user's layout, Alt with keypad digits, the keyboard filter asked.
//   [X] Mouse: moves in screen pixels and presses at the pointer fed to the
//       mouse driver; the driver's pointer drawn over the picture; the OS
//       cursor brought along when the driver moves the pointer.
//   [X] Bell: a short beep, when there is a sound device.
//   [X] Clock: pauses by the wall clock, still taking input.
//   [X] End: closing the window asks for the end of the program (request_exit).
//   [ ] Clipboard, high-density pictures, a choice of display.
#pragma once

#include <string>

#include "console/platform/platform.h"

// Opens the window. Returns nullptr with error set when no window can be
// opened.
const PlatformBackend* open_window_backend(std::string& error);
