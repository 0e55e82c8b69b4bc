// The parts of the platform layer that every backend shares: the frame
// buffer and palette registers, the type-ahead buffer, the mouse driver and
// the null backend.
#include "console/platform/platform.h"

#include <cstdlib>
#include <cstring>

uint8_t frame_buffer[SCREEN_HEIGHT][SCREEN_WIDTH];
uint8_t palette_registers[17];
uint32_t frame_generation;
int text_cursor_column;
int text_cursor_row;
unsigned bell_count;
PlatformOptions platform_options;

uint8_t font_glyphs[256][CELL_HEIGHT];

namespace {
struct FontInit {
  FontInit() { std::memcpy(font_glyphs, builtin_font, sizeof font_glyphs); }
} font_init;
}  // namespace

// The EGA's own palette after a mode set: the 16 colours of the text modes.
const uint8_t ega_default_palette[17] = {
    0x00,  // 0 black
    0x01,  // 1 blue
    0x02,  // 2 green
    0x03,  // 3 cyan
    0x04,  // 4 red
    0x05,  // 5 magenta
    0x14,  // 6 brown
    0x07,  // 7 light grey
    0x38,  // 8 dark grey
    0x39,  // 9 light blue
    0x3A,  // 10 light green
    0x3B,  // 11 light cyan
    0x3C,  // 12 light red
    0x3D,  // 13 light magenta
    0x3E,  // 14 yellow
    0x3F,  // 15 white
    0x00,  // border black
};

void ega_colour_to_rgb(uint8_t ega, uint8_t rgb[3]) {
  // Bits 2/1/0 are red/green/blue at two thirds, bits 5/4/3 at one third.
  const int red = ((ega >> 2) & 1) * 0xAA + ((ega >> 5) & 1) * 0x55;
  const int green = ((ega >> 1) & 1) * 0xAA + ((ega >> 4) & 1) * 0x55;
  const int blue = (ega & 1) * 0xAA + ((ega >> 3) & 1) * 0x55;
  rgb[0] = static_cast<uint8_t>(red);
  rgb[1] = static_cast<uint8_t>(green);
  rgb[2] = static_cast<uint8_t>(blue);
}

// ---------------------------------------------------------------- keyboard

namespace {
// A ring of 16 slots holds 15 keys, as the keyboard BIOS buffer does.
constexpr int KEY_SLOTS = 16;
uint16_t key_ring[KEY_SLOTS];
int key_head;  // next to read
int key_tail;  // next to write
}  // namespace

bool key_buffer_push(uint16_t code) {
  const int next = (key_tail + 1) % KEY_SLOTS;
  if (next == key_head) {
    // The BIOS beeps at a full buffer and drops the key.
    ring_bell();
    return false;
  }
  key_ring[key_tail] = code;
  key_tail = next;
  return true;
}

bool key_buffer_peek(uint16_t* code) {
  if (key_head == key_tail) return false;
  *code = key_ring[key_head];
  return true;
}

bool key_buffer_pop(uint16_t* code) {
  if (key_head == key_tail) return false;
  *code = key_ring[key_head];
  key_head = (key_head + 1) % KEY_SLOTS;
  return true;
}

void key_buffer_clear() { key_head = key_tail = 0; }

namespace {
KeyFilter key_filter = nullptr;
}  // namespace

void set_key_filter(KeyFilter filter) { key_filter = filter; }

namespace {
bool key_pacing = false;
constexpr int PACED_KEYS = 14;  // with the one in the buffer, the BIOS's fifteen
uint16_t paced_keys[PACED_KEYS];
int paced_count = 0;
}  // namespace

void set_key_pacing(bool on) {
  key_pacing = on;
  if (!on) release_all_paced_keys();
}

void hand_over_key(uint8_t scan, bool ctrl, uint16_t code) {
  if (key_filter && key_filter(scan, ctrl)) return;
  uint16_t waiting;
  if (!key_pacing || (paced_count == 0 && !key_buffer_peek(&waiting))) {
    key_buffer_push(code);
    return;
  }
  if (paced_count == PACED_KEYS) {
    ring_bell();
    return;
  }
  paced_keys[paced_count++] = code;
}

void release_paced_key() {
  uint16_t waiting;
  if (paced_count == 0 || key_buffer_peek(&waiting)) return;
  key_buffer_push(paced_keys[0]);
  --paced_count;
  for (int i = 0; i < paced_count; ++i) paced_keys[i] = paced_keys[i + 1];
}

void release_all_paced_keys() {
  for (int i = 0; i < paced_count; ++i) key_buffer_push(paced_keys[i]);
  paced_count = 0;
}

// ---------------------------------------------------------------- mouse

bool mouse_driver_present = true;

namespace {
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

int16_t mouse_driver(int16_t ax, int16_t* bx, int16_t* cx, int16_t* dx) {
  if (!mouse_driver_present) return 0;
  switch (ax) {
    case MOUSE_RESET:  // pointer hidden, centred, full ranges, no handler
      mouse = MouseDriverState{};
      if (bx) *bx = 2;  // two buttons
      return static_cast<int16_t>(0xFFFF);
    case MOUSE_SHOW_POINTER:
      if (mouse.shown < 0) ++mouse.shown;
      break;
    case MOUSE_HIDE_POINTER:
      --mouse.shown;
      break;
    case MOUSE_SET_POSITION:
      mouse.x = clamp(cx ? *cx : 0, mouse.min_x, mouse.max_x);
      mouse.y = clamp(dx ? *dx : 0, mouse.min_y, mouse.max_y);
      platform->pointer_set(mouse.x, mouse.y);
      break;
    case MOUSE_SET_X_RANGE:
    case MOUSE_SET_Y_RANGE: {
      int lo = cx ? *cx : 0;
      int hi = dx ? *dx : 0;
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

void mouse_driver_set_handler(uint16_t mask, MouseHandler handler) {
  if (!mouse_driver_present) return;
  mouse.mask = mask;
  mouse.handler = handler;
}

void mouse_report_move(int x, int y) {
  if (!mouse_driver_present) return;
  x = clamp(x, mouse.min_x, mouse.max_x);
  y = clamp(y, mouse.min_y, mouse.max_y);
  mouse.x = x;
  mouse.y = y;
  if (mouse.handler && (mouse.mask & MOUSE_MOVED))
    mouse.handler(MOUSE_MOVED, 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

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

// ---------------------------------------------------------------- backends

namespace {
void null_poll() {}
void null_pause(int) {}
void null_bell() {}
void null_pointer_set(int, int) {}
void null_close() {}
}  // namespace

const PlatformBackend null_backend = {null_poll, null_pause, null_bell, null_pointer_set,
                                      null_close};
const PlatformBackend* platform = &null_backend;

void ring_bell() {
  ++bell_count;
  platform->bell();
}

// ---------------------------------------------------------------- exit

namespace {
ExitHandler exit_handler = nullptr;
}  // namespace

void set_exit_handler(ExitHandler handler) { exit_handler = handler; }

void request_exit(int status) {
  if (exit_handler) exit_handler(status);
  std::exit(status);
}
