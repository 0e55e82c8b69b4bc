// A backend for fuzz targets whose code waits for the user: every poll with
// no key waiting answers with the next step of a small script taken from the
// input (a key, or a left or right button), and after that with right
// clicks. A wait that never ends aborts, so libFuzzer reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/platform/backend.h"
#include "console/platform/keyboard.h"
#include "core/dimvars.h"

namespace fuzz {

struct Answers {
  const uint8_t* steps = nullptr;
  std::size_t count = 0;
  std::size_t next = 0;
  long polls = 0;
};

inline Answers& answers() {
  static Answers a;
  return a;
}

inline void answer_poll() {
  Answers& a = answers();
  uint16_t waiting;
  if (key_buffer_peek(&waiting)) return;
  if (++a.polls > 1000000) std::abort();  // waiting for ever
  if (a.next >= a.count) {
    cursor_state.button = 2;
    return;
  }
  const uint8_t step = a.steps[a.next++];
  switch (step % 4) {
    case 0:
      cursor_state.button = 1;
      break;
    case 1:
      cursor_state.button = 2;
      break;
    default: {
      // A key: Enter, Space, a letter, an arrow, F1, and Ctrl+[ for Esc: the
      // same character, without the end of the program that Esc is where
      // the form reads a key (which would leave the reader's file open).
      static const uint16_t keys[] = {0x1C0D, 0x3920, 0x1579, 0x314E, 0x5000, 0x1A1B, 0x3B00};
      key_buffer_push(keys[(step / 4) % (sizeof keys / sizeof keys[0])]);
      break;
    }
  }
}
inline void answer_pause(int) {}
inline void answer_bell() {}
inline void answer_pointer_set(int, int) {}
inline void answer_close() {}
inline const PlatformBackend answering_backend = {answer_poll, answer_pause, answer_bell,
                                                  answer_pointer_set, answer_close};

// Should anything end the program all the same, the target catches it.
struct ProgramEnded {};
inline void program_ended(int) { throw ProgramEnded{}; }

inline void start_answers(const uint8_t* steps, std::size_t count) {
  Answers& a = answers();
  a.steps = steps;
  a.count = count;
  a.next = 0;
  a.polls = 0;
  key_buffer_clear();
  cursor_state = {};
}

}  // namespace fuzz
