// dimtool angle, dimtool parse-angle and the batch cases fa and pa: the base
// angle to text and typed angles back to radians, with the editor's own code.
// The editor's texts are in code page 437; dimtool reads and writes UTF-8.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "angular/display.h"
#include "angular/format.h"
#include "angular/parse.h"
#include "commands.h"
#include "core/dimvars.h"

namespace {

// A 16-bit setting, read like any other number and whole.
bool read_setting(const char* text, int16_t& value) {
  int number;
  if (!read_small_whole(text, INT16_MIN, INT16_MAX, number)) return false;
  value = static_cast<int16_t>(number);
  return true;
}

// A fresh variable set and fresh angle state with the given settings.
void set_angle_settings(int16_t system, int16_t precision, double base) {
  clear_dim_var_set();
  clear_angle_state();
  dim_var_set.ints[SLOT_SYS_ANGLE] = system;
  dim_var_set.ints[SLOT_ANGL_PREC] = precision;
  dim_var_set.reals[SLOT_BASEANGLE] = base;
}

// Reads a typed text through the angle entry. Returns the display text in
// UTF-8 and whether the text was refused.
std::string enter_angle(const std::string& typed, bool& refused) {
  const std::string text = from_utf8(typed);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  const AngleReading reading = parse_angle(buffer.data());
  refused = reading.refused;
  return to_utf8(reading.display);
}

// The options --system and --prec, --base-deg (angle) or --base
// (parse-angle), in any order, and exactly one word besides them. "--" ends
// the options, so a word that begins with "--" can follow it.
struct AngleArguments {
  int system = 1, precision = 0;
  double base = 0.0;
  bool base_in_degrees = false;
  const char* word = nullptr;
};

int read_angle_arguments(const char* command, bool is_parse, int argc, char** argv,
                         AngleArguments& arguments) {
  int words = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
      continue;
    }
    const bool is_system = !std::strcmp(word, "--system");
    const bool is_prec = !std::strcmp(word, "--prec");
    const bool is_base = is_parse && !std::strcmp(word, "--base");
    if (!options_ended && !is_parse && !std::strcmp(word, "--base-deg")) {
      arguments.base_in_degrees = true;
      continue;
    }
    if (options_ended || !(is_system || is_prec || is_base)) {
      // A negative ANGLE ("-0.5") is a word, not an option.
      if (!options_ended && is_long_option(word))
        return dimtool_usage_error(command, "unknown option '" + escaped(word) + "'");
      arguments.word = word;
      ++words;
      continue;
    }
    if (k + 1 >= argc) return dimtool_usage_error(command, std::string(word) + " needs a number");
    const char* number = argv[++k];
    int status = 0;
    if (is_system)
      status = read_code_option(command, word, number, 1, 5, arguments.system);
    else if (is_prec)
      status = read_code_option(command, word, number, 0, 8, arguments.precision);
    else
      status = read_finite_number(command, "RADIANS", number, arguments.base);
    if (status != 0) return status;
  }
  if (words != 1)
    return dimtool_usage_error(
        command, is_parse ? "expected exactly one TEXT" : "expected exactly one ANGLE");
  return 0;
}

}  // namespace

int dimtool_angle(int argc, char** argv) {
  AngleArguments arguments;
  if (const int status = read_angle_arguments("angle", false, argc, argv, arguments)) return status;
  double angle;
  if (const int status = read_finite_number("angle", "ANGLE", arguments.word, angle)) return status;
  const double radians = arguments.base_in_degrees ? angle * rad_per_deg : angle;
  set_angle_settings(static_cast<int16_t>(arguments.system),
                     static_cast<int16_t>(arguments.precision), radians);
  std::printf("%s\n", trimmed(to_utf8(format_angle())).c_str());
  return 0;
}

int dimtool_parse_angle(int argc, char** argv) {
  AngleArguments arguments;
  if (const int status = read_angle_arguments("parse-angle", true, argc, argv, arguments))
    return status;
  set_angle_settings(static_cast<int16_t>(arguments.system),
                     static_cast<int16_t>(arguments.precision), arguments.base);
  bool refused = false;
  const std::string display = enter_angle(arguments.word, refused);
  // After a refused text the display shows the angle that was kept.
  std::printf("%s\t%s\n", trimmed(display).c_str(),
              number_text(dim_var_set.reals[SLOT_BASEANGLE]).c_str());
  if (refused) {
    std::fprintf(stderr, "*SYNTAX*\n%s\n", typed_angle_hint(arguments.system));
    return 1;
  }
  return 0;
}

bool batch_angle_case(char* line, size_t length, std::string& out, std::string& message) {
  if (std::strncmp(line, "fa\t", 3) == 0) {
    BatchField fields[4];
    if (!split_batch_line(line, length, 4, fields) || fields[3].holds('\t')) {
      message = "fa needs SYSTEM, PREC and BASE";
      return false;
    }
    int16_t system, precision;
    double base;
    if (!read_setting(fields[1].text, system) || !read_setting(fields[2].text, precision)) {
      message = "fa: SYSTEM and PREC must be whole numbers from -32768 to 32767";
      return false;
    }
    if (!read_number(fields[3].text, base)) {
      message = "fa: BASE '" + escaped(fields[3].view()) + "' is not a number";
      return false;
    }
    set_angle_settings(system, precision, base);
    out += to_utf8(format_angle());
    out += '\t';
    append_number(out, dim_var_set.reals[SLOT_BASEANGLE]);
    return true;
  }
  if (std::strncmp(line, "pa\t", 3) == 0) {
    BatchField fields[5];
    if (!split_batch_line(line, length, 5, fields)) {
      message = "pa needs SYSTEM, PREC, BASE and TEXT";
      return false;
    }
    int16_t system, precision;
    double base;
    if (!read_setting(fields[1].text, system) || !read_setting(fields[2].text, precision)) {
      message = "pa: SYSTEM and PREC must be whole numbers from -32768 to 32767";
      return false;
    }
    if (!read_number(fields[3].text, base)) {
      message = "pa: BASE '" + escaped(fields[3].view()) + "' is not a number";
      return false;
    }
    if (fields[4].holds('\0')) {
      message = "pa: TEXT holds a NUL character";
      return false;
    }
    set_angle_settings(system, precision, base);
    bool refused = false;
    out += enter_angle(std::string(fields[4].view()), refused);
    out += refused ? "\tSYNTAX\t" : "\tok\t";
    append_number(out, dim_var_set.reals[SLOT_BASEANGLE]);
    return true;
  }
  message = "unknown case '" + escaped(std::string_view(line, std::strcspn(line, "\t"))) + "'";
  return false;
}
