// dimtool show [--labels] [--json] FILE: every value of a dim.dat, a
// dimout.dat or a settings file as the editor holds it once it has read the
// file, as name=value lines in the order and forms of the state dump (the
// block names only for the text files), named by the form's labels with
// --labels, or as one JSON object of the same names and values.
#include <cstdio>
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
  bool with_labels = false, as_json = false;
  const char* path = nullptr;
  if (const int status = read_file_words("show", "FILE", argc, argv, with_labels, &as_json, path))
    return status;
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
