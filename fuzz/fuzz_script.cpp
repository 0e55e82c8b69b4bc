// libFuzzer target for the script reader of the headless backend: any text
// through parse_script. A script is taken whole or refused with the number
// of the line at fault; a taken script holds only well-formed lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/platform/headless/script.h"

namespace {

void check_taken(const std::vector<ScriptLine>& lines, int line_count) {
  int previous = 0;
  for (const ScriptLine& line : lines) {
    if (line.line <= previous || line.line > line_count) std::abort();
    previous = line.line;
    switch (line.step) {
      case ScriptStep::Key:
      case ScriptStep::Burst:
        if (line.keys.empty()) std::abort();
        break;
      case ScriptStep::Click:
        if (line.x != 0 && line.x != 1) std::abort();
        break;
      case ScriptStep::Wait:
        // The virtual clock only moves forward, and stays a number.
        if (!(line.seconds >= 0) || line.seconds > 1e308) std::abort();
        break;
      case ScriptStep::Dump:
      case ScriptStep::AtPause:
        if (line.path.empty() || line.path.find_first_of(" \t\n") != std::string::npos)
          std::abort();
        break;
      case ScriptStep::Move:
        break;
      default:
        std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int line_count = 1;
  for (char c : text) line_count += c == '\n';

  std::vector<ScriptLine> lines;
  std::string error;
  if (parse_script(text, lines, error)) {
    if (!error.empty()) std::abort();
    check_taken(lines, line_count);
  } else {
    // "line N: why", N a line of the text, after every line taken before it.
    if (error.compare(0, 5, "line ") != 0) std::abort();
    const int number = std::atoi(error.c_str() + 5);
    if (number < 1 || number > line_count) std::abort();
    if (error.find(": ") == std::string::npos) std::abort();
    for (const ScriptLine& line : lines)
      if (line.line >= number) std::abort();
    check_taken(lines, line_count);
  }
  return 0;
}
