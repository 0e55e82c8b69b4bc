// libFuzzer target for the line editor and the entries built on it: any
// sequence of keys, right clicks and pointer movements, handed over one at a
// time as a user would type them, through edit_field, the integer and
// distance entries and the text and block-name entries.
//
// Input: byte 0 chooses the entry, byte 1 its width or range, then pairs of
// bytes are 16-bit key codes (low byte first); FFFFh is a right click, FFFEh
// a pointer movement (button released), FFFDh a left click. When the keys
// run out, Enter and then right clicks follow, so every entry ends. Esc is
// handed over as Ctrl+[, its character: the line editor clears on both, and
// only the end of the program where the form reads a key is left out.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/input.h"
#include "console/platform/backend.h"
#include "console/platform/exit.h"
#include "console/platform/keyboard.h"
#include "console/platform/keys.h"
#include "console/screen.h"
#include "core/dimvars.h"
#include "entry/entry.h"
#include "panels/arrowhead.h"
#include "scratch.h"

namespace {

const uint8_t* keys;
size_t key_count;
size_t next_key;
long extra_polls;

struct ProgramEnded {};

void feed_poll() {
  uint16_t waiting;
  if (key_buffer_peek(&waiting)) return;
  if (next_key + 1 < key_count) {
    const uint16_t code = static_cast<uint16_t>(keys[next_key] | keys[next_key + 1] << 8);
    next_key += 2;
    if (code == 0xFFFF)
      cursor_state.button = 2;
    else if (code == 0xFFFE)
      cursor_state.button = 0;
    else if (code == 0xFFFD)
      cursor_state.button = 1;
    else if (code == KEY_ESC)
      // Ctrl+[: Esc's character, which clears a line as Esc does, without
      // ending the program where the form reads a key (the block list's
      // file would stay open).
      key_buffer_push(0x1A1B);
    else if (code != 0)  // no keyboard hands over 0000h, the buffer's "no key"
      key_buffer_push(code);
    return;
  }
  // Out of keys: Enter, then a right click, until the entry gives up.
  if (++extra_polls > 100000) std::abort();  // an entry that never ends
  if (extra_polls % 2)
    key_buffer_push(KEY_ENTER);
  else
    cursor_state.button = 2;
}
void feed_pause(int) {}
void feed_bell() {}
void feed_pointer_set(int, int) {}
void feed_close() {}
const PlatformBackend feed_backend = {feed_poll, feed_pause, feed_bell, feed_pointer_set,
                                      feed_close};

void ended(int) { throw ProgramEnded{}; }

bool ended_within(const char* text, size_t room, size_t longest) {
  const void* end = std::memchr(text, '\0', room);
  return end != nullptr && std::strlen(text) <= longest;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform = &feed_backend;
  set_exit_handler(ended);
  set_graphics_mode();
  // The block names are looked up in the blk.dat of the scratch folder.
  const fuzz::InFolder in_scratch(fuzz::scratch());
  FILE* f = std::fopen("blk.dat", "w");
  if (f == nullptr) std::abort();
  std::fputs("ARROW1 DOT OPEN30\nTICK closed\n", f);
  std::fclose(f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t choice = data[0] % 5;
  const uint8_t parameter = data[1];
  keys = data + 2;
  key_count = size - 2;
  next_key = 0;
  extra_polls = 0;
  key_buffer_clear();
  cursor_state = {};
  clear_dim_var_set();
  dim_var_set.ints[SLOT_SYS_UNITS] = static_cast<int16_t>(1 + parameter % 6);  // 6: no notation
  dim_var_set.ints[SLOT_UNIT_PREC] = static_cast<int16_t>(parameter / 6 % 9);
  dim_var_set.ints[SLOT_ZIN] = static_cast<int16_t>(parameter / 54);
  print_at("*SELECT*", 3, 0, 2, 23);

  try {
    switch (choice) {
      case 0: {
        const int width = parameter % 40 - 2;  // below 1 and above 32 too
        const char* text = edit_field(width, 20, 8);
        const int room = width < 1 ? 1 : width > 32 ? 32 : width;
        if (!ended_within(text, 40, static_cast<size_t>(room))) std::abort();
        break;
      }
      case 1: {
        const int old_value = parameter % 3 == 0 ? 32767 : parameter % 16;
        const int range_code = parameter;
        const int value = enter_integer(old_value, 52, 13, 1 + parameter % 6, range_code);
        const int maximum = range_code & 0x0F, minimum = (range_code & 0xF0) >> 4;
        if (value != old_value && (value < minimum || value > maximum)) std::abort();
        break;
      }
      case 2: {
        const double old_value = parameter % 2 ? 0.18 : -1e300;
        const double value = enter_distance(old_value, 20, 8, 1 + parameter % 19);
        if (!std::isfinite(value)) std::abort();
        break;
      }
      case 3:
      case 4: {
        // POST or APOST on rows 18 and 19, a block name on rows 21 to 23.
        const int row = choice == 3 ? 18 + parameter % 2 : 21 + parameter % 3;
        char* text = dim_var_set.texts[choice == 3 ? SLOT_POST : SLOT_BLK];
        std::snprintf(text, sizeof dim_var_set.texts[0], "%s", parameter % 2 ? "." : "OLD");
        const fuzz::InFolder in_scratch(fuzz::scratch());
        enter_name(text, 47, row);
        if (!ended_within(text, sizeof dim_var_set.texts[0], row > 20 ? 31 : 15)) std::abort();
        break;
      }
    }
  } catch (const ProgramEnded&) {
    // Esc where the form reads a key: the program would end here.
  }
  return 0;
}
