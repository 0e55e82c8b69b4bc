// Typed distances back to numbers, in the notations of SYS UNITS. The reader
// only reads: it reports a refusal to its caller, which shows it.
#pragma once

// Why a typed distance was not taken.
enum class DistanceRefusal {
  none,    // the text was read
  syntax,  // the text is no distance in the current notation
  range,   // the number is out of range (or not finite)
};

struct DistanceReading {
  double value;  // the distance read, or the previous value when refused
  DistanceRefusal refusal;
};

// Reads a typed distance. A plain number is read in every unit system; feet
// and inches (SYS UNITS 3 and 4) and fractions (4 and 5) only where they are
// shown. A refused text gives *previous (0 when previous is nullptr). The
// text is not changed.
DistanceReading parse_distance(const char* text, const double* previous);
