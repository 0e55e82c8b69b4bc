// The files of the form's values for show, set, diff and rzf: a dim.dat, a
// dimout.dat or a settings file read into the variable set as the editor
// holds it, written back by the editor's writers, and its values named as
// the state dump and the form name them and shown as the form shows them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "angular/display.h"
#include "commands.h"
#include "console/platform/files.h"
#include "core/dimdat.h"
#include "core/dimout.h"
#include "core/dimvars.h"
#include "core/field_rules.h"
#include "core/settings_file.h"
#include "core/state_dump.h"
#include "form/form_table.h"
#include "form/values.h"

namespace {

constexpr int int_count = sizeof DimVarSet::ints / sizeof DimVarSet::ints[0];
constexpr int real_count = sizeof DimVarSet::reals / sizeof DimVarSet::reals[0];
constexpr int text_count = sizeof DimVarSet::texts / sizeof DimVarSet::texts[0];
constexpr int dim_dat_items = int_count + real_count + text_count;

// A byte that a dim.dat may hold among its numbers: any but the control
// characters other than white space and the DOS end-of-file byte.
bool is_text_byte(unsigned char c) {
  return (c >= 0x20 && c != 0x7f) || (c >= '\t' && c <= '\r') || c == 0x1a;
}

void report(const char* command, const char* path, const std::string& why) {
  std::fprintf(stderr, "dimtool %s: %s: %s\n", command, escaped(path).c_str(),
               escaped(why).c_str());
}

// The kind of the file at path by its content: the bytes that a settings
// file gives to its numbers hold some that no text holds (the high byte of
// any small integer is 0), while those of a dim.dat are all text.
bool read_kind(const char* command, const char* path, FormFileKind& kind) {
  std::FILE* file = open_regular_file(path);
  if (file == nullptr) {
    report(command, path, std::string("cannot open: ") + std::strerror(errno));
    return false;
  }
  unsigned char bytes[settings_fixed_size];
  const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    report(command, path, std::string("read error: ") + std::strerror(error));
    return false;
  }
  kind = FormFileKind::text;
  for (std::size_t k = 0; k < size; ++k)
    if (!is_text_byte(bytes[k])) kind = FormFileKind::settings;
  return true;
}

bool same_but_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char x = a[k] >= 'a' && a[k] <= 'z' ? static_cast<char>(a[k] - 'a' + 'A') : a[k];
    const char y = b[k] >= 'a' && b[k] <= 'z' ? static_cast<char>(b[k] - 'a' + 'A') : b[k];
    if (x != y) return false;
  }
  return true;
}

// The name of a field in the state dump.
std::string dump_name(const FormField& field) {
  const char* array = field.held == Held::ints    ? "ints"
                      : field.held == Held::reals ? "reals"
                                                  : "texts";
  return std::string(array) + "[" + std::to_string(field.slot) + "]";
}

}  // namespace

int read_file_words(const char* command, const char* what, int argc, char** argv, bool& labels,
                    bool* json, const char*& path) {
  int paths = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && !std::strcmp(word, "--labels")) {
      labels = true;
    } else if (!options_ended && json != nullptr && !std::strcmp(word, "--json")) {
      *json = true;
    } else if (!options_ended && is_long_option(word)) {
      return dimtool_usage_error(command, "unknown option '" + escaped(word) + "'");
    } else {
      path = word;
      ++paths;
    }
  }
  if (paths != 1) return dimtool_usage_error(command, std::string("expected one ") + what);
  return 0;
}

int texts_held(FormFileKind kind) { return kind == FormFileKind::text ? text_count : 2; }

bool read_form_file(const char* command, const char* path, FormFileKind& kind) {
  if (!read_kind(command, path, kind)) return false;
  if (kind == FormFileKind::text) {
    const int load = load_dim_dat(path);
    if (load == -1) {
      report(command, path, "cannot be read");
      return false;
    }
    if (load > 0) {
      report(command, path,
             "damaged at item " + std::to_string(load) + " of " + std::to_string(dim_dat_items) +
                 " (a dim.dat holds 21 integers, 17 reals and 5 texts)");
      return false;
    }
    dim_var_set.ints[SLOT_SYS_ANGLE] = sys_angle_from_dim_dat(dim_var_set.ints[SLOT_SYS_ANGLE]);
  } else {
    // As the File menu reads it: the bytes after the APOST line are ignored.
    SettingsValues values;
    const char* problem = read_settings_values(path, &values, true);
    if (problem != nullptr) {
      report(command, path, std::string("not a settings file: ") + problem);
      return false;
    }
    load_dim_defaults();
    apply_settings_values(&values);
  }
  // What showing every value writes into the set.
  fit_values_to_the_form();
  format_angle();
  return true;
}

const char* write_form_file(const char* path, FormFileKind kind) {
  return kind == FormFileKind::text ? write_dimout_dat(path) : write_settings_file(path);
}

std::vector<DumpedValue> dumped_values(const std::string& lines) {
  std::vector<DumpedValue> values;
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::size_t equals = lines.find('=', start);
    const int k = static_cast<int>(values.size());
    const FormField* field = k < int_count ? form_field_of(Held::ints, k)
                             : k < int_count + real_count
                                 ? form_field_of(Held::reals, k - int_count)
                                 : form_field_of(Held::texts, k - int_count - real_count);
    if (field == nullptr || equals == std::string::npos || equals > end) break;
    values.push_back(
        {field, lines.substr(start, equals - start), lines.substr(equals + 1, end - equals - 1)});
    start = end + 1;
  }
  return values;
}

std::vector<DumpedValue> dumped_set_values(FormFileKind kind) {
  return dumped_values(set_state_lines(texts_held(kind)));
}

const FormField* field_named(std::string_view name) {
  for (const FormField& field : form_fields)
    if (field.held != Held::none &&
        (same_but_case(name, field.label) || same_but_case(name, dump_name(field))))
      return &field;
  return nullptr;
}

std::string shown_value(const FormField& field) {
  // Showing the angle stores it as its text reads back; the set is left as
  // it was.
  const double angle = dim_var_set.reals[SLOT_BASEANGLE];
  const char* text = value_text(field);
  dim_var_set.reals[SLOT_BASEANGLE] = angle;
  return text != nullptr ? to_utf8(trimmed(text).c_str()) : "";
}
