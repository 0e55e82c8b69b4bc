// The base angle as display text and as exact text, and the
// degrees/minutes/seconds text of an angle.
#include "angular/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dimvars.h"

double angle_work_degrees;

const BearingQuadrant bearing_quadrants[4] = {
    {"N", "E", -1, 90},   // 0 up to 90: 90 - a
    {"N", "W", 1, -90},   // 90 up to 180: a - 90
    {"S", "W", -1, 270},  // 180 up to 270: 270 - a
    {"S", "E", 1, -270},  // 270 up to 360: a - 270
};

const DmsLayout dms_precision[9] = {
    {0.5, 1, 0},                     // 0: degrees (half a degree)
    {0.008333333333333333, 2, 0},    // 1: and minutes (half a minute)
    {0.008333333333333333, 2, 0},    // 2
    {2.777777777777778e-05, 3, 0},   // 3: and whole seconds (a tenth of a second)
    {2.777777777777778e-05, 3, 0},   // 4
    {2.777777777777778e-06, 3, 1},   // 5: seconds to 0.1
    {2.7777777777777776e-07, 3, 2},  // 6: seconds to 0.01
    {2.777777777777778e-08, 3, 3},   // 7: seconds to 0.001
    {2.777777777777778e-08, 3, 3},   // 8
};

namespace {

// Result areas.
constexpr int TEXT_AREA = ANGLE_TEXT_AREA;
char exact_text[TEXT_AREA];
char display_text[17] = "                ";
char dms_text[TEXT_AREA];
char display_work[TEXT_AREA];

// A value that is not finite (from a file) is written by its name; "nan"
// never carries a sign.
const char* non_finite_name(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

int16_t angle_system() { return dim_var_set.ints[SLOT_SYS_ANGLE]; }
int16_t angle_precision() { return dim_var_set.ints[SLOT_ANGL_PREC]; }
double base_angle() { return dim_var_set.reals[SLOT_BASEANGLE]; }

bool is_angle_system(int system) { return system >= 1 && system <= 5; }

// The quadrant number of a direction in degrees: its whole part, truncated
// toward zero, divided by 90 and truncated again. Worked in doubles, so that
// no direction, however large, overflows an integer.
double quadrant_number(double degrees) { return std::trunc(std::trunc(degrees) / 90); }

bool is_quadrant(double q) { return q == 0 || q == 1 || q == 2 || q == 3; }

// A direction whose quadrant number has no row (-90 degrees or less, a full
// turn or more) is taken as the same direction within one turn from 0 up.
double direction_in_one_turn(double degrees) {
  degrees = angle_remainder(degrees, 360);
  if (degrees < 0) degrees += 360;
  if (degrees >= 360) degrees = 0;
  return degrees;
}

// The layout row of the current precision: below 0 as 0, above 8 as 8.
const DmsLayout& dms_layout() {
  int precision = angle_precision();
  if (precision < 0) precision = 0;
  if (precision > 8) precision = 8;
  return dms_precision[precision];
}

// Decimals of the decimal degrees, grads and radians texts: ANGL PREC, and
// none for a negative precision.
int unit_decimals() { return angle_precision() < 0 ? 0 : angle_precision(); }

// The exact text of a number in the unit of the system: 15 decimals.
void write_exact_unit(double value) {
  if (!std::isfinite(value))
    std::snprintf(exact_text, sizeof exact_text, "%s", non_finite_name(value));
  else
    std::snprintf(exact_text, sizeof exact_text, "%-.15lf", value);
}

// Splits a magnitude in degrees into whole degrees, whole minutes and seconds,
// without rounding.
void split_dms(double a, double* d, double* m, double* s) {
  *d = std::floor(a);
  *m = std::floor((a - *d) * 60);
  *s = ((a - *d) * 60 - *m) * 60;
}

void write_exact_dms() {
  double a = base_angle() * deg_per_rad;
  if (!std::isfinite(a)) {
    std::snprintf(exact_text, sizeof exact_text, "%s", non_finite_name(a));
    return;
  }
  const char* sign = "";
  if (a < 0) {
    sign = "-";
    a = -a;
  }
  double d, m, s;
  split_dms(a, &d, &m, &s);
  std::snprintf(exact_text, sizeof exact_text, "%s%.0lfd%.0lf'%.10lf\"", sign, d, m, s);
}

void write_exact_bearing() {
  const double b = base_angle();
  if (b == 0) {
    std::strcpy(exact_text, "E");
    return;
  }
  if (b == half_pi) {
    std::strcpy(exact_text, "N");
    return;
  }
  if (b == pi) {
    std::strcpy(exact_text, "W");
    return;
  }
  if (b == three_half_pi) {
    std::strcpy(exact_text, "S");
    return;
  }
  double a = b * deg_per_rad;
  if (!std::isfinite(a)) {
    std::snprintf(exact_text, sizeof exact_text, "%s", non_finite_name(a));
    return;
  }
  double q = quadrant_number(a);  // while a still has its sign
  const char* sign = "";
  if (!is_quadrant(q)) {
    a = direction_in_one_turn(a);
    q = quadrant_number(a);
  } else if (a < 0) {
    sign = "-";
    a = -a;
  }
  const BearingQuadrant& quadrant = bearing_quadrants[static_cast<int>(q)];
  a = quadrant.within_sign * a + quadrant.within_offset;
  double d, m, s;
  split_dms(a, &d, &m, &s);
  std::snprintf(exact_text, sizeof exact_text, "%s%s%.0lfd%.0lf'%lf\"%s", sign,
                quadrant.first_letter, d, m, s, quadrant.second_letter);
}

// The bearing display of angle_work_degrees, which becomes the angle within
// its quadrant.
void write_display_bearing() {
  double a = angle_work_degrees;
  if (!std::isfinite(a)) {
    std::snprintf(display_work, sizeof display_work, "%s", non_finite_name(a));
    return;
  }
  double q = quadrant_number(a);
  if (!is_quadrant(q)) {
    a = direction_in_one_turn(a);
    q = quadrant_number(a);
  }
  const BearingQuadrant& quadrant = bearing_quadrants[static_cast<int>(q)];
  angle_work_degrees = quadrant.within_sign * a + quadrant.within_offset;
  std::snprintf(display_work, sizeof display_work, "%s%s%s", quadrant.first_letter,
                format_dms(angle_work_degrees), quadrant.second_letter);
}

// Decimal degrees, grads and radians: the entered value at ANGL PREC
// decimals, followed by the system's letter.
void write_display_unit(double value, const char* letter) {
  if (!std::isfinite(value))
    std::snprintf(display_work, sizeof display_work, "%s", non_finite_name(value));
  else
    std::snprintf(display_work, sizeof display_work, "%-.*lf%s", unit_decimals(), value, letter);
}

}  // namespace

const char* angle_exact_text() {
  switch (angle_system()) {
    case 1:
      write_exact_unit(base_angle() * deg_per_rad);
      break;
    case 2:
      write_exact_dms();
      break;
    case 3:
      write_exact_unit(base_angle() * (200 / pi));
      break;
    case 4:
      write_exact_unit(base_angle());
      break;
    case 5:
      write_exact_bearing();
      break;
    default:  // no notation: the previous text again
      break;
  }
  return exact_text;
}

const char* format_dms(double degrees) {
  if (!std::isfinite(degrees)) {
    std::snprintf(dms_text, sizeof dms_text, "%s", non_finite_name(degrees));
    return dms_text;
  }
  const DmsLayout& layout = dms_layout();
  const double sign = degrees < 0 ? -1 : 1;
  const double x = std::fabs(degrees) + layout.addend;
  const double whole = std::floor(x);
  double d = sign * whole;  // a negative angle of 0 degrees prints as "-0"
  const double f = x - whole;
  double m = std::floor(f * 60);
  double s = (f * 60 - m) * 60;
  if (layout.parts == 1) {
    std::snprintf(dms_text, sizeof dms_text, "%.0lf\xF8", d);
  } else if (layout.parts == 2) {
    std::snprintf(dms_text, sizeof dms_text, "%.0lf\xF8%.0lf'", d, m);
  } else {
    // Seconds that round to 60 at their decimals carry into the minutes, and
    // 60 minutes into the degrees.
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.*lf", layout.second_decimals, s);
    if (std::strtod(seconds, nullptr) >= 60) {
      s = 0;
      m = m + 1;
      if (m >= 60) {
        m = 0;
        d = sign * (whole + 1);
      }
      std::snprintf(seconds, sizeof seconds, "%.*lf", layout.second_decimals, s);
    }
    std::snprintf(dms_text, sizeof dms_text, "%.0lf\xF8%.0lf'%s\"", d, m, seconds);
  }
  return dms_text;
}

const char* angle_display_text(double entered) {
  switch (angle_system()) {
    case 1:
      write_display_unit(entered, "");
      break;
    case 2:
      std::snprintf(display_work, sizeof display_work, "%s", format_dms(angle_work_degrees));
      break;
    case 3:
      write_display_unit(entered, "g");
      break;
    case 4:
      write_display_unit(entered, "r");
      break;
    case 5: {
      const double b = base_angle();
      if (b == 0) return std::strcpy(display_text, "E               ");
      if (b == half_pi) return std::strcpy(display_text, "N               ");
      if (b == pi) return std::strcpy(display_text, "W               ");
      if (b == three_half_pi) return std::strcpy(display_text, "S               ");
      write_display_bearing();
      break;
    }
    default:  // no notation: the previous display text again
      return display_text;
  }
  std::snprintf(display_text, sizeof display_text, "%-16.16s", display_work);
  return display_text;
}

double angle_unit_value() {
  switch (angle_system()) {
    case 3:
      return base_angle() * (200 / pi);
    case 4:
      return base_angle();
    default:
      return base_angle() * deg_per_rad;
  }
}

bool angle_shown_by_name() {
  return is_angle_system(angle_system()) && !std::isfinite(angle_unit_value());
}

void clear_angle_state() {
  angle_work_degrees = 0;
  exact_text[0] = '\0';
  std::strcpy(display_text, "                ");
}

double angle_remainder(double x, double y) {
  double r = std::fmod(x, y);
  if (r == 0) r = 0.0;  // never -0
  return r;
}
