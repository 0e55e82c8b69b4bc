// dimtool rzf FILE: a settings file as name=value lines, in the order and
// forms of the editor's state dump (without the block names and the cursor).
#include <cstdio>
#include <string>

#include "commands.h"
#include "console/platform/dumps.h"
#include "core/settings_file.h"

int dimtool_rzf(int argc, char** argv) {
  if (argc != 1) return dimtool_usage_error("rzf takes one settings file");
  const char* path = argv[0];
  SettingsValues values;
  const char* problem = read_settings_values(path, &values);
  if (problem != nullptr) {
    std::fprintf(stderr, "dimtool rzf: %s: %s\n", path, problem);
    return 1;
  }
  const char* const texts[2] = {values.post, values.apost};
  const std::string out = state_lines(values.ints, values.reals, texts, 2);
  std::fputs(out.c_str(), stdout);
  return 0;
}
