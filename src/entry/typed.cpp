/*
 * Judges typed texts and returns verdicts or values, leaving messages and drawing to the caller.
 * Integers are checked digit by digit against a packed range code, and distances go through
 * parse_distance. Names pass a fixed order of tests in check_typed_name, which changes nothing in
 * the text; upper-casing is a separate call.
 */
#include "entry/typed.h"

#include <cstring>

namespace {

// Characters a block name may not hold. The closing bracket is allowed.
constexpr const char refused_characters[] = "\" .?!@#$%^&*()_-+=\\|';:<>,`~{}[/";
static_assert(sizeof refused_characters - 1 == 32, "32 refused characters");

// The value of the digits is not followed beyond this: every range ends
// far below it, so a longer number is refused all the same.
constexpr long digits_followed_to = 99999;

char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_special_value(const char* text) {
  if (std::strcmp(text, ".") == 0) return true;
  // The && chain stops at the first mismatch, so a short text such as "D" is not read past its
  // NUL.
  return to_upper(text[0]) == 'D' && to_upper(text[1]) == 'O' && to_upper(text[2]) == 'T' &&
         text[3] == '\0';
}

}  // namespace

bool read_typed_integer(const char* text, int range_code, int* value) {
  if (text[0] == '\0') return false;
  long number = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    // Digits stop counting once the number passes 99999, so it cannot overflow: "12345678" stays
    // at 123456, still far above the largest maximum, 15.
    if (number <= digits_followed_to) number = number * 10 + (*p - '0');
  }
  if (number > range_maximum(range_code) || number < range_minimum(range_code)) return false;
  *value = static_cast<int>(number);
  return true;
}

DistanceReading read_typed_distance(const char* text, const double* previous) {
  DistanceReading reading = parse_distance(text, previous);
  // -0.0 compares equal to 0, so this assignment replaces it with positive zero.
  if (reading.refusal == DistanceRefusal::none && reading.value == 0) reading.value = 0.0;
  return reading;
}

NameVerdict check_typed_name(const char* text, NameMode mode) {
  // This test has to come first, because "." is itself among the refused characters.
  if (is_special_value(text)) return NameVerdict::taken;
  const bool block_name = mode == NameMode::block_name;
  if (block_name && refused_name_character(text) != nullptr) return NameVerdict::refused_character;
  if (block_name && text[0] != '\0') return NameVerdict::to_look_up;
  if (text[0] == '\0') return NameVerdict::empty;
  return NameVerdict::taken;
}

const char* refused_name_character(const char* text) {
  for (const char* p = text; *p; ++p)
    if (std::strchr(refused_characters, *p) != nullptr) return p;
  return nullptr;
}

void upper_case_name(char* text) {
  for (char* p = text; *p; ++p) *p = to_upper(*p);
}
