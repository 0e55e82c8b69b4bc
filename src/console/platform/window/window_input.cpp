// The window's keyboard and mouse as input of the platform: key presses
// and text input handed to the host kit's key rules, and the mouse in screen
// pixels to its pointer rules; what is the window's own here is the
// fullscreen keys, the motion of the cursor coming into the window and the
// echo of the system's own moves of the pointer.
#include "console/platform/host/host.h"
#include "console/platform/keymap.h"
#include "console/platform/mouse.h"
#include "console/platform/window/window_parts.h"

// SDL's scancodes are the USB HID usage ids the key table is keyed by.
constexpr bool is_usage(SDL_Scancode scancode, uint16_t usage) {
  return static_cast<int>(scancode) == usage;
}
static_assert(is_usage(SDL_SCANCODE_A, HID_A) && is_usage(SDL_SCANCODE_0, HID_0) &&
              is_usage(SDL_SCANCODE_F1, HID_F1) && is_usage(SDL_SCANCODE_PAUSE, HID_PAUSE) &&
              is_usage(SDL_SCANCODE_KP_PERIOD, HID_KP_PERIOD) &&
              is_usage(SDL_SCANCODE_RALT, HID_RIGHT_ALT));

namespace sdl_window {

namespace {

// Where the system last put the pointer through the driver: the window
// position the OS cursor was warped to, whose motion event is the system's
// own move coming back and is not reported as the user's.
bool warp_pending;
int warp_x, warp_y;
uint64_t warp_ms;
constexpr uint64_t WARP_PATIENCE_MS = 500;

// The motion that comes with the OS cursor entering the window is not a
// movement over the screen: when the window opens under a resting cursor, or
// the cursor comes back in, the pointer stays where the system put it until
// the user moves it.
bool entering;

// F11 and Alt+Enter switch fullscreen; they are the window's, not the
// system's.
bool is_fullscreen_key(const SDL_KeyboardEvent& event) {
  const SDL_Scancode key = event.keysym.scancode;
  if (key == SDL_SCANCODE_F11) return true;
  return (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
         (event.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

void reset_input() {
  entering = false;
  warp_pending = false;
}

void key_pressed(const SDL_KeyboardEvent& event) {
  const Uint16 mod = event.keysym.mod;
  if (is_fullscreen_key(event)) {
    // Neither types anything.
    host_text_done();
    if (!event.repeat) toggle_fullscreen();
    return;
  }
  KeyPress press;
  press.usage = static_cast<uint16_t>(event.keysym.scancode);
  press.shift = (mod & KMOD_SHIFT) != 0;
  press.ctrl = (mod & KMOD_CTRL) != 0;
  press.alt = (mod & KMOD_ALT) != 0;
  press.num_lock = (mod & KMOD_NUM) != 0;
  host_key_down(press);
}

void key_released(const SDL_KeyboardEvent& event) {
  host_key_up(static_cast<uint16_t>(event.keysym.scancode));
}

void text_typed(const char* text) { host_text(text, SDL_strlen(text)); }

void mouse_entering() { entering = true; }

void mouse_moved(int wx, int wy) {
  int x, y;
  window_to_screen(wx, wy, &x, &y);
  const bool echo =
      warp_pending && wx == warp_x && wy == warp_y && host_now_ms() - warp_ms < WARP_PATIENCE_MS;
  if (!echo) warp_pending = false;
  if (entering || echo) {
    entering = false;
    host_pointer_seen(x, y);
    return;
  }
  host_pointer_moved(x, y);
}

// A press acts where it happens (the host kit reports a movement there first
// when the system last heard of another position: a warp, a touch, a remote
// desktop, the first motion into the window).
void mouse_pressed(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
  int x, y;
  window_to_screen(event.x, event.y, &x, &y);
  entering = false;
  host_pointer_pressed(x, y, event.button == SDL_BUTTON_LEFT ? 0 : 1);
}

void pointer_set(int x, int y) {
  if (!mouse_driver_present) return;
  host_pointer_placed(x, y);
  // The drawn pointer follows at the next present. The OS cursor, hidden
  // over the window, is brought along when it is over the window, so that
  // the user's next movement starts from where the pointer now stands.
  if (SDL_GetMouseFocus() != window) return;
  screen_to_window(x, y, &warp_x, &warp_y);
  warp_pending = true;
  warp_ms = host_now_ms();
  SDL_WarpMouseInWindow(window, warp_x, warp_y);
}

}  // namespace sdl_window
