// dimtool rzf [--labels] FILE: a settings file as name=value lines, in the
// order and forms of the editor's state dump (without the block names and the
// cursor), or named by the labels of the form.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "core/settings_file.h"
#include "core/state_dump.h"

namespace {

// The label on the form of each value of a settings file, in the order of
// the dump: the 21 integers, the 17 reals, POST and APOST.
const char* const labels[] = {
    "SE1",       "SE2",       "TIH",       "TOH",       "TAD",       "TOL",       "LIM",
    "ALT",       "ASO",       "SHO",       "TOFL",      "TIX",       "SOXD",      "SAH",
    "ALTD PREC", "ZIN",       "SYS UNITS", "UNIT PREC", "SYS ANGLE", "ANGL PREC", "CLOCKWISE",
    "ASZ",       "TSZ",       "TXT",       "CEN",       "EXO",       "EXE",       "DLE",
    "DLI",       "RND",       "TVP",       "TP",        "TM",        "SCALE",     "LFAC",
    "ALTF",      "BASEANGLE", "STYLE HT",  "POST",      "APOST"};

// The dump's lines with each name (up to its "=") replaced by its label.
std::string labelled(const std::string& lines) {
  std::string out;
  size_t start = 0;
  for (const char* label : labels) {
    const size_t end = lines.find('\n', start);
    if (end == std::string::npos) break;
    const size_t equals = lines.find('=', start);
    out += label;
    out.append(lines, equals, end + 1 - equals);
    start = end + 1;
  }
  return out;
}

}  // namespace

int dimtool_rzf(int argc, char** argv) {
  bool with_labels = false;
  const char* path = nullptr;
  int paths = 0;
  bool options_ended = false;
  for (int k = 0; k < argc; ++k) {
    const char* word = argv[k];
    if (!options_ended && !std::strcmp(word, "--")) {
      options_ended = true;
    } else if (!options_ended && !std::strcmp(word, "--labels")) {
      with_labels = true;
    } else if (!options_ended && word[0] == '-' && word[1] == '-') {
      return dimtool_usage_error("rzf", "unknown option '" + escaped(word) + "'");
    } else {
      path = word;
      ++paths;
    }
  }
  if (paths != 1) return dimtool_usage_error("rzf", "expected one settings FILE");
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
