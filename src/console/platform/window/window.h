// The window backend: the screen in an SDL2 window, on the host kit
// (host/host.h). Its own library target (dimedit_window), linked into the
// editor and its window tests only.
//
// Usage:
//   std::string error;
//   if (const PlatformBackend* window = open_window_backend(error)) platform = window;
//   else report(error);  // no display, no renderer: say so (exit status 2)
//
// What it does:
//   [X] Video: the 640 x 350 frame through the palette registers as the
//       largest 4:3 picture the window holds, centred on black, sharp at
//       every size (whole factors by nearest pixels, then smoothed down);
//       square whole factors with --scale; the renderer's output size on
//       high-density displays. Opens at the largest 4:3 size that fits the
//       display's usable area, and is fitted again once the window manager
//       has framed it, so that the whole window lies in that area;
//       resizable, never below 640 x 350 (the hint given to the window
//       that stays once the renderer is made); F11 and Alt+Enter (and
//       --fullscreen) switch desktop fullscreen, asked of the window
//       manager, or done by the window itself without one.
//   [X] Keyboard: keys of the window turned into key codes of the keyboard
//       BIOS through the shared key table (keymap.h), text input in the
//       user's layout, Alt with keypad digits, the keyboard filter asked.
//   [X] Mouse: moves in screen pixels through the same mapping; a press
//       acts where it happens, after a movement there when the system last
//       heard of another position, and only once the system has taken the
//       movement; the driver's pointer drawn into the picture; the OS cursor
//       brought along when the driver moves the pointer.
//   [X] Bell: a short beep, when there is a sound device; silent, and
//       nothing on standard error, without one.
//   [X] Clock: pauses by the wall clock, still taking input.
//   [X] Title and icon: the drawing's directory in UTF-8 (_NET_WM_NAME,
//       and WM_NAME as compound text on X11), the logo.
//   [X] End: closing the window, or SIGINT, SIGTERM, SIGHUP from outside,
//       asks for the end of the program (request_exit). Without a display
//       it does not open (SDL's offscreen and dummy drivers only when
//       SDL_VIDEODRIVER names them).
//   [ ] Clipboard, a choice of display.
#pragma once

#include <string>

#include "console/platform/backend.h"

// Opens the window. Returns nullptr with error set when no window can be
// opened.
const PlatformBackend* open_window_backend(std::string& error);
