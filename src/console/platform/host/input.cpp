// The host's input as the system's: keys through the shared key table, text
// through the code page, and the pointer's movements and presses handed to
// the mouse driver in an order and at moments the system can take them.
#include "console/platform/codepage.h"
#include "console/platform/host/host.h"
#include "console/platform/host/host_parts.h"
#include "console/platform/host/settle.h"
#include "console/platform/keyboard.h"
#include "console/platform/keys.h"
#include "console/platform/mouse.h"

namespace {

// ---------------------------------------------------------------- keys

// The make code of the key whose character is awaited from the text that
// follows its press; 0 when none is awaited.
uint8_t awaited_make;
// Text that follows a key press already turned into a code (a keypad digit,
// Alt or Ctrl with a letter) is dropped.
bool drop_text;
// Alt with digits of the keypad composes a character code, given when Alt is
// let go.
AltComposition composition;

// ---------------------------------------------------------------- pointer

// The screen pixel of the last motion (or press, or the system's own move):
// a motion within the same pixel is no movement and is not reported, since
// every report also clears the button state the system has not taken yet.
int motion_x = -1, motion_y = -1;
// The position the system last heard of (a reported movement, or its own
// move of the pointer); -1 before either. A press anywhere else is preceded
// by a movement to it.
int known_x = -1, known_y = -1;

// What the mouse did, handed to the driver in order, and the keys typed
// after it. A report to the driver is taken by the system only at its next
// poll, and a movement report clears the button state it has not taken yet;
// so a press waits until the system has come to rest after the report before
// it (the pointer's new field shown), and so does whatever follows a press.
// Movements in a row go as one, at once. A key typed while mouse actions
// wait goes behind them, so that it reaches the field the click chose, as
// the user meant; keys in a row go at once.
struct Action {
  enum Kind { Move, Press, Key } kind;
  int x, y;      // a movement's screen pixel
  int button;    // a press's button: 0 left, 1 right
  uint8_t make;  // a key's make code, Ctrl and key code
  bool ctrl;
  uint16_t code;
};
constexpr int QUEUE_SIZE = 64;
Action queue[QUEUE_SIZE];
int queued;
Action::Kind last_report = Action::Move;
uint64_t report_ms;
// The rule of rest since the last report, and a patience after which a
// system that never comes to rest (an animation) is given the next action
// all the same.
SettleWatch rest;
bool rested;
constexpr uint64_t REST_PATIENCE_MS = 250;

bool may_follow() { return rested || host_now_ms() - report_ms >= REST_PATIENCE_MS; }

void hand_over(const Action& action) {
  switch (action.kind) {
    case Action::Move:
      mouse_report_move(action.x, action.y);
      break;
    case Action::Press:
      mouse_report_press(action.button);
      break;
    case Action::Key:
      hand_over_key(action.make, action.ctrl, action.code);
      break;
  }
  last_report = action.kind;
  report_ms = host_now_ms();
  rest.event_released();
  rested = false;
}

void enqueue(const Action& action) {
  if (action.kind == Action::Move && queued > 0 && queue[queued - 1].kind == Action::Move) {
    queue[queued - 1] = action;
    return;
  }
  if (queued == QUEUE_SIZE) {
    // A flood the system does not take up: the oldest goes to it now,
    // rather than being lost.
    hand_over(queue[0]);
    for (int i = 1; i < queued; ++i) queue[i - 1] = queue[i];
    --queued;
  }
  queue[queued++] = action;
}

void report_move(int x, int y) {
  known_x = x;
  known_y = y;
  enqueue(Action{Action::Move, x, y, 0, 0, false, 0});
}

void release() {
  int taken = 0;
  while (taken < queued) {
    const Action& action = queue[taken];
    // A press waits for rest after the report before it; a movement after a
    // press, and a key after a mouse action, wait for rest after that.
    const bool waits = action.kind == Action::Press ||
                       (action.kind == Action::Move && last_report == Action::Press) ||
                       (action.kind == Action::Key && last_report != Action::Key);
    if (waits && !may_follow()) break;
    hand_over(action);
    ++taken;
  }
  for (int i = taken; i < queued; ++i) queue[i - taken] = queue[i];
  queued -= taken;
}

// A key code to the system: at once, or behind the mouse actions waiting.
void give_key(uint8_t make, bool ctrl, uint16_t code) {
  if (code == 0) return;
  if (queued == 0) {
    hand_over(Action{Action::Key, 0, 0, 0, make, ctrl, code});
    return;
  }
  enqueue(Action{Action::Key, 0, 0, 0, make, ctrl, code});
}

}  // namespace

// ---------------------------------------------------------------- keys

void host_key_down(const KeyPress& press) {
  // Whatever text follows this press belongs to it alone.
  awaited_make = 0;
  drop_text = false;
  const KeyTranslation key = translate_key(press);
  switch (key.kind) {
    case KeyTranslation::Code:
      drop_text = true;
      give_key(key.make, press.ctrl, key.code);
      break;
    case KeyTranslation::Text:
      // The character itself comes with the text, in the layout and shift
      // state of the user's keyboard.
      awaited_make = key.make;
      break;
    case KeyTranslation::AltDigit:
      drop_text = true;
      composition.add(key.digit);
      break;
    case KeyTranslation::Unknown:
      // Modifiers and keys the PC keyboard lacks give no code of their own;
      // the text they type (a character the US keyboard has no key for)
      // still comes, but not with Ctrl or Alt held.
      drop_text = press.ctrl || press.alt;
      break;
  }
}

void host_key_up(uint16_t usage) {
  if (usage == HID_LEFT_ALT || usage == HID_RIGHT_ALT) give_key(0, false, composition.finish());
}

namespace {

// A character of the code page typed: its key, with the make code of the
// key pressed for it or else of its US key. The graphic characters that
// stand for the control codes are not typed.
void type_code(int code) {
  const uint8_t make = awaited_make;
  awaited_make = 0;
  if (code < CHAR_SPACE || code == 0x7F || code > 0xFF) return;
  const uint8_t byte = static_cast<uint8_t>(code);
  const uint8_t key = make ? make : scan_code_for_char(byte);
  give_key(key, false, static_cast<uint16_t>(key << 8 | byte));
}

}  // namespace

void host_char(char32_t character) {
  if (drop_text) {
    drop_text = false;
    return;
  }
  type_code(character < 0x80 ? static_cast<int>(character) : cp437_from_unicode(character));
}

void host_text(const char* text, std::size_t length) {
  if (drop_text) {
    drop_text = false;
    return;
  }
  for (std::size_t i = 0; i < length;) {
    const int code = next_cp437(text, length, i);
    // A broken sequence, or a character the code page lacks, types nothing:
    // its bytes are passed over one by one.
    if (code < 0) {
      ++i;
      continue;
    }
    type_code(code);
  }
  awaited_make = 0;
}

void host_text_done() {
  awaited_make = 0;
  drop_text = false;
}

void host_key_typed(const KeyPress& press, char32_t character) {
  host_key_down(press);
  if (character) host_char(character);
  host_text_done();
}

// ---------------------------------------------------------------- pointer

void host_pointer_moved(int x, int y) {
  if (!mouse_driver_present || (x == motion_x && y == motion_y)) return;
  motion_x = x;
  motion_y = y;
  report_move(x, y);
}

void host_pointer_seen(int x, int y) {
  motion_x = x;
  motion_y = y;
}

void host_pointer_pressed(int x, int y, int button) {
  if (!mouse_driver_present) return;
  if (x != known_x || y != known_y) report_move(x, y);
  motion_x = x;
  motion_y = y;
  enqueue(Action{Action::Press, 0, 0, button, 0, false, 0});
}

void host_pointer_placed(int x, int y) {
  int kept = 0;
  for (int i = 0; i < queued; ++i)
    if (queue[i].kind != Action::Move) queue[kept++] = queue[i];
  queued = kept;
  motion_x = known_x = x;
  motion_y = known_y = y;
}

// ---------------------------------------------------------------- the loop's

namespace host_kit {

bool release_input_at_poll() {
  rested = rest.poll();
  release();
  return rested && queued == 0;
}

void release_input() { release(); }

void reset_input() {
  awaited_make = 0;
  drop_text = false;
  composition = AltComposition{};
  motion_x = motion_y = -1;
  known_x = known_y = -1;
  queued = 0;
  last_report = Action::Move;
  report_ms = 0;
  rest = SettleWatch{};
  rested = false;
}

}  // namespace host_kit
