#include "core/field_rules.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "core/dimvars.h"

namespace {

// The lengths of the Size/Distance box, by slot: ASZ to TM.
constexpr int size_count = 12;
constexpr RealRange size_ranges[size_count] = {
    RealRange::at_least_zero,  // ASZ
    RealRange::at_least_zero,  // TSZ
    RealRange::above_zero,     // TXT
    RealRange::any_sign,       // CEN
    RealRange::at_least_zero,  // EXO
    RealRange::at_least_zero,  // EXE
    RealRange::at_least_zero,  // DLE
    RealRange::at_least_zero,  // DLI
    RealRange::at_least_zero,  // RND
    RealRange::any_sign,       // TVP
    RealRange::any_sign,       // TP
    RealRange::any_sign,       // TM
};

bool in_range(RealRange range, double value) {
  switch (range) {
    case RealRange::at_least_zero:
      return !(value < 0.0);
    case RealRange::above_zero:
      return value > 0.0;
    case RealRange::any_sign:
      break;
  }
  return true;
}

// An entry whose text could not be read gives the old value back; a value
// read from a file may be NaN, which is then the same value too.
bool unchanged(double value, double old) {
  return value == old || (std::isnan(value) && std::isnan(old));
}

// The highest precision of the notations.
constexpr int16_t precision_max = 8;

void cut_at_last_line_feed(char* text) {
  char* line_feed = std::strrchr(text, '\n');
  if (line_feed) *line_feed = '\0';
}

}  // namespace

int toggle_switch(int slot) {
  int16_t* ints = dim_var_set.ints;
  ints[slot] = ints[slot] != 0 ? 0 : 1;
  if (ints[slot] == 0) return -1;
  if (slot == SLOT_TOL && ints[SLOT_LIM] != 0) {
    ints[SLOT_LIM] = 0;
    return SLOT_LIM;
  }
  if (slot == SLOT_LIM && ints[SLOT_TOL] != 0) {
    ints[SLOT_TOL] = 0;
    return SLOT_TOL;
  }
  return -1;
}

RealRange real_range(int slot) {
  if (slot >= 0 && slot < size_count) return size_ranges[slot];
  switch (slot) {
    case SLOT_SCALE:
    case SLOT_LFAC:
    case SLOT_ALTF:
      return RealRange::above_zero;
    case SLOT_STYLE_HT:
      return RealRange::at_least_zero;
  }
  return RealRange::any_sign;
}

bool real_entry_kept(int slot, double old, double entered) {
  if (slot >= 0 && slot < size_count && unchanged(entered, old)) return true;
  return in_range(real_range(slot), entered);
}

void fit_values_to_the_form() {
  for (char* text : dim_var_set.texts) cut_at_last_line_feed(text);
  for (int slot : {SLOT_UNIT_PREC, SLOT_ANGL_PREC, SLOT_ALTD_PREC})
    if (dim_var_set.ints[slot] > precision_max) dim_var_set.ints[slot] = precision_max;
}
