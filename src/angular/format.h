// The base angle as text: the display text of the form (16 characters), the
// exact text that entry reads back to the same angle, and the
// degrees/minutes/seconds text shared by the degrees/minutes/seconds and
// bearing systems. Each operation returns its text in a result area of its
// own that its next call overwrites.
#pragma once

// The angle last read by the degrees/minutes/seconds and bearing readers, in
// degrees. The display of those two systems reads it; the bearing display
// replaces it by the angle within the quadrant.
extern double angle_work_degrees;

// One quadrant of a bearing. Directions a are in degrees counter-clockwise
// from east; the angle within the quadrant is within_sign * a + within_offset
// (90 - a, a - 90, 270 - a, a - 270).
struct BearingQuadrant {
  const char* first_letter;
  const char* second_letter;
  double within_sign;
  double within_offset;
};
extern const BearingQuadrant bearing_quadrants[4];

// One degrees/minutes/seconds layout, chosen by ANGL PREC: the addend that
// rounds the magnitude before it is split, how many parts are shown (1
// degrees, 2 and minutes, 3 and seconds) and the decimals of the seconds.
struct DmsLayout {
  double addend;
  int parts;
  int second_decimals;
};
extern const DmsLayout dms_precision[9];

// The room of the long texts (exact and degrees/minutes/seconds texts). A
// text of many turns is long: the integer part of the largest double has 309
// digits, so 512 characters hold every one of them.
constexpr int ANGLE_TEXT_AREA = 512;

// BASEANGLE in the input notation of the current system at full precision,
// shorter than ANGLE_TEXT_AREA.
const char* angle_exact_text();

// The display text (16 characters) of the value just entered: the degrees,
// grads or radians read in those systems; the degrees/minutes/seconds and
// bearing systems show angle_work_degrees instead.
const char* angle_display_text(double entered);

// An angle in degrees as degrees/minutes/seconds at the current ANGL PREC.
const char* format_dms(double degrees);

// BASEANGLE in the unit of the current system's number: degrees (systems 1,
// 2 and 5), grads or radians.
double angle_unit_value();

// True when that value is not finite (a value from a file, or one too large
// to be written in degrees or grads): such an angle is shown by its name
// ("nan", "inf", "-inf") and left as it is.
bool angle_shown_by_name();

// The remainder of x divided by y with the sign of x, and +0 when it is zero.
double angle_remainder(double x, double y);

// Puts the texts remembered from the previous calls and angle_work_degrees
// back to their state before the first call.
void clear_angle_state();
