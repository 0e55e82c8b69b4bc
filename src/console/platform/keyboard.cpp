// The keyboard BIOS: the type-ahead buffer, the keyboard filter and the
// keys that wait for their turn when a person's pace is kept.
#include "console/platform/keyboard.h"

#include "console/platform/backend.h"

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

bool key_waiting() { return key_head != key_tail; }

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
  // A key the BIOS gives no code for is no key for the system (a code of 0
  // in the buffer would stand there as "no key" and hold up every later one).
  if (code == 0) return;
  if (!key_pacing || (paced_count == 0 && !key_waiting())) {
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
  if (paced_count == 0 || key_waiting()) return;
  key_buffer_push(paced_keys[0]);
  --paced_count;
  for (int i = 0; i < paced_count; ++i) paced_keys[i] = paced_keys[i + 1];
}

void release_all_paced_keys() {
  for (int i = 0; i < paced_count; ++i) key_buffer_push(paced_keys[i]);
  paced_count = 0;
}
