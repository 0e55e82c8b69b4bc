// libFuzzer target for the linear units: the distance reader on any text in
// any unit system, and every notation on any double with any settings and
// widths 0 to 40. Each answer is checked for its shape: a formatter gives
// exactly width characters, the reader gives a finite value or a refusal
// with the previous value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/text.h"
#include "core/dimvars.h"
#include "linear/format.h"
#include "linear/parse.h"

namespace {

int16_t take_int16(const uint8_t* data) {
  uint16_t u;
  std::memcpy(&u, data, sizeof u);
  return static_cast<int16_t>(u);
}

void check_text(const char* text, int width) {
  if (text == nullptr || std::strlen(text) != static_cast<size_t>(width)) std::abort();
}

void fuzz_format(const uint8_t* data, size_t size) {
  // units, precision, ZIN (16 bits each), width, value (8 bytes)
  if (size < 15) return;
  dim_var_set.ints[SLOT_SYS_UNITS] = take_int16(data);
  dim_var_set.ints[SLOT_UNIT_PREC] = take_int16(data + 2);
  dim_var_set.ints[SLOT_ZIN] = take_int16(data + 4);
  const int width = data[6] % 41;
  double value;
  std::memcpy(&value, data + 7, sizeof value);
  const int units = dim_var_set.ints[SLOT_SYS_UNITS];
  const char* text = format_distance(value, width);
  if ((units >= 1 && units <= 5) != (text != nullptr)) std::abort();
  if (text != nullptr) check_text(text, width);
  check_text(format_scientific(value, width), width);
  check_text(format_decimal(value, width), width);
  check_text(format_engineering(value, width), width);
  check_text(format_architectural(value, width), width);
  check_text(format_fractional(value, width), width);
  // What is left of the input, as a text to pad.
  char rest[64] = {};
  std::memcpy(rest, data + 15, size - 15 < sizeof rest - 1 ? size - 15 : sizeof rest - 1);
  check_text(pad_text(rest, width), width);
  double a, b;
  std::memcpy(&a, data + 7, sizeof a);
  b = static_cast<double>(data[6]);
  whole_gcd(std::fabs(a), b);
}

void fuzz_parse(const uint8_t* data, size_t size) {
  // units (16 bits), then the text
  if (size < 2) return;
  dim_var_set.ints[SLOT_SYS_UNITS] = take_int16(data);
  static char text[8192];
  const size_t length = size - 2 < sizeof text - 1 ? size - 2 : sizeof text - 1;
  std::memcpy(text, data + 2, length);
  text[length] = '\0';
  const double previous = 1234.5;
  const DistanceReading reading = parse_distance(text, &previous);
  if (reading.refusal == DistanceRefusal::none) {
    if (!std::isfinite(reading.value)) std::abort();
  } else if (reading.refusal == DistanceRefusal::syntax ||
             reading.refusal == DistanceRefusal::range) {
    if (reading.value != previous) std::abort();
  } else {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  clear_dim_var_set();
  if (data[0] & 1)
    fuzz_parse(data + 1, size - 1);
  else
    fuzz_format(data + 1, size - 1);
  return 0;
}
