// dimtool: dimension text from the command line, with the editor's own code.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "dimedit_version.h"

namespace {

const char usage[] =
    "usage: dimtool format [--units N] [--prec P] [--zin Z] [--width W] VALUE...\n"
    "       dimtool parse [--units N] TEXT\n"
    "       dimtool angle [--system S] [--prec P] [--base-deg] ANGLE\n"
    "       dimtool parse-angle [--system S] [--prec P] [--base RADIANS] TEXT\n"
    "       dimtool batch\n"
    "       dimtool picture FILE.plt OUT.png\n"
    "       dimtool rzf [--labels] FILE\n"
    "       dimtool --help | COMMAND --help | --version\n";

using Command = int (*)(int, char**);

Command find_command(const char* name) {
  if (!std::strcmp(name, "format")) return dimtool_format;
  if (!std::strcmp(name, "parse")) return dimtool_parse;
  if (!std::strcmp(name, "angle")) return dimtool_angle;
  if (!std::strcmp(name, "parse-angle")) return dimtool_parse_angle;
  if (!std::strcmp(name, "batch")) return dimtool_batch;
  if (!std::strcmp(name, "picture")) return dimtool_picture;
  if (!std::strcmp(name, "rzf")) return dimtool_rzf;
  return nullptr;
}

// COMMAND --help: among the command's options, before a "--".
bool asks_for_help(int argc, char** argv) {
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
  if (argc < 2) return dimtool_usage_error("no command given");
  const char* name = argv[1];
  if (is_help_word(name) || !std::strcmp(name, "help")) {
    if (argc > 2 && find_command(argv[2]) != nullptr) return print_help(argv[2]);
    return print_help(nullptr);
  }
  if (!std::strcmp(name, "--version")) {
    std::fputs(DIMEDIT_VERSION_LINE, stdout);
    return 0;
  }
  const Command command = find_command(name);
  if (command == nullptr) return dimtool_usage_error("unknown command '" + escaped(name) + "'");
  if (asks_for_help(argc - 2, argv + 2)) return print_help(name);
  return command(argc - 2, argv + 2);
}

int dimtool_usage_error(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "dimtool: %s\n", message.c_str());
  std::fputs(usage, stderr);
  return 2;
}

int read_code_option(const char* option, const char* text, int minimum, int maximum, int& value) {
  if (read_whole(text, minimum, maximum, value)) return 0;
  return dimtool_usage_error(std::string("bad value '") + escaped(text) + "' for " + option +
                             ": a whole number from " + std::to_string(minimum) + " to " +
                             std::to_string(maximum));
}
