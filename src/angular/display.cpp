// The display of BASEANGLE is made by entry: format_angle writes the angle in
// the input notation of the current system and reads that text back through
// parse_angle, which stores the angle in the system's range and builds the
// display text from what it read.
#include "angular/display.h"

#include <cstdio>

#include "angular/format.h"
#include "angular/parse.h"
#include "core/dimvars.h"

namespace {
// The exact text, where the reader may write.
char format_work[ANGLE_TEXT_AREA];
}  // namespace

const char* format_angle(bool* refused) {
  if (refused != nullptr) *refused = false;
  const char* exact = angle_exact_text();
  // A value that is not finite in the unit of the system (from a file, or
  // too large to be written in degrees or grads) is shown by its name and
  // stays as it is.
  if (angle_shown_by_name()) {
    angle_work_degrees = dim_var_set.reals[SLOT_BASEANGLE] * deg_per_rad;
    return angle_display_text(angle_unit_value());
  }
  std::snprintf(format_work, sizeof format_work, "%s", exact);
  const AngleReading reading = parse_angle(format_work);
  if (refused != nullptr) *refused = reading.refused;
  return reading.display;
}
