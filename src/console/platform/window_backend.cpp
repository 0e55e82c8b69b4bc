// The window's life and its event pump: the SDL2 window opened at the size
// that fits the display, its events taken at every poll and handed to the
// parts that deal with them (layout, presentation, keyboard and mouse), the
// pauses by the wall clock, and the window closed at the end. Closing the
// window is a request to end the program, which the system carries out.
#include <SDL.h>

#include "console/platform/platform.h"
#include "console/platform/window.h"
#include "console/platform/window_parts.h"

namespace sdl_window {

SDL_Window* window;
SDL_Renderer* renderer;

namespace {

bool window_closed;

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
  events_taken();
  return any;
}

// The longest wait of a poll with nothing happening: short enough that the
// system's polling loops stay lively, long enough that they cost next to
// nothing.
constexpr int IDLE_WAIT_MS = 10;
uint32_t generation_at_last_poll;

void window_poll() {
  if (window_closed) return;
  const bool had_events = take_events();
  uint16_t waiting;
  const bool busy =
      had_events || key_buffer_peek(&waiting) || frame_generation != generation_at_last_poll;
  generation_at_last_poll = frame_generation;
  present_if_changed(!busy);
  if (busy) return;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, IDLE_WAIT_MS)) {
    handle_event(event);
    take_events();
    present_if_changed(true);
  }
}

void window_pause(int seconds) {
  if (window_closed) return;
  const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(seconds) * 1000;
  for (;;) {
    take_events();
    present_if_changed(true);
    const uint64_t now = SDL_GetTicks64();
    if (now >= end) break;
    const uint64_t left = end - now;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(left < 100 ? left : 100)))
      handle_event(event);
  }
  generation_at_last_poll = frame_generation;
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

bool open_failed(std::string& error, const char* what) {
  error = std::string(what) + ": " + SDL_GetError();
  window_close();
  window_closed = false;
  return false;
}

bool open_window(std::string& error) {
  // A window of its own for every opening: nothing carries over from one
  // that was closed before.
  window_closed = false;
  reset_input();
  reset_sound();
  // SDL's own handlers would turn SIGINT into a quit; the system ignores
  // the terminal's interrupt keys instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  int fx = 1, fy = 1;
  if (platform_options.scale > 0) {
    fx = fy = platform_options.scale;
  } else {
    // Room is left for the window's title bar and frame.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0) {
      if (!fit_factors(usable.w - 16, usable.h - 48, &fx, &fy)) fx = fy = 1;
    }
  }
  window =
      SDL_CreateWindow("dimedit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * fx,
                       SCREEN_HEIGHT * fy, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) return open_failed(error, "cannot create the window");
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return open_failed(error, "cannot draw in the window");
  if (!open_presentation()) return open_failed(error, "cannot make the screen picture");
  start_layout(fx, fy);
  if (mouse_driver_present) SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  SDL_ShowWindow(window);
  present();
  return true;
}

}  // namespace

}  // namespace sdl_window

const PlatformBackend* open_window_backend(std::string& error) {
  if (!sdl_window::open_window(error)) return nullptr;
  return &sdl_window::window_backend;
}
