// The mouse driver, as interrupt 33h keeps it: position, ranges, the
// pointer's visibility counter and the user's event handler.
#include "console/platform/mouse.h"

#include <utility>

#include "console/platform/backend.h"
#include "console/platform/video.h"

bool mouse_driver_present = true;

namespace {
// The initial values are also the state after a reset, which assigns a fresh object; a new field
// needs a default that suits both.
struct MouseDriverState {
  int x = SCREEN_WIDTH / 2;
  int y = SCREEN_HEIGHT / 2;
  int min_x = 0, max_x = SCREEN_WIDTH - 1;
  int min_y = 0, max_y = SCREEN_HEIGHT - 1;
  int shown = -1;  // the pointer shows while this is 0
  uint16_t mask = 0;
  MouseHandler handler = nullptr;
} mouse;

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

// Null pointers are accepted, a missing cx or dx counting as 0. Without a driver the answer is 0
// and nothing changes; a function not handled here just gets ax back.
int16_t mouse_driver(int16_t ax, int16_t* bx, int16_t* cx, int16_t* dx) {
  if (!mouse_driver_present) return 0;
  switch (ax) {
    case MOUSE_RESET:  // pointer hidden, centred, full ranges, no handler
      mouse = MouseDriverState{};
      if (bx) *bx = 2;  // two buttons
      return static_cast<int16_t>(0xFFFF);
    case MOUSE_SHOW_POINTER:
      // Stops at 0, so extra shows are not saved up, while hides add up: two hides from 0 give -2,
      // and two shows are needed to see the pointer again.
      if (mouse.shown < 0) ++mouse.shown;
      break;
    case MOUSE_HIDE_POINTER:
      --mouse.shown;
      break;
    case MOUSE_SET_POSITION:
      // Clamped first, so that the platform is given the position the driver really holds.
      mouse.x = clamp(cx ? *cx : 0, mouse.min_x, mouse.max_x);
      mouse.y = clamp(dx ? *dx : 0, mouse.min_y, mouse.max_y);
      platform->pointer_set(mouse.x, mouse.y);
      break;
    case MOUSE_SET_X_RANGE:
    case MOUSE_SET_Y_RANGE: {
      int lo = cx ? *cx : 0;
      int hi = dx ? *dx : 0;
      // clamp needs its bounds in order: a range given as 400 to 100 becomes 100 to 400, and an x
      // of 50 then moves to 100.
      if (lo > hi) std::swap(lo, hi);
      if (ax == MOUSE_SET_X_RANGE) {
        mouse.min_x = lo;
        mouse.max_x = hi;
        mouse.x = clamp(mouse.x, lo, hi);
      } else {
        mouse.min_y = lo;
        mouse.max_y = hi;
        mouse.y = clamp(mouse.y, lo, hi);
      }
      break;
    }
    default:
      break;
  }
  return ax;
}

// Replaces mask and handler together; a null handler or a mask of 0 ends the reports.
void mouse_driver_set_handler(uint16_t mask, MouseHandler handler) {
  if (!mouse_driver_present) return;
  mouse.mask = mask;
  mouse.handler = handler;
}

void mouse_report_move(int x, int y) {
  if (!mouse_driver_present) return;
  x = clamp(x, mouse.min_x, mouse.max_x);
  y = clamp(y, mouse.min_y, mouse.max_y);
  // Stored before the handler runs, so a handler that asks for the position gets the new one.
  mouse.x = x;
  mouse.y = y;
  if (mouse.handler && (mouse.mask & MOUSE_MOVED))
    mouse.handler(MOUSE_MOVED, 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// The press is reported at the last stored position, so a backend must report the move there
// first. Every button but 0 counts as the right one.
void mouse_report_press(int button) {
  if (!mouse_driver_present) return;
  const int16_t event = button == 0 ? MOUSE_LEFT_PRESSED : MOUSE_RIGHT_PRESSED;
  const int16_t buttons = button == 0 ? MOUSE_LEFT_BUTTON : MOUSE_RIGHT_BUTTON;
  if (mouse.handler && (mouse.mask & event))
    mouse.handler(event, buttons, static_cast<int16_t>(mouse.x), static_cast<int16_t>(mouse.y));
}

bool mouse_pointer_shown() { return mouse_driver_present && mouse.shown == 0; }

void mouse_pointer_position(int* x, int* y) {
  *x = mouse.x;
  *y = mouse.y;
}
