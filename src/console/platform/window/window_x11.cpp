// What SDL does not do for an X display: tell whether a window manager runs
// there (one that follows the desktop conventions names itself on the root
// window; without one there is nobody to make the window fullscreen and no
// frame to fit), and name the window for window managers that read only
// WM_NAME (SDL writes _NET_WM_NAME in UTF-8, but WM_NAME in the encoding
// of the locale, which such managers and tools cannot read).
#include <SDL.h>
#include <SDL_syswm.h>

#include "console/platform/window/window_parts.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DIMEDIT_WITH_X11)
#define DIMEDIT_X11 1
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

namespace sdl_window {

#ifdef DIMEDIT_X11
namespace {

// The X display and window of the window, when it is on X11.
bool x11_window(Display** display, Window* x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  *display = info.info.x11.display;
  *x_window = info.info.x11.window;
  return true;
}

}  // namespace
#endif

void name_window(const std::string& title) {
#ifdef DIMEDIT_X11
  Display* display;
  Window x_window;
  if (!x11_window(&display, &x_window)) return;
  // Latin-1 where it holds the title, else compound text.
  char* list[] = {const_cast<char*>(title.c_str())};
  XTextProperty name{};
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) < Success) return;
  XSetWMName(display, x_window, &name);
  XFree(name.value);
  XFlush(display);
#else
  (void)title;
#endif
}

bool window_manager_present() {
#ifdef DIMEDIT_X11
  Display* display;
  Window x_window;
  if (!x11_window(&display, &x_window)) return true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
#else
  return true;
#endif
}

}  // namespace sdl_window
