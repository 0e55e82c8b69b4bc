// dimtool format, dimtool parse and the batch cases fd and pd: distances to
// dimension text and typed distances to numbers, with the editor's own code.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "core/dimvars.h"
#include "linear/format.h"
#include "linear/parse.h"

namespace {

// Batch settings: any 16-bit number, as a file may hold.
bool read_setting(const char* text, int& value) {
  // The limits are those of the int16_t slots the settings go into, not of the codes: a batch line
  // can hand over units 9, which the command line's range of 1 to 5 refuses.
  return read_small_whole(text, INT16_MIN, INT16_MAX, value);
}

// These bounds hold for --width and for the WIDTH of an fd line; the fd message spells out 1 and
// 34 itself, so it has to change with them.
constexpr int narrowest = 1;
constexpr int widest = 34;

// The form's defaults and the ranges of the codes.
constexpr int default_units = 2;
// Defaults never pass through read_code_option, so each has to lie within the range that option
// accepts, here 0 to 8.
constexpr int default_precision = 4;
constexpr int default_zin = 0;
constexpr int default_width = 19;

// Formatting and parsing get no settings as arguments, so this has to run before format_distance
// or parse_distance. The values stay in the shared dim_var_set afterwards; every caller sets all
// three, so nothing carries over from one batch case to the next. The casts lose nothing because
// callers have limited the numbers to 16 bits.
void set_linear_settings(int units, int precision, int zin) {
  dim_var_set.ints[SLOT_SYS_UNITS] = static_cast<int16_t>(units);
  dim_var_set.ints[SLOT_UNIT_PREC] = static_cast<int16_t>(precision);
  dim_var_set.ints[SLOT_ZIN] = static_cast<int16_t>(zin);
}

// Each word listed here is followed by a number, and both passes of dimtool_format step over two
// words on that ground. A switch without a number would not fit in.
bool is_format_option(const char* word) {
  return !std::strcmp(word, "--units") || !std::strcmp(word, "--prec") ||
         !std::strcmp(word, "--zin") || !std::strcmp(word, "--width");
}

}  // namespace

int dimtool_format(int argc, char** argv) {
  int units = default_units, precision = default_precision, zin = default_zin;
  int width = default_width;
  int value_count = 0;
  bool options_ended = false;
  // Options and values may come in any order; everything is checked before
  // anything is printed.
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
      continue;
    }
    if (options_ended || !is_format_option(word)) {
      double value;
      if (!options_ended && is_long_option(word))
        return dimtool_usage_error("format", "unknown option '" + escaped(word) + "'");
      if (const int status = read_finite_number("format", "VALUE", word, value)) return status;
      ++value_count;
      continue;
    }
    if (k + 1 >= argc) return dimtool_usage_error("format", std::string(word) + " needs a number");
    // Stepping k here keeps the number from being counted as a VALUE: in "--units 2 7.5" the loop
    // goes on at 7.5.
    const char* number = argv[++k];
    int status;
    // The last branch stands for --width without testing it, so a word added to is_format_option
    // needs its own branch or it would set the width.
    if (!std::strcmp(word, "--units"))
      status = read_code_option("format", word, number, 1, 5, units);
    else if (!std::strcmp(word, "--prec"))
      status = read_code_option("format", word, number, 0, 8, precision);
    else if (!std::strcmp(word, "--zin"))
      status = read_code_option("format", word, number, 0, 15, zin);
    else
      status = read_code_option("format", word, number, narrowest, widest, width);
    if (status != 0) return status;
  }
  if (value_count == 0) return dimtool_usage_error("format", "expected at least one VALUE");
  // Settings take effect only after all words are read, so they apply to every VALUE and the last
  // of a repeated option wins: "1.5 --prec 2" formats 1.5 with precision 2.
  set_linear_settings(units, precision, zin);
  // The second pass meets the same "--" again. If the flag stayed true, that word and the options
  // before it would be formatted as values.
  options_ended = false;
  for (int k = 0; k < argc; ++k) {
    if (!options_ended && !std::strcmp(argv[k], "--")) {
      options_ended = true;
      continue;
    }
    if (!options_ended && is_format_option(argv[k])) {
      ++k;
      continue;
    }
    double value = 0.0;
    // The result can go unchecked because the first pass returned early unless this word was read
    // as a finite number.
    read_number(argv[k], value);
    const char* text = format_distance(value, width);
    // A null text still prints an empty line, so the output keeps one line for each VALUE.
    std::printf("%s\n", trimmed(text != nullptr ? text : "").c_str());
  }
  return 0;
}

int dimtool_parse(int argc, char** argv) {
  int units = default_units;
  const char* text = nullptr;
  int text_count = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && !std::strcmp(word, "--units")) {
      if (k + 1 >= argc) return dimtool_usage_error("parse", "--units needs a number");
      if (const int status = read_code_option("parse", word, argv[++k], 1, 5, units)) return status;
    } else if (!options_ended && is_long_option(word)) {
      return dimtool_usage_error("parse", "unknown option '" + escaped(word) + "'");
    } else {
      text = word;
      ++text_count;
    }
  }
  // Only the last text is kept while counting; this check refuses a second one and also keeps a
  // null text from reaching from_utf8.
  if (text_count != 1) return dimtool_usage_error("parse", "expected exactly one TEXT");
  set_linear_settings(units, 0, 0);
  const double previous = 0.0;
  // The text comes in UTF-8; the reader takes code page 437.
  const DistanceReading reading = parse_distance(from_utf8(text).c_str(), &previous);
  if (reading.refusal == DistanceRefusal::syntax) {
    std::fprintf(stderr, "*SYNTAX*\n%s\n", typed_distance_hint(units));
    return 1;
  }
  // Whatever is neither none nor syntax is reported as a range refusal, so a new kind of refusal
  // would show up here as *RANGE*.
  if (reading.refusal != DistanceRefusal::none) {
    std::fputs("*RANGE*\n", stderr);
    return 1;
  }
  std::printf("%s\n", number_text(reading.value).c_str());
  return 0;
}

// False means the line itself is unusable and message says why. A distance the reader refuses is a
// proper result: it is written to out and the case returns true. Results are appended, so what out
// already holds stays.
bool batch_linear_case(char* line, size_t length, std::string& out, std::string& message) {
  if (std::strncmp(line, "fd\t", 3) == 0) {
    BatchField fields[6];
    // Six fields are the case name and its five arguments; a tab inside the last one means the
    // line holds more than that.
    if (!split_batch_line(line, length, 6, fields) || fields[5].holds('\t')) {
      message = "fd needs UNITS, PREC, ZIN, WIDTH and VALUE";
      return false;
    }
    int units, precision, zin, width;
    double value;
    if (!read_setting(fields[1].text, units) || !read_setting(fields[2].text, precision) ||
        !read_setting(fields[3].text, zin)) {
      message = "fd: UNITS, PREC and ZIN must be whole numbers from -32768 to 32767";
      return false;
    }
    if (!read_small_whole(fields[4].text, narrowest, widest, width)) {
      message = "fd: WIDTH must be a whole number from 1 to 34";
      return false;
    }
    if (!read_number(fields[5].text, value)) {
      message = "fd: VALUE '" + escaped(fields[5].view()) + "' is not a number";
      return false;
    }
    set_linear_settings(units, precision, zin);
    const char* text = format_distance(value, width);
    // Exactly width characters are taken, padding included, where dimtool format trims: WIDTH 19
    // adds 19 characters. The text must therefore be at least that long. A null text adds nothing
    // and the case still succeeds.
    if (text != nullptr) out.append(text, static_cast<size_t>(width));
    return true;
  }
  if (std::strncmp(line, "pd\t", 3) == 0) {
    BatchField fields[3];
    int units;
    if (!split_batch_line(line, length, 3, fields)) {
      message = "pd needs UNITS and TEXT";
      return false;
    }
    if (!read_setting(fields[1].text, units)) {
      message = "pd: UNITS must be a whole number from -32768 to 32767";
      return false;
    }
    // The reader gets a C string, which would end at the NUL, so only the start of TEXT would be
    // read and the rest silently dropped.
    if (fields[2].holds('\0')) {
      message = "pd: TEXT holds a NUL character";
      return false;
    }
    set_linear_settings(units, 0, 0);
    const double previous = 0.0;
    const DistanceReading reading =
        parse_distance(from_utf8(std::string(fields[2].view())).c_str(), &previous);
    if (reading.refusal == DistanceRefusal::none) {
      out += "ok\t";
      append_number(out, reading.value);
    } else {
      out += reading.refusal == DistanceRefusal::syntax ? "SYNTAX" : "RANGE";
    }
    return true;
  }
  // The name runs up to the first tab or the end of the string, so line must be NUL-terminated. A
  // bare "fd" without a tab also ends up here.
  message = "unknown case '" + escaped(std::string_view(line, std::strcspn(line, "\t"))) + "'";
  return false;
}
