// dimtool format, dimtool parse and the batch cases fd and pd: distances to
// dimension text and typed distances to numbers, with the editor's own code.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands.h"
#include "core/dimvars.h"
#include "linear/format.h"
#include "linear/parse.h"

namespace {

bool read_setting(const char* text, int& value) {
  return read_whole(text, INT16_MIN, INT16_MAX, value);
}

constexpr int narrowest = 1;
constexpr int widest = 34;

void set_linear_settings(int units, int precision, int zin) {
  dim_var_set.ints[SLOT_SYS_UNITS] = static_cast<int16_t>(units);
  dim_var_set.ints[SLOT_UNIT_PREC] = static_cast<int16_t>(precision);
  dim_var_set.ints[SLOT_ZIN] = static_cast<int16_t>(zin);
}

bool is_format_option(const char* word) {
  return !std::strcmp(word, "--units") || !std::strcmp(word, "--prec") ||
         !std::strcmp(word, "--zin") || !std::strcmp(word, "--width");
}

}  // namespace

int dimtool_format(int argc, char** argv) {
  bool have_units = false, have_prec = false, have_zin = false;
  int units = 0, precision = 0, zin = 0, width = 19;
  int value_count = 0;
  // Options and values may come in any order; everything is checked before
  // anything is printed.
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!is_format_option(word)) {
      double value;
      if (!read_number(word, value)) {
        const std::string message = std::string("bad VALUE '") + word + "'";
        return dimtool_usage_error(message.c_str());
      }
      ++value_count;
      continue;
    }
    if (k + 1 >= argc) return dimtool_usage_error((std::string(word) + " needs a number").c_str());
    const char* number = argv[++k];
    bool ok;
    if (!std::strcmp(word, "--units")) {
      ok = read_setting(number, units);
      have_units = true;
    } else if (!std::strcmp(word, "--prec")) {
      ok = read_setting(number, precision);
      have_prec = true;
    } else if (!std::strcmp(word, "--zin")) {
      ok = read_setting(number, zin);
      have_zin = true;
    } else {
      ok = read_whole(number, narrowest, widest, width);
    }
    if (!ok) {
      const std::string message = std::string("bad number '") + number + "' for " + word +
                                  (!std::strcmp(word, "--width") ? " (1 to 34)" : "");
      return dimtool_usage_error(message.c_str());
    }
  }
  if (!have_units || !have_prec || !have_zin)
    return dimtool_usage_error("format needs --units, --prec and --zin");
  if (value_count == 0) return dimtool_usage_error("format needs at least one VALUE");
  set_linear_settings(units, precision, zin);
  for (int k = 0; k < argc; ++k) {
    if (is_format_option(argv[k])) {
      ++k;
      continue;
    }
    double value = 0.0;
    read_number(argv[k], value);
    const char* text = format_distance(value, width);  // nullptr: no notation, an empty line
    std::printf("%s\n", trimmed(text != nullptr ? text : "").c_str());
  }
  return 0;
}

int dimtool_parse(int argc, char** argv) {
  bool have_units = false;
  int units = 0;
  const char* text = nullptr;
  int text_count = 0;
  for (int k = 0; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--units")) {
      if (k + 1 >= argc || !read_setting(argv[k + 1], units))
        return dimtool_usage_error("--units needs a whole number");
      have_units = true;
      ++k;
    } else {
      text = argv[k];
      ++text_count;
    }
  }
  if (!have_units) return dimtool_usage_error("parse needs --units");
  if (text_count != 1) return dimtool_usage_error("parse takes exactly one TEXT");
  set_linear_settings(units, 0, 0);
  const double previous = 0.0;
  // The text comes in UTF-8; the reader takes code page 437.
  const DistanceReading reading = parse_distance(from_utf8(text).c_str(), &previous);
  if (reading.refusal == DistanceRefusal::syntax) {
    std::fputs("*SYNTAX*\n", stderr);
    return 1;
  }
  if (reading.refusal != DistanceRefusal::none) {
    std::fputs("*RANGE*\n", stderr);
    return 1;
  }
  std::printf("%s\n", number_text(reading.value).c_str());
  return 0;
}

bool batch_linear_case(const std::string& line, std::string& answer) {
  if (line.compare(0, 3, "fd\t") == 0) {
    std::string fields[6];
    if (!split_fields(line, 6, fields) || fields[5].find('\t') != std::string::npos) {
      answer = "fd needs UNITS, PREC, ZIN, WIDTH and VALUE";
      return false;
    }
    int units, precision, zin, width;
    double value;
    if (!read_setting(fields[1].c_str(), units) || !read_setting(fields[2].c_str(), precision) ||
        !read_setting(fields[3].c_str(), zin)) {
      answer = "fd: UNITS, PREC and ZIN must be whole numbers from -32768 to 32767";
      return false;
    }
    if (!read_whole(fields[4].c_str(), narrowest, widest, width)) {
      answer = "fd: WIDTH must be a whole number from 1 to 34";
      return false;
    }
    if (!read_number(fields[5].c_str(), value)) {
      answer = "fd: VALUE '" + fields[5] + "' is not a number";
      return false;
    }
    set_linear_settings(units, precision, zin);
    const char* text = format_distance(value, width);
    answer = text != nullptr ? text : "";
    return true;
  }
  if (line.compare(0, 3, "pd\t") == 0) {
    std::string fields[3];
    int units;
    if (!split_fields(line, 3, fields)) {
      answer = "pd needs UNITS and TEXT";
      return false;
    }
    if (!read_setting(fields[1].c_str(), units)) {
      answer = "pd: UNITS must be a whole number from -32768 to 32767";
      return false;
    }
    if (fields[2].find('\0') != std::string::npos) {
      answer = "pd: TEXT holds a NUL character";
      return false;
    }
    set_linear_settings(units, 0, 0);
    const double previous = 0.0;
    const DistanceReading reading = parse_distance(from_utf8(fields[2]).c_str(), &previous);
    if (reading.refusal == DistanceRefusal::none)
      answer = "ok\t" + number_text(reading.value);
    else
      answer = reading.refusal == DistanceRefusal::syntax ? "SYNTAX" : "RANGE";
    return true;
  }
  answer = "unknown case '" + line.substr(0, line.find('\t')) + "'";
  return false;
}
