// dimtool rzf [--labels] FILE: a settings file as name=value lines, in the
// order and forms of the editor's state dump (without the block names and the
// cursor), or named by the labels of the form.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "core/settings_file.h"
#include "core/state_dump.h"
#include "form/form_table.h"

namespace {

// The dump's lines with each name replaced by the label of its field.
std::string labelled(const std::string& lines) {
  std::string out;
  for (const DumpedValue& value : dumped_values(lines))
    out += std::string(value.field->label) + "=" + value.value + "\n";
  return out;
}

}  // namespace

int dimtool_rzf(int argc, char** argv) {
  bool with_labels = false;
  const char* path = nullptr;
  if (const int status =
          read_file_words("rzf", "settings FILE", argc, argv, with_labels, nullptr, path))
    return status;
  // Only a regular file is read: a FIFO or a device would block the reading
  // or never end it.
  if (!check_regular_file("rzf", path)) return 1;
  SettingsValues values;
  const char* problem = read_settings_values(path, &values);
  if (problem != nullptr) {
    std::fprintf(stderr, "dimtool rzf: %s: %s\n", escaped(path).c_str(), problem);
    return 1;
  }
  const char* const texts[2] = {values.post, values.apost};
  const std::string lines = state_lines(values.ints, values.reals, texts, 2);
  std::fputs((with_labels ? labelled(lines) : lines).c_str(), stdout);
  return 0;
}
