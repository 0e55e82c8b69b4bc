// The window's life and its event pump: the SDL2 window opened at the size
// that fits the display, its events taken at every poll and handed to the
// parts that deal with them (layout, presentation, keyboard and mouse), the
// pauses by the wall clock, and the window closed at the end. Closing the
// window, or a signal from outside, is a request to end the program, which
// the system carries out.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "console/platform/backend.h"
#include "console/platform/exit.h"
#include "console/platform/host/host.h"
#include "console/platform/keyboard.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"
#include "console/platform/window/window.h"
#include "console/platform/window/window_parts.h"

namespace sdl_window {

SDL_Window* window;
SDL_Renderer* renderer;

namespace {

bool window_closed;

// ---------------------------------------------------------------- fitting

// The window's frame is known only once the window manager has framed it,
// some moments after the window is shown: until then, or a while at most,
// the window is fitted again whenever it is known, so that the whole
// window, frame included, lies in the usable area.
bool fit_pending;
uint64_t fit_deadline_ms;
constexpr uint64_t FRAME_PATIENCE_MS = 3000;

// The room for the window: the usable part of its display (without panels
// and docks).
SDL_Rect usable_area() {
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
    SDL_GetDisplayBounds(display < 0 ? 0 : display, &usable);
  return usable;
}

// Whether the frame's sizes are known (none of them 0), and they.
bool frame_known(int* top, int* left, int* bottom, int* right) {
  *top = *left = *bottom = *right = 0;
  if (SDL_GetWindowBordersSize(window, top, left, bottom, right) != 0) {
    *top = *left = *bottom = *right = 0;
    return false;
  }
  return *top > 0 || *left > 0 || *bottom > 0 || *right > 0;
}

// The largest fitting size in the usable area less the frame, centred there.
void fit_window() {
  int top, left, bottom, right;
  frame_known(&top, &left, &bottom, &right);
  const SDL_Rect usable = usable_area();
  const int room_w = usable.w - left - right, room_h = usable.h - top - bottom;
  int width, height;
  opening_size(room_w, room_h, &width, &height);
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, usable.x + left + (room_w > width ? (room_w - width) / 2 : 0),
                        usable.y + top + (room_h > height ? (room_h - height) / 2 : 0));
}

void fit_once_framed() {
  fit_pending = true;
  fit_deadline_ms = host_now_ms() + FRAME_PATIENCE_MS;
}

void fit_if_framed() {
  if (!fit_pending) return;
  int top, left, bottom, right;
  if (frame_known(&top, &left, &bottom, &right)) {
    fit_pending = false;
    fit_window();
    relayout();
    redraw();
  } else if (host_now_ms() > fit_deadline_ms) {
    fit_pending = false;
  }
}

// ---------------------------------------------------------------- fullscreen

// Fullscreen is asked of the window manager; without one, the window itself
// covers its display (SDL would ask the absent manager and lay the picture
// out for a size the window never takes), and gives back its place and
// size after.
bool covering_display;
SDL_Rect windowed_place;

void cover_display(const SDL_Rect& place) {
  windowed_place = place;
  covering_display = true;
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect bounds{0, 0, place.w, place.h};
  SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_RaiseWindow(window);
}

void uncover_display() {
  covering_display = false;
  SDL_SetWindowSize(window, windowed_place.w, windowed_place.h);
  SDL_SetWindowPosition(window, windowed_place.x, windowed_place.y);
}

SDL_Rect window_place() {
  SDL_Rect place;
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.w, &place.h);
  return place;
}

// ---------------------------------------------------------------- events

void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      request_exit(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          request_exit(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          relayout();
          redraw();
          retitle();
          break;
        case SDL_WINDOWEVENT_ENTER:
          mouse_entering();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          redraw();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      key_pressed(event.key);
      break;
    case SDL_KEYUP:
      key_released(event.key);
      break;
    case SDL_TEXTINPUT:
      text_typed(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouse_moved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      mouse_pressed(event.button);
      break;
    default:
      break;
  }
}

// Takes every pending event; true when there was one. A key press and the
// text input it types arrive together, so once the queue is empty no text is
// awaited from a press any more: text that comes later (from an input method,
// or a character that no key of the keyboard map types) is taken as it is.
bool take_events() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle_event(event);
    any = true;
  }
  host_text_done();
  fit_if_framed();
  return any;
}

bool wait_events(int ms) {
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, ms)) return false;
  handle_event(event);
  take_events();
  return true;
}

// With nothing happening a poll sleeps up to 50 ms once the system is at
// rest, so that the idle editor wakes seldom (a signal from outside is
// looked at after the wait); an event ends the wait at once.
const HostPort port = {take_events, wait_events, present, picture_stale, nullptr, nullptr, 50, 0};

void window_poll() {
  if (!window_closed) host_poll(port);
}

void window_pause(int seconds) {
  if (!window_closed) host_pause(port, seconds);
}

void window_pointer_set(int x, int y) {
  if (window_closed) return;
  pointer_set(x, y);
}

void window_bell() {
  if (window_closed) return;
  beep();
}

void window_close() {
  if (window_closed) return;
  window_closed = true;
  fit_pending = covering_display = false;
  host_close();
  close_sound();
  close_presentation();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
}

const PlatformBackend window_backend = {window_poll, window_pause, window_bell, window_pointer_set,
                                        window_close};

// Why no window could be had, in the user's words: the display that could
// not be opened, or that none is named.
std::string no_display_reason() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const bool x11 = display && *display, wayland = wayland_display && *wayland_display;
  if (x11 && wayland)
    return std::string("cannot open the display ") + display + " nor the Wayland display " +
           wayland_display;
  if (x11) return std::string("cannot open the display ") + display;
  if (wayland) return std::string("cannot open the Wayland display ") + wayland_display;
  return "DISPLAY is not set";
}

bool open_failed(std::string& error, const char* what) {
  error = std::string(what) + ": " + SDL_GetError();
  window_close();
  window_closed = false;
  return false;
}

// The video drivers SDL may choose from when SDL_VIDEODRIVER names none:
// every one that shows a window, so that without a display the program
// says so instead of running invisibly. Wayland is left out when it cannot
// be reached (its library would complain on standard error).
std::string visible_drivers() {
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const bool wayland_reachable =
      (runtime_dir && *runtime_dir) || (wayland_display && wayland_display[0] == '/');
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!std::strcmp(name, "offscreen") || !std::strcmp(name, "dummy") ||
        !std::strcmp(name, "evdev"))
      continue;
    if (!std::strcmp(name, "wayland") && !wayland_reachable) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

bool open_window(std::string& error) {
  // A window of its own for every opening: nothing carries over from one
  // that was closed before.
  window_closed = false;
  fit_pending = covering_display = false;
  // The title and the window manager's words in UTF-8: SDL sends the
  // title to X11 in the characters of the locale.
  host_use_utf8_locale();
  host_open();
  reset_input();
  reset_sound();
  // SDL's own handlers would turn SIGINT into a quit event; the platform
  // handles the signals itself (set_end_signals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  const char* named = std::getenv("SDL_VIDEODRIVER");
  if (!named || !*named) {
    const std::string drivers = visible_drivers();
    if (drivers.empty()) {
      error = no_display_reason();
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = no_display_reason();
    SDL_Quit();
    return false;
  }
  // The room for the window: the usable part of the display, less the
  // window's frame once it is known.
  const SDL_Rect usable = usable_area();
  int width, height;
  opening_size(usable.w, usable.h, &width, &height);
  window =
      SDL_CreateWindow("dimedit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return open_failed(error, "cannot create the window");
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return open_failed(error, "cannot draw in the window");
  // Making the renderer may have made the window anew: its title, icon and
  // hints are given to the window that stays.
  SDL_SetWindowMinimumSize(window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
  dress_window();
  if (!open_presentation()) return open_failed(error, "cannot make the screen picture");
  if (mouse_driver_present) SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  const bool managed = window_manager_present();
  if (platform_options.fullscreen) {
    if (managed)
      SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    else
      cover_display(
          {usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height});
  }
  SDL_ShowWindow(window);
  if (!platform_options.fullscreen) {
    fit_window();
    if (managed) fit_once_framed();
  }
  relayout();
  retitle();
  present();
  return true;
}

}  // namespace

// F11 and Alt+Enter: desktop fullscreen on and off. A window that opened
// fullscreen is fitted to its frame when it first leaves it.
void toggle_fullscreen() {
  if (!window) return;
  static bool fitted_after_opening;
  if (covering_display) {
    uncover_display();
  } else if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(window, 0);
    if (platform_options.fullscreen && !fitted_after_opening) fit_once_framed();
    fitted_after_opening = true;
  } else if (window_manager_present()) {
    fit_pending = false;
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    fit_pending = false;
    cover_display(window_place());
  }
  relayout();
  redraw();
}

}  // namespace sdl_window

const PlatformBackend* open_window_backend(std::string& error) {
  if (!sdl_window::open_window(error)) return nullptr;
  return &sdl_window::window_backend;
}
