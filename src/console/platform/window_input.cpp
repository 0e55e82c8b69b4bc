// The window's keyboard and mouse as input of the platform: key presses
// through the shared key table into key codes handed to the platform, text
// input in the user's layout, and the mouse in screen pixels for the mouse
// driver.
#include <cstring>

#include "console/platform/codepage.h"
#include "console/platform/keymap.h"
#include "console/platform/keys.h"
#include "console/platform/platform.h"
#include "console/platform/window_parts.h"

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

// ---------------------------------------------------------------- keyboard

// The make code of the key whose character is awaited from the text input
// that follows its key press; 0 when none is awaited.
uint8_t awaited_make;
// The text input that follows a key press already turned into a code (a
// keypad digit, Alt or Ctrl with a letter) is dropped.
bool drop_text;
// Alt with digits of the keypad composes a character code, given when Alt is
// let go.
AltComposition composition;

void give_key(uint8_t make, bool ctrl, uint16_t code);

// ---------------------------------------------------------------- mouse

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

// The screen pixel of the last motion (or of the system's own move): a
// motion within the same pixel is no movement and is not reported, since
// every report also clears the button state the system has not taken yet.
int motion_x = -1, motion_y = -1;

// The position the system last heard of (a reported movement, or its own
// move of the pointer); -1 before either. A press anywhere else is preceded
// by a movement to it.
int known_x = -1, known_y = -1;

// What the mouse did, handed to the driver in order, and the keys typed
// after it. A report to the driver is taken by the system only at its next
// poll, and a movement report clears the button state it has not taken yet;
// so a press waits until the system has settled after the report before it
// (a few polls with the screen unchanged: the pointer's new field shown), and
// so does whatever follows a press. Movements in a row go as one, at once.
// A key typed while mouse actions wait goes behind them, so that it reaches
// the field the click chose, as the user meant; keys in a row go at once.
struct MouseAction {
  enum Kind { Move, Press, Key } kind;
  int x, y;      // a movement's screen pixel
  int button;    // a press's button: 0 left, 1 right
  uint8_t make;  // a key's make code, Ctrl and key code
  bool ctrl;
  uint16_t code;
};
constexpr int MOUSE_QUEUE_SIZE = 64;
MouseAction mouse_queue[MOUSE_QUEUE_SIZE];
int queued;
MouseAction::Kind last_report = MouseAction::Move;
int polls_since_report = 1000;
int steady_polls;
uint32_t generation_seen;
uint64_t report_ms;
constexpr int SETTLE_POLLS = 3;
constexpr uint64_t SETTLE_PATIENCE_MS = 250;

bool settled_since_report() {
  return (polls_since_report >= SETTLE_POLLS && steady_polls >= SETTLE_POLLS - 1) ||
         SDL_GetTicks64() - report_ms >= SETTLE_PATIENCE_MS;
}

void hand_over(const MouseAction& action) {
  switch (action.kind) {
    case MouseAction::Move:
      mouse_report_move(action.x, action.y);
      break;
    case MouseAction::Press:
      mouse_report_press(action.button);
      break;
    case MouseAction::Key:
      hand_over_key(action.make, action.ctrl, action.code);
      break;
  }
  last_report = action.kind;
  polls_since_report = 0;
  steady_polls = 0;
  report_ms = SDL_GetTicks64();
}

void queue_action(const MouseAction& action) {
  if (action.kind == MouseAction::Move && queued > 0 &&
      mouse_queue[queued - 1].kind == MouseAction::Move) {
    mouse_queue[queued - 1] = action;
    return;
  }
  if (queued == MOUSE_QUEUE_SIZE) {
    // A flood the system does not take up: the oldest goes to it now,
    // rather than being lost.
    hand_over(mouse_queue[0]);
    for (int i = 1; i < queued; ++i) mouse_queue[i - 1] = mouse_queue[i];
    --queued;
  }
  mouse_queue[queued++] = action;
}

void report_move(int x, int y) {
  known_x = x;
  known_y = y;
  queue_action(MouseAction{MouseAction::Move, x, y, 0, 0, false, 0});
}

// A key with its code (0: the keyboard BIOS gives none) to the platform, at
// once or behind the mouse actions that wait.
void give_key(uint8_t make, bool ctrl, uint16_t code) {
  if (code == 0) return;
  if (queued == 0) {
    hand_over_key(make, ctrl, code);
    return;
  }
  queue_action(MouseAction{MouseAction::Key, 0, 0, 0, make, ctrl, code});
}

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
  awaited_make = 0;
  drop_text = false;
  composition = AltComposition{};
  entering = false;
  warp_pending = false;
  motion_x = motion_y = -1;
  known_x = known_y = -1;
  queued = 0;
  last_report = MouseAction::Move;
  polls_since_report = 1000;
  steady_polls = 0;
}

void key_pressed(const SDL_KeyboardEvent& event) {
  const Uint16 mod = event.keysym.mod;
  KeyPress press;
  press.usage = static_cast<uint16_t>(event.keysym.scancode);
  press.shift = (mod & KMOD_SHIFT) != 0;
  press.ctrl = (mod & KMOD_CTRL) != 0;
  press.alt = (mod & KMOD_ALT) != 0;
  press.num_lock = (mod & KMOD_NUM) != 0;
  // Whatever text input follows this press belongs to it alone.
  awaited_make = 0;
  drop_text = false;
  if (is_fullscreen_key(event)) {
    drop_text = true;
    if (!event.repeat) toggle_fullscreen();
    return;
  }
  const KeyTranslation key = translate_key(press);
  switch (key.kind) {
    case KeyTranslation::Code:
      drop_text = true;
      give_key(key.make, press.ctrl, key.code);
      break;
    case KeyTranslation::Text:
      // The character itself comes with the text input, in the layout and
      // shift state of the user's keyboard.
      awaited_make = key.make;
      break;
    case KeyTranslation::AltDigit:
      drop_text = true;
      composition.add(key.digit);
      break;
    case KeyTranslation::Unknown:
      // Modifiers and keys the PC keyboard lacks give no code of their own;
      // text they type (a character the US keyboard has no key for) still
      // comes.
      break;
  }
}

void key_released(const SDL_KeyboardEvent& event) {
  const SDL_Scancode key = event.keysym.scancode;
  if (key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT)
    give_key(0, false, composition.finish());
}

void text_typed(const char* text) {
  if (drop_text) {
    drop_text = false;
    return;
  }
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length;) {
    const int code = next_cp437(text, length, i);
    if (code < 0) {
      // A broken sequence, or a character the code page lacks, types
      // nothing: its bytes are passed over one by one.
      ++i;
      continue;
    }
    // The graphic characters that stand for the control codes are not typed.
    if (code < CHAR_SPACE || code == 0x7F) continue;
    const uint8_t character = static_cast<uint8_t>(code);
    // The key that was pressed gives the make code; text without a key
    // press (an input method) takes the US key of the character.
    const uint8_t make = awaited_make ? awaited_make : scan_code_for_char(character);
    awaited_make = 0;
    give_key(make, false, static_cast<uint16_t>(make << 8 | character));
  }
  awaited_make = 0;
}

void events_taken() {
  awaited_make = 0;
  drop_text = false;
}

void mouse_entering() { entering = true; }

void mouse_moved(int wx, int wy) {
  if (!mouse_driver_present) return;
  int x, y;
  window_to_screen(wx, wy, &x, &y);
  const bool echo =
      warp_pending && wx == warp_x && wy == warp_y && SDL_GetTicks64() - warp_ms < WARP_PATIENCE_MS;
  if (!echo) warp_pending = false;
  const bool moved = x != motion_x || y != motion_y;
  motion_x = x;
  motion_y = y;
  if (entering) {
    entering = false;
    return;
  }
  if (echo || !moved) return;
  report_move(x, y);
}

// A press acts where it happens. When the system last heard of another
// position (a warp, a touch, a remote desktop, the first motion into the
// window, which is not reported by itself), a movement there comes first.
void mouse_pressed(const SDL_MouseButtonEvent& event) {
  if (!mouse_driver_present) return;
  if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
  int x, y;
  window_to_screen(event.x, event.y, &x, &y);
  if (x != known_x || y != known_y) report_move(x, y);
  motion_x = x;
  motion_y = y;
  entering = false;
  queue_action(
      MouseAction{MouseAction::Press, 0, 0, event.button == SDL_BUTTON_LEFT ? 0 : 1, 0, false, 0});
}

void release_mouse(bool poll) {
  if (poll) {
    ++polls_since_report;
    steady_polls = frame_generation == generation_seen ? steady_polls + 1 : 0;
    generation_seen = frame_generation;
  }
  int taken = 0;
  while (taken < queued) {
    const MouseAction& action = mouse_queue[taken];
    // A press waits for rest after the report before it; a movement after a
    // press, and a key after a mouse action, wait for rest after that.
    const bool waits = action.kind == MouseAction::Press ||
                       (action.kind == MouseAction::Move && last_report == MouseAction::Press) ||
                       (action.kind == MouseAction::Key && last_report != MouseAction::Key);
    if (waits && !settled_since_report()) break;
    hand_over(action);
    ++taken;
  }
  for (int i = taken; i < queued; ++i) mouse_queue[i - taken] = mouse_queue[i];
  queued -= taken;
}

bool mouse_waiting() { return queued > 0; }

void pointer_set(int x, int y) {
  if (!mouse_driver_present) return;
  // Movements not yet handed over are overtaken by the system's own move.
  int kept = 0;
  for (int i = 0; i < queued; ++i)
    if (mouse_queue[i].kind != MouseAction::Move) mouse_queue[kept++] = mouse_queue[i];
  queued = kept;
  motion_x = known_x = x;
  motion_y = known_y = y;
  // The drawn pointer follows at the next present. The OS cursor, hidden
  // over the window, is brought along when it is over the window, so that
  // the user's next movement starts from where the pointer now stands.
  if (SDL_GetMouseFocus() != window) return;
  screen_to_window(x, y, &warp_x, &warp_y);
  warp_pending = true;
  warp_ms = SDL_GetTicks64();
  SDL_WarpMouseInWindow(window, warp_x, warp_y);
}

}  // namespace sdl_window
