// Typed angles back to BASEANGLE, in the notation of the current angle
// system or, after "<<", in decimal degrees.
#include "angular/parse.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "angular/format.h"
#include "core/dimvars.h"

bool dms_accepted;

namespace {

// The exact text that a degrees entry reads again in the current system.
char entry_text[512];

// Set when a reader refuses a text; parse_angle clears it at the start of an
// entry and reports it at the end, so that one entry is refused once at most.
bool entry_refused;

int16_t& angle_system() { return dim_var_set.ints[SLOT_SYS_ANGLE]; }
double& base_angle() { return dim_var_set.reals[SLOT_BASEANGLE]; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_bearing_letter(char c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W'; }

void refuse_angle_text() { entry_refused = true; }

// The seconds of a degrees/minutes/seconds text that continue with a decimal
// point at p: after the point come zero or more digits and the double quote,
// which ends the text. The number is read from start. False when the text
// does not go on so.
bool read_point_seconds(char* start, char* p, double* seconds) {
  ++p;  // the decimal point
  while (is_digit(*p)) ++p;
  if (p[0] != '"' || p[1] != '\0') return false;
  *seconds = std::strtod(start, nullptr);
  return true;
}

// Seconds ended by a double quote at p, which must end the text.
bool read_quote_seconds(char* start, char* p, double* seconds) {
  if (p[1] != '\0') return false;
  *seconds = std::strtod(start, nullptr);
  return true;
}

// Reads degrees, minutes and seconds into t (degrees, with sign). False for a
// text that is not in the notation.
bool read_dms(char* text, double* t) {
  double degrees = 0, minutes = 0, seconds = 0, sign = 1;
  char* p = text;
  if (*p == '-') {
    sign = -1;
    ++p;
  }
  if (*p == '+') ++p;
  if (!is_digit(*p) && *p != '.') return false;

  // The first number: its mark tells what it counts.
  char* run = p;
  while (is_digit(*p)) ++p;
  bool minutes_follow = false;
  switch (*p) {
    case '\0':
      degrees = std::strtod(run, nullptr);
      break;
    case 'd':
    case 'D':
      degrees = std::strtod(run, nullptr);
      ++p;
      // After the degrees mark.
      if (*p == '\0') break;
      if (*p == '.') {
        if (!read_point_seconds(p, p, &seconds)) return false;
        break;
      }
      if (!is_digit(*p)) return false;
      run = p;
      while (is_digit(*p)) ++p;
      if (*p == '\0') break;  // digits without a mark are ignored
      if (*p == '\'') {
        minutes = std::strtod(run, nullptr);
        ++p;
        minutes_follow = true;
      } else if (*p == '"') {
        if (!read_quote_seconds(run, p, &seconds)) return false;
      } else if (*p == '.') {
        if (!read_point_seconds(run, p, &seconds)) return false;
      } else {
        return false;
      }
      break;
    case '\'':
      minutes = std::strtod(run, nullptr);
      ++p;
      minutes_follow = true;
      break;
    case '"':
      if (!read_quote_seconds(run, p, &seconds)) return false;
      break;
    case '.':
      if (!read_point_seconds(run, p, &seconds)) return false;
      break;
    default:
      return false;
  }

  if (minutes_follow) {
    // After the minutes mark: zero or more digits.
    run = p;
    while (is_digit(*p)) ++p;
    if (*p == '"') {
      if (!read_quote_seconds(run, p, &seconds)) return false;  // none read as 0
    } else if (*p == '.') {
      if (!read_point_seconds(run, p, &seconds)) return false;
    } else if (*p != '\0') {  // at the end the digits are ignored
      return false;
    }
  }

  *t = sign * (degrees + minutes / 60 + seconds / 3600);
  return std::isfinite(*t);
}

enum BearingOutcome { BEARING_READ, BEARING_REFUSED, BEARING_ANGLE_REFUSED };

// Reads a bearing (already in upper case) into BASEANGLE.
BearingOutcome read_bearing(char* text) {
  char* p = text;
  if (*p == '+') {
    ++p;
    if (!is_bearing_letter(*p)) return BEARING_REFUSED;
  } else if (*p == '-') {
    // A minus mirrors the bearing across the east-west line.
    ++p;
    if (!is_bearing_letter(*p)) return BEARING_REFUSED;
    if (*p == 'N')
      *p = 'S';
    else if (*p == 'S')
      *p = 'N';
  } else if (!is_bearing_letter(*p)) {
    return BEARING_REFUSED;
  }
  const char first = *p;
  if (p[1] == '\0') {
    // A single letter: the stored axis constants themselves.
    switch (first) {
      case 'E':
        base_angle() = 0;
        break;
      case 'N':
        base_angle() = half_pi;
        break;
      case 'W':
        base_angle() = pi;
        break;
      default:
        base_angle() = three_half_pi;
        break;
    }
    return BEARING_READ;
  }
  if (!is_digit(p[1]) && p[1] != '.') return BEARING_REFUSED;
  const size_t length = std::strlen(p);
  const char last = p[length - 1];
  if (last != 'E' && last != 'W') return BEARING_REFUSED;
  p[length - 1] = '\0';  // the angle part lies between the two letters

  parse_dms(p + 1);
  if (!dms_accepted) return BEARING_ANGLE_REFUSED;
  const double b = base_angle();
  if (b > half_pi) return BEARING_REFUSED;
  if (first == 'N' && last == 'E') {
    base_angle() = half_pi - b;
  } else if (first == 'N' && last == 'W') {
    base_angle() = b + half_pi;
  } else if (first == 'S' && last == 'E') {
    base_angle() = b + three_half_pi;
    // S 90 deg E comes out as a full turn, which is direction 0.
    if (base_angle() >= two_pi) base_angle() = 0;
  } else if (first == 'S' && last == 'W') {
    base_angle() = three_half_pi - b;
  } else {
    return BEARING_REFUSED;
  }
  return BEARING_READ;
}

}  // namespace

double read_angle_number(char* text) {
  char* end = text;
  double value = std::strtod(text, &end);
  if (text[0] == '\0' || end == text || *end != '\0' || !std::isfinite(value)) {
    refuse_angle_text();
    // The number of BASEANGLE's exact text in the system in force.
    value = std::strtod(angle_exact_text(), nullptr);
  }
  return value;
}

void parse_dms(char* text) {
  double t = 0;
  if (read_dms(text, &t)) {
    angle_work_degrees = angle_remainder(t, 360);
    base_angle() = angle_remainder(t * rad_per_deg, two_pi);
    dms_accepted = true;
  } else {
    refuse_angle_text();
    angle_work_degrees = base_angle() * deg_per_rad;
    dms_accepted = false;
  }
}

void parse_bearing(char* text) {
  const double remembered = base_angle();
  for (char* p = text; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  switch (read_bearing(text)) {
    case BEARING_READ:
      break;
    case BEARING_REFUSED:
      refuse_angle_text();
      base_angle() = remembered;
      break;
    case BEARING_ANGLE_REFUSED:  // the angle reader has refused it already
      base_angle() = remembered;
      break;
  }
  angle_work_degrees = base_angle() * deg_per_rad;
}

AngleReading parse_angle(char* text) {
  const int16_t remembered_system = angle_system();
  entry_refused = false;
  bool degrees_entry = false;
  if (text[0] == '<' && text[1] == '<') {
    text += 2;
    angle_system() = 1;
    degrees_entry = true;
  }
  double v = 0;  // the entered degrees, grads or radians
  bool read_again = true;
  while (read_again) {
    read_again = false;
    switch (angle_system()) {
      case 1:
        v = read_angle_number(text);
        // Only the exact text of a value from a file reads as no finite
        // number; that value is kept as it is.
        if (std::isfinite(v)) {
          v = angle_remainder(v, 360);
          if (v < 0) v = v + 360;
          base_angle() = v * rad_per_deg;
        }
        angle_system() = remembered_system;
        if (degrees_entry) {
          // The new angle is read again as the exact text of the current
          // system, as format_angle reads it.
          degrees_entry = false;
          if (angle_shown_by_name()) {
            angle_work_degrees = base_angle() * deg_per_rad;
            v = angle_unit_value();
          } else {
            std::snprintf(entry_text, sizeof entry_text, "%s", angle_exact_text());
            text = entry_text;
            read_again = true;
          }
        }
        break;
      case 2:
        parse_dms(text);
        break;
      case 3:
        v = read_angle_number(text);
        if (std::isfinite(v)) {
          v = angle_remainder(v, 400);
          if (v < 0) v = v + 400;
          base_angle() = v / 200 * pi;
        }
        break;
      case 4:
        v = read_angle_number(text);
        if (std::isfinite(v)) {
          v = angle_remainder(v, 2.0 * pi);
          if (v < 0) v = 2.0 * pi + v;
          base_angle() = v;
        }
        break;
      case 5:
        parse_bearing(text);
        break;
      default:  // no notation: nothing is read
        break;
    }
  }
  const bool refused = entry_refused;
  entry_refused = false;
  return {angle_display_text(v), refused};
}
