// dimtool rzf FILE: a settings file as name=value lines, in the order and
// forms of the editor's state dump (without the block names and the cursor).
#include <cstdio>
#include <string>

#include "commands.h"
#include "console/platform/platform.h"
#include "form/option.h"

namespace {

// A text between double quotes: code page 437 as UTF-8, a double quote or
// backslash preceded by a backslash, a line feed as \n.
std::string quoted(const char* text) {
  std::string out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += static_cast<char>(*p);
    } else if (*p == '\n') {
      out += "\\n";
    } else {
      out += cp437_to_utf8[*p];
    }
  }
  return out + "\"";
}

}  // namespace

int dimtool_rzf(int argc, char** argv) {
  if (argc != 1) return dimtool_usage_error("rzf takes one settings file");
  const char* path = argv[0];
  SettingsValues values;
  const char* problem = read_settings_values(path, &values);
  if (problem != nullptr) {
    std::fprintf(stderr, "dimtool rzf: %s: %s\n", path, problem);
    return 1;
  }
  std::string out;
  char line[64];
  for (int i = 0; i < 21; ++i) {
    std::snprintf(line, sizeof line, "ints[%d]=%d\n", i, values.ints[i]);
    out += line;
  }
  for (int i = 0; i < 17; ++i) {
    std::snprintf(line, sizeof line, "reals[%d]=%.17g\n", i, values.reals[i]);
    out += line;
  }
  out += "texts[0]=" + quoted(values.post) + "\n";
  out += "texts[1]=" + quoted(values.apost) + "\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
