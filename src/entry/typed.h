// What the entries take of a typed text, without the screen: the integer
// entry's ranges and its reading, the distance entry's reading, the
// characters the line editor types, and the text entry's rules for suffixes
// and block names. The entries (entry.h) and the text panels show what these
// procedures decide; dimtool reports it.
//
// Usage:
//   integer_range(slot)               the range code of an integer's entry
//   read_typed_integer(text, range, &value)   false: " *RANGE*"
//   read_typed_distance(text, &old)   parse_distance, with -0 stored as 0
//   check_typed_name(text, mode)      what the text entry makes of a text
#pragma once

#include "core/dimvars.h"
#include "linear/parse.h"

// The values an integer entry takes, from minimum to maximum (0 to 15
// each), packed into one range code: the largest value in the low four
// bits, the smallest in bits 4 to 7.
constexpr int range(int minimum, int maximum) { return minimum << 4 | maximum; }
constexpr int range_minimum(int range_code) { return (range_code & 0xF0) >> 4; }
constexpr int range_maximum(int range_code) { return range_code & 0x0F; }

// The range of the entry of the integer in slot of ints: SYS UNITS and SYS
// ANGLE 1 to 5, UNIT PREC, ALTD PREC and ANGL PREC 0 to 8, ZIN 0 to 15; -1
// for an integer that is toggled, not typed (a switch, CLOCKWISE).
constexpr int integer_range(int slot) {
  switch (slot) {
    case SLOT_SYS_UNITS:
    case SLOT_SYS_ANGLE:
      return range(1, 5);
    case SLOT_UNIT_PREC:
    case SLOT_ALTD_PREC:
    case SLOT_ANGL_PREC:
      return range(0, 8);
    case SLOT_ZIN:
      return range(0, 15);
  }
  return -1;
}

// The line editor types the characters from the blank up to the one before
// first_ignored_character; it ignores those from there up, and answers the
// control characters it does not act on with "*SYNTAX*".
constexpr int first_ignored_character = 130;
constexpr bool typed_character(unsigned char c) { return c >= ' ' && c < first_ignored_character; }

// The integer that a typed text gives: true and *value when the text is all
// digits and its value within range_code; false for an empty text, any other
// character (a sign or a blank among them) or a value outside the range,
// which the integer entry answers with " *RANGE*".
bool read_typed_integer(const char* text, int range_code, int* value);

// The distance that a typed text gives (parse_distance), with a value that
// reads as zero stored as zero: «-0» is no negative number. A refused text
// gives *previous (0 when previous is nullptr).
DistanceReading read_typed_distance(const char* text, const double* previous);

// The two modes of the text entry: the suffixes POST and APOST take any
// text as typed, the arrow block names only names that blk.dat holds.
enum class NameMode { text, block_name };

// What the text entry makes of a typed text.
enum class NameVerdict {
  taken,              // stored (a block name in upper case, upper_case_name)
  refused_character,  // a block name with a character it may not hold: "*SYNTAX*"
  to_look_up,         // a block name, taken when blk.dat holds it, else " *ERROR*"
  empty,              // nothing typed: the old text comes back, with " *ERROR*"
};

// "." and "dot" in any case are taken at once in both modes, without any
// further test.
NameVerdict check_typed_name(const char* text, NameMode mode);

// The first character of text that a block name may not hold, or nullptr.
// The closing bracket is allowed.
const char* refused_name_character(const char* text);

// The letters a to z of text in upper case, as a block name is stored.
void upper_case_name(char* text);
