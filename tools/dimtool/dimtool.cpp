// dimtool: dimension text from the command line, with the editor's own code.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "dimedit_version.h"

namespace {

// COMMAND --help: among the command's options, before a "--".
bool asks_for_help(int argc, char** argv) {
  // Words are looked at in order and the first "--" ends the search, so a file whose name is
  // --help can still be given after it.
  for (int k = 0; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--")) return false;
    if (is_help_word(argv[k])) return true;
  }
  return false;
}

int print_help(const char* command) {
  std::fputs(dimtool_help(command).c_str(), stdout);
  return 0;
}

}  // namespace

int dimtool_run(int argc, char** argv) {
  if (argc < 2) return dimtool_usage_error(nullptr, "no command given");
  const char* name = argv[1];
  // The bare word help counts only here, as the first word; after a command name it is an ordinary
  // argument.
  if (is_help_word(name) || !std::strcmp(name, "help")) {
    // An unknown name after help falls through to the general help with status 0, not a usage
    // error.
    if (argc > 2 && find_dimtool_command(argv[2]) != nullptr) return print_help(argv[2]);
    return print_help(nullptr);
  }
  if (!std::strcmp(name, "--version")) {
    std::fputs(DIMTOOL_VERSION_LINE, stdout);
    return 0;
  }
  const DimtoolCommand* command = find_dimtool_command(name);
  if (command == nullptr)
    return dimtool_usage_error(nullptr, "unknown command '" + escaped(name) + "'");
  // The program and command names are dropped, so a command's argv[0] is its first own word, and
  // argc may be 0.
  if (asks_for_help(argc - 2, argv + 2)) return print_help(name);
  return command->run(argc - 2, argv + 2);
}

bool is_long_option(const char* word) {
  // A lone "--" is no option, nor is "-5", which lets negative numbers pass as values. The tests
  // run left to right and stop at the end of a short word.
  return word[0] == '-' && word[1] == '-' && word[2] != '\0';
}

int dimtool_usage_error(const char* command, const std::string& message) {
  // No command and an unknown one both end up null here and get the general usage.
  const DimtoolCommand* misused = command != nullptr ? find_dimtool_command(command) : nullptr;
  if (misused == nullptr) {
    std::fprintf(stderr, "dimtool: %s\n%sTry 'dimtool --help' for more information.\n",
                 message.c_str(), dimtool_usage().c_str());
  } else {
    std::fprintf(stderr,
                 "dimtool %s: %s\nusage: %s\nTry 'dimtool %s --help' for more information.\n",
                 misused->name, message.c_str(), misused->usage, misused->name);
  }
  return 2;
}

int read_code_option(const char* command, const char* option, const char* text, int minimum,
                     int maximum, int& value) {
  // On failure value keeps what it held, since read_whole stores only an accepted number.
  if (read_whole(text, minimum, maximum, value)) return 0;
  return dimtool_usage_error(command, std::string("bad value '") + escaped(text) + "' for " +
                                          option + ": a whole number from " +
                                          std::to_string(minimum) + " to " +
                                          std::to_string(maximum));
}

int read_finite_number(const char* command, const char* what, const char* text, double& value) {
  if (!read_number(text, value))
    return dimtool_usage_error(
        command, std::string("bad ") + what + " '" + escaped(text) + "': not a number");
  // Checked apart from the reading because read_number accepts inf and nan, and 1e999 overflows to
  // infinity in strtod: it is a number, but not a finite one.
  if (!std::isfinite(value))
    return dimtool_usage_error(
        command, std::string("bad ") + what + " '" + escaped(text) + "': not a finite number");
  return 0;
}
