// dimtool set FILE NAME=VALUE... [--out OUT]: the named values of a
// dim.dat, a dimout.dat or a settings file changed as the form changes them,
// in the order given: each VALUE read as the field's entry reads what is
// typed into it, with what the form changes along with it. A refused VALUE
// names the field and the status word the entry shows, and nothing is
// written; otherwise the file (or OUT) is written whole by the editor's
// writer of its format.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "angular/display.h"
#include "angular/parse.h"
#include "commands.h"
#include "console/platform/files.h"
#include "console/status.h"
#include "core/block_list.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "entry/typed.h"
#include "form/form_table.h"

namespace {

struct Assignment {
  const FormField* field;
  std::string value;  // as given, UTF-8
};

// What set knows of the file it edits.
struct Target {
  const char* path;
  FormFileKind kind;
  std::string block_list;  // the blk.dat beside the file
};

// The blk.dat in the folder of path.
std::string block_list_beside(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return (slash != nullptr ? std::string(path, slash + 1) : std::string()) + "blk.dat";
}

std::string quoted(const std::string& text) { return "'" + escaped(text) + "'"; }

// A refused value: the field, the entry's status word and why, and on a
// second line how such values are typed, when hint is given. Returns 1.
int refuse(const FormField& field, Status status, const std::string& why,
           const char* hint = nullptr) {
  const char* word = status_word(status);
  while (*word == ' ') ++word;
  std::fprintf(stderr, "dimtool set: %s: %s: %s\n", field.label, word, why.c_str());
  if (hint != nullptr && *hint != '\0') std::fprintf(stderr, "%s\n", hint);
  return 1;
}

std::string range_words(int range_code) {
  return "a whole number from " + std::to_string(range_minimum(range_code)) + " to " +
         std::to_string(range_maximum(range_code));
}

bool is_word(const std::string& value, const char* word) {
  if (value.size() != std::strlen(word)) return false;
  for (std::size_t k = 0; k < value.size(); ++k) {
    const char c = value[k];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[k]) return false;
  }
  return true;
}

// A switch as on or off (CLOCKWISE also as yes or no), toggled as the form
// toggles it when it is not so already: switching TOL on turns LIM off and
// LIM on TOL off.
int set_switch(const FormField& field, const std::string& value) {
  const bool yes_no = field.kind == FieldKind::yes_no_switch;
  bool on;
  if (is_word(value, "on") || (yes_no && is_word(value, "yes")))
    on = true;
  else if (is_word(value, "off") || (yes_no && is_word(value, "no")))
    on = false;
  else
    return refuse(
        field, Status::syntax,
        quoted(value) + (yes_no ? " is none of yes, no, on and off" : " is neither on nor off"));
  if (on != (dim_var_set.ints[field.slot] != 0)) toggle_switch(field.slot);
  return 0;
}

// What the line editor takes of a text typed into the field: the characters
// it types, no more than the field's cells. Returns 0, or the refusal.
int check_typed(const FormField& field, const std::string& value, const std::string& typed) {
  for (const char c : typed)
    if (!typed_character(static_cast<unsigned char>(c)))
      return refuse(field, Status::syntax,
                    quoted(value) + " holds a character that cannot be typed into the field");
  if (typed.size() > static_cast<std::size_t>(field.width))
    return refuse(field, Status::syntax,
                  quoted(value) + " is longer than the " + std::to_string(field.width) +
                      (field.width == 1 ? " character" : " characters") + " of the field");
  return 0;
}

int set_integer(const FormField& field, const std::string& value, const std::string& typed) {
  const int range_code = integer_range(field.slot);
  int number = 0;
  if (!read_typed_integer(typed.c_str(), range_code, &number))
    return refuse(field, Status::range, quoted(value) + " is not " + range_words(range_code));
  int16_t& held = dim_var_set.ints[field.slot];
  const int16_t old = held;
  held = static_cast<int16_t>(number);
  // A new angle system or angle precision shows BASEANGLE again, which
  // stores it as its new text reads back.
  if (held != old && (field.slot == SLOT_SYS_ANGLE || field.slot == SLOT_ANGL_PREC)) format_angle();
  return 0;
}

int set_distance(const FormField& field, const std::string& value, const std::string& typed) {
  double& held = dim_var_set.reals[field.slot];
  const double old = held;
  const DistanceReading reading = read_typed_distance(typed.c_str(), &old);
  if (reading.refusal == DistanceRefusal::syntax)
    return refuse(field, Status::syntax, quoted(value) + " is no distance in these units",
                  typed_distance_hint(dim_var_set.ints[SLOT_SYS_UNITS]));
  if (reading.refusal == DistanceRefusal::range)
    return refuse(field, Status::range,
                  quoted(value) +
                      " is out of range: above 1e99 or below 1e-99 in magnitude, or "
                      "not a finite number");
  if (!real_entry_kept(field.slot, old, reading.value)) {
    const bool above = real_range(field.slot) == RealRange::above_zero;
    return refuse(field, Status::range,
                  quoted(value) + (above ? " is not above 0: " : " is below 0: ") + field.label +
                      (above ? " takes more than 0" : " takes 0 or more"));
  }
  held = reading.value;
  // After a factor the whole form is shown again.
  if (field.kind == FieldKind::factor) {
    fit_values_to_the_form();
    format_angle();
  }
  return 0;
}

int set_angle(const FormField& field, const std::string& value, const std::string& typed) {
  std::vector<char> text(typed.begin(), typed.end());
  text.push_back('\0');
  if (parse_angle(text.data()).refused)
    return refuse(field, Status::syntax, quoted(value) + " is no angle in this angle system",
                  typed_angle_hint(dim_var_set.ints[SLOT_SYS_ANGLE]));
  return 0;
}

int set_text(const FormField& field, const std::string& value, const std::string& typed,
             const Target& target) {
  if (field.kind == FieldKind::block_name && target.kind == FormFileKind::settings)
    return refuse(field, Status::error, "a settings file holds no block names");
  const bool block_name = field.kind == FieldKind::block_name;
  std::string name = typed;
  switch (check_typed_name(name.c_str(), block_name ? NameMode::block_name : NameMode::text)) {
    case NameVerdict::refused_character: {
      const char refused = *refused_name_character(name.c_str());
      return refuse(field, Status::syntax,
                    quoted(value) + " holds " + quoted(std::string(1, refused)) +
                        ", which a block name may not hold");
    }
    case NameVerdict::empty:
      return refuse(field, Status::error, "nothing typed: the field keeps its text");
    case NameVerdict::to_look_up:
      if (!block_list_holds(name.c_str(), nullptr, target.block_list.c_str())) {
        const int fd = open_regular_fd(target.block_list.c_str());
        if (fd >= 0) close(fd);
        return refuse(field, Status::error,
                      "no block " + quoted(value) +
                          " in the drawing: " + escaped(target.block_list) +
                          (fd >= 0 ? " does not hold it" : " cannot be read"));
      }
      break;
    case NameVerdict::taken:
      break;
  }
  if (block_name) upper_case_name(name.data());
  std::snprintf(dim_var_set.texts[field.slot], sizeof dim_var_set.texts[field.slot], "%s",
                name.c_str());
  return 0;
}

int apply(const Assignment& assignment, const Target& target) {
  const FormField& field = *assignment.field;
  const std::string& value = assignment.value;
  if (field.kind == FieldKind::on_off_switch || field.kind == FieldKind::yes_no_switch)
    return set_switch(field, value);
  const std::string typed = from_utf8(value);
  if (const int refused = check_typed(field, value, typed)) return refused;
  switch (field.kind) {
    case FieldKind::integer:
      return set_integer(field, value, typed);
    case FieldKind::distance:
    case FieldKind::factor:
      return set_distance(field, value, typed);
    case FieldKind::angle:
      return set_angle(field, value, typed);
    case FieldKind::text:
    case FieldKind::block_name:
      return set_text(field, value, typed, target);
    default:
      break;
  }
  return 0;
}

// OUT must be a regular file or nothing yet: the writer renames its
// temporary over it, which would replace a FIFO or a device.
bool check_output(const char* path) {
  struct stat status;
  if (stat(path, &status) != 0 || S_ISREG(status.st_mode)) return true;
  std::fprintf(stderr, "dimtool set: %s: not a regular file\n", escaped(path).c_str());
  return false;
}

}  // namespace

int dimtool_set(int argc, char** argv) {
  const char* path = nullptr;
  const char* out = nullptr;
  std::vector<Assignment> assignments;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && !std::strcmp(word, "--out")) {
      if (k + 1 >= argc) return dimtool_usage_error("set", "--out needs a file");
      if (out != nullptr) return dimtool_usage_error("set", "--out given twice");
      out = argv[++k];
    } else if (!options_ended && is_long_option(word)) {
      return dimtool_usage_error("set", "unknown option '" + escaped(word) + "'");
    } else if (path == nullptr) {
      path = word;
    } else {
      const char* equals = std::strchr(word, '=');
      if (equals == nullptr)
        return dimtool_usage_error("set", "'" + escaped(word) + "' is no NAME=VALUE");
      const std::string name(word, equals);
      const FormField* field = field_named(name);
      if (field == nullptr)
        return dimtool_usage_error(
            "set", "no value of the form is named '" + escaped(name) +
                       "': a label (ASZ, SYS UNITS, ...) or a state dump name (reals[0], ...)");
      assignments.push_back({field, equals + 1});
    }
  }
  if (path == nullptr) return dimtool_usage_error("set", "expected a FILE and NAME=VALUE");
  if (assignments.empty()) return dimtool_usage_error("set", "expected at least one NAME=VALUE");
  if (!check_regular_file("set", path)) return 1;
  Target target{path, FormFileKind::text, block_list_beside(path)};
  if (!read_form_file("set", path, target.kind)) return 1;
  for (const Assignment& assignment : assignments)
    if (const int refused = apply(assignment, target)) return refused;
  const char* written = out != nullptr ? out : path;
  if (!check_output(written)) return 1;
  if (const char* failure = write_form_file(written, target.kind)) {
    std::fprintf(stderr, "dimtool set: %s: cannot write: %s\n", escaped(written).c_str(), failure);
    return 1;
  }
  return 0;
}
