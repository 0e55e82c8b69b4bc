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

#include "angular/format.h"
#include "angular/parse.h"
#include "commands.h"
#include "console/platform/platform.h"
#include "core/dimvars.h"

namespace {

// A 16-bit setting, read like any other number and whole.
bool read_setting(const char* text, int16_t& value) {
  int number;
  if (!read_whole(text, INT16_MIN, INT16_MAX, number)) return false;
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

// The options --system and --prec (and --base where allowed) in any order,
// and exactly one word besides them. "--" ends the options, so a word that
// begins with "--" can follow it.
struct AngleArguments {
  int16_t system = 0, precision = 0;
  double base = 0.0;
  bool have_system = false, have_prec = false;
  const char* word = nullptr;
};

int read_angle_arguments(const char* command, bool allow_base, int argc, char** argv,
                         AngleArguments& arguments) {
  int words = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    const bool is_system = !std::strcmp(word, "--system");
    const bool is_prec = !std::strcmp(word, "--prec");
    const bool is_base = allow_base && !std::strcmp(word, "--base");
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
      continue;
    }
    if (options_ended || !(is_system || is_prec || is_base)) {
      arguments.word = word;
      ++words;
      continue;
    }
    if (k + 1 >= argc) return dimtool_usage_error((std::string(word) + " needs a number").c_str());
    const char* number = argv[++k];
    bool ok;
    if (is_system) {
      ok = read_setting(number, arguments.system);
      arguments.have_system = true;
    } else if (is_prec) {
      ok = read_setting(number, arguments.precision);
      arguments.have_prec = true;
    } else {
      ok = read_number(number, arguments.base);
    }
    if (!ok)
      return dimtool_usage_error((std::string("bad number '") + number + "' for " + word).c_str());
  }
  if (!arguments.have_system || !arguments.have_prec)
    return dimtool_usage_error((std::string(command) + " needs --system and --prec").c_str());
  if (words != 1)
    return dimtool_usage_error((std::string(command) + (allow_base ? " takes exactly one TEXT"
                                                                   : " takes exactly one RADIANS"))
                                   .c_str());
  return 0;
}

}  // namespace

int dimtool_angle(int argc, char** argv) {
  AngleArguments arguments;
  if (const int status = read_angle_arguments("angle", false, argc, argv, arguments)) return status;
  double radians;
  if (!read_number(arguments.word, radians))
    return dimtool_usage_error((std::string("bad RADIANS '") + arguments.word + "'").c_str());
  set_angle_settings(arguments.system, arguments.precision, radians);
  std::printf("%s\n", trimmed(to_utf8(format_angle())).c_str());
  return 0;
}

int dimtool_parse_angle(int argc, char** argv) {
  AngleArguments arguments;
  if (const int status = read_angle_arguments("parse-angle", true, argc, argv, arguments))
    return status;
  set_angle_settings(arguments.system, arguments.precision, arguments.base);
  bool refused = false;
  const std::string display = enter_angle(arguments.word, refused);
  // After a refused text the display shows the angle that was kept.
  std::printf("%s\t%s\n", trimmed(display).c_str(),
              number_text(dim_var_set.reals[SLOT_BASEANGLE]).c_str());
  if (refused) {
    std::fputs("*SYNTAX*\n", stderr);
    return 1;
  }
  return 0;
}

bool batch_angle_case(const std::string& line, std::string& answer) {
  if (line.compare(0, 3, "fa\t") == 0) {
    std::string fields[4];
    if (!split_fields(line, 4, fields) || fields[3].find('\t') != std::string::npos) {
      answer = "fa needs SYSTEM, PREC and BASE";
      return false;
    }
    int16_t system, precision;
    double base;
    if (!read_setting(fields[1].c_str(), system) || !read_setting(fields[2].c_str(), precision)) {
      answer = "fa: SYSTEM and PREC must be whole numbers from -32768 to 32767";
      return false;
    }
    if (!read_number(fields[3].c_str(), base)) {
      answer = "fa: BASE '" + fields[3] + "' is not a number";
      return false;
    }
    set_angle_settings(system, precision, base);
    answer = to_utf8(format_angle());
    answer += "\t" + number_text(dim_var_set.reals[SLOT_BASEANGLE]);
    return true;
  }
  if (line.compare(0, 3, "pa\t") == 0) {
    std::string fields[5];
    if (!split_fields(line, 5, fields)) {
      answer = "pa needs SYSTEM, PREC, BASE and TEXT";
      return false;
    }
    int16_t system, precision;
    double base;
    if (!read_setting(fields[1].c_str(), system) || !read_setting(fields[2].c_str(), precision)) {
      answer = "pa: SYSTEM and PREC must be whole numbers from -32768 to 32767";
      return false;
    }
    if (!read_number(fields[3].c_str(), base)) {
      answer = "pa: BASE '" + fields[3] + "' is not a number";
      return false;
    }
    if (fields[4].find('\0') != std::string::npos) {
      answer = "pa: TEXT holds a NUL character";
      return false;
    }
    set_angle_settings(system, precision, base);
    bool refused = false;
    answer = enter_angle(fields[4], refused);
    answer += refused ? "\tSYNTAX\t" : "\tok\t";
    answer += number_text(dim_var_set.reals[SLOT_BASEANGLE]);
    return true;
  }
  answer = "unknown case '" + line.substr(0, line.find('\t')) + "'";
  return false;
}
