// dimtool show [--labels] [--json] FILE: every value of a dim.dat, a
// dimout.dat or a settings file as the editor holds it once it has read the
// file, as name=value lines in the order and forms of the state dump (the
// block names only for the text files), named by the form's labels with
// --labels, or as one JSON object of the same names and values.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "form/form_table.h"

namespace {

// A value as the state dump writes it, as JSON: a text is already a JSON
// string (its quotes, backslashes and line feeds escaped, every other byte a
// printable character); a number is a JSON number unless it is none
// ("nan", "inf"), which stands as the dump writes it, between quotes.
std::string json_value(const std::string& value) {
  if (!value.empty() && value[0] == '"') return value;
  if (value.find('n') != std::string::npos) return "\"" + value + "\"";
  return value;
}

}  // namespace

int dimtool_show(int argc, char** argv) {
  bool with_labels = false, as_json = false, options_ended = false;
  const char* path = nullptr;
  int paths = 0;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && !std::strcmp(word, "--labels")) {
      with_labels = true;
    } else if (!options_ended && !std::strcmp(word, "--json")) {
      as_json = true;
    } else if (!options_ended && word[0] == '-' && word[1] == '-') {
      return dimtool_usage_error("show", "unknown option '" + escaped(word) + "'");
    } else {
      path = word;
      ++paths;
    }
  }
  if (paths != 1) return dimtool_usage_error("show", "expected one FILE");
  if (!check_regular_file("show", path)) return 1;
  FormFileKind kind;
  if (!read_form_file("show", path, kind)) return 1;
  std::string out = as_json ? "{\n" : "";
  const std::vector<DumpedValue> values = dumped_set_values(kind);
  for (const DumpedValue& value : values) {
    const std::string name = with_labels ? value.field->label : value.name;
    if (as_json)
      out += "  \"" + name + "\": " + json_value(value.value) +
             (&value != &values.back() ? ",\n" : "\n");
    else
      out += name + "=" + value.value + "\n";
  }
  if (as_json) out += "}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
