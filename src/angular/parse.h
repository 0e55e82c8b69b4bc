// Typed angles back to BASEANGLE. The readers may change the text they are
// given (callers pass a writable copy and do not use it again). A text that
// cannot be read is refused and keeps the old angle; the readers only read,
// and the caller shows the refusal.
#pragma once

// What one angle entry gave.
struct AngleReading {
  const char* display;  // the display text, 16 characters
  bool refused;         // the entry was refused (one entry is refused once at most)
};

// Reads an angle in the notation of the current system (or decimal degrees
// after "<<") and stores it in BASEANGLE in the system's range.
AngleReading parse_angle(char* text);

// The number that the whole text reads as. A text that is empty, has
// characters left after its number or reads as no finite number is refused,
// and the number of the exact text of BASEANGLE is returned instead.
double read_angle_number(char* text);

// Reads degrees, minutes and seconds. On success stores BASEANGLE and
// angle_work_degrees and sets dms_accepted; on refusal leaves BASEANGLE,
// sets angle_work_degrees to it in degrees and clears dms_accepted.
void parse_dms(char* text);
extern bool dms_accepted;

// Reads a surveyor's bearing and stores BASEANGLE; a refused bearing keeps
// the old angle. Ends with angle_work_degrees = BASEANGLE in degrees.
void parse_bearing(char* text);
