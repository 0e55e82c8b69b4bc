// libFuzzer target for the angle texts and the angle readers: parse_angle on
// any text in any angle system and precision over any stored BASEANGLE
// (huge, negative, not finite), then format_angle, the exact text and
// format_dms. Any answer that breaks the rules of the texts aborts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "angular/display.h"
#include "angular/format.h"
#include "angular/parse.h"
#include "console/platform/backend.h"
#include "core/dimvars.h"

namespace {

// Bases that the exact axis tests and the quadrant bounds hinge on.
double special_base(uint8_t k) {
  const double values[] = {0.0,       -0.0,         half_pi, pi,     three_half_pi, two_pi,
                           -pi / 4,   -half_pi,     1e300,   -1e300, 1e308,         INFINITY,
                           -INFINITY, std::nan(""), 1e-300,  100.0};
  return values[k % (sizeof values / sizeof values[0])];
}

// Mostly the systems and precisions that have a notation, sometimes any
// 16-bit value.
int16_t setting(uint8_t selector, uint8_t low, uint8_t high, int count, int first) {
  if (selector < 240) return static_cast<int16_t>(first + selector % count);
  return static_cast<int16_t>(low | (high << 8));
}

// Reports the broken rule by its line, then aborts, which libFuzzer reports
// like a crash.
void check_at(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_angle: rule at line %d broken\n", line);
  std::abort();
}
#define check(condition) check_at((condition), __LINE__)

// A display text: exactly 16 characters, printable ASCII or the degree sign.
void check_display(const char* text) {
  check(std::strlen(text) == 16);
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    check((*p >= 0x20 && *p < 0x7F) || *p == 0xF8);
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 15) return 0;
  clear_dim_var_set();
  clear_angle_state();
  const int16_t system = setting(data[0], data[1], data[2], 7, 0);
  const int16_t precision = setting(data[3], data[4], data[5], 11, -1);
  double base;
  if (data[6] < 128) {
    base = special_base(data[7]);
  } else {
    std::memcpy(&base, data + 7, sizeof base);
  }
  dim_var_set.ints[SLOT_SYS_ANGLE] = system;
  dim_var_set.ints[SLOT_ANGL_PREC] = precision;
  dim_var_set.reals[SLOT_BASEANGLE] = base;

  // The typed text: the rest of the input, NUL-ended.
  static char text[4096];
  const size_t length = size - 15 < sizeof text - 1 ? size - 15 : sizeof text - 1;
  std::memcpy(text, data + 15, length);
  text[length] = '\0';

  const unsigned bells = bell_count;
  const AngleReading reading = parse_angle(text);
  check_display(reading.display);
  const double after = dim_var_set.reals[SLOT_BASEANGLE];
  check(dim_var_set.ints[SLOT_SYS_ANGLE] == system);
  const bool refused = reading.refused;
  // The reader shows nothing itself: a refusal is the caller's to show.
  check(bell_count == bells);
  // Typed text never stores a value that is not finite.
  if (!refused && system >= 1 && system <= 5) check(std::isfinite(after));
  // Systems 2 and 5 keep the angle of a refused text untouched (a refused
  // "<<" entry reads it back in decimal degrees instead).
  const bool degrees_entry = text[0] == '<' && text[1] == '<';
  if (refused && !degrees_entry && (system == 2 || system == 5)) check(same_bits(base, after));
  if (std::isfinite(base)) check(std::isfinite(after));
  // Entry leaves an angle within one turn, or the old one untouched.
  if (std::isfinite(after)) check(std::fabs(after) <= two_pi || same_bits(after, base));

  check(std::strlen(angle_exact_text()) < 480);
  const double shown = dim_var_set.reals[SLOT_BASEANGLE];
  check_display(format_angle());
  if (std::isfinite(shown)) check(std::isfinite(dim_var_set.reals[SLOT_BASEANGLE]));

  double degrees;
  std::memcpy(&degrees, data + 7, sizeof degrees);
  check(std::strlen(format_dms(degrees)) < 480);
  return 0;
}
