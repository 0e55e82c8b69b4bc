// dimtool: dimension text from the command line, with the editor's own code.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "commands.h"
#include "core/dimvars.h"

namespace {
const char usage[] =
    "usage: dimtool format --units N --prec P --zin Z [--width W] VALUE...\n"
    "       dimtool parse --units N TEXT\n"
    "       dimtool angle --system S --prec P RADIANS\n"
    "       dimtool parse-angle --system S --prec P [--base RADIANS] TEXT\n"
    "       dimtool batch\n"
    "       dimtool picture FILE.plt OUT.png\n"
    "       dimtool rzf FILE\n";

// Reads cases from standard input and answers each on one line. Every case
// starts from a fresh variable set.
int run_batch() {
  std::string line, answer;
  long line_number = 0;
  std::ios::sync_with_stdio(false);
  // Answers go out in blocks, and whenever the next case has not arrived yet,
  // so a driver that waits for each answer is served at once.
  std::cin.tie(nullptr);
  for (;;) {
    if (std::cin.rdbuf()->in_avail() <= 0) std::cout.flush();
    if (!std::getline(std::cin, line)) break;
    ++line_number;
    clear_dim_var_set();
    const std::string word = line.substr(0, line.find('\t'));
    bool ok = false;
    if (word == "fd" || word == "pd")
      ok = batch_linear_case(line, answer);
    else if (word == "fa" || word == "pa")
      ok = batch_angle_case(line, answer);
    else
      answer = "unknown case '" + word + "'";
    if (ok) {
      std::cout << answer << '\n';
    } else {
      std::cout << "error\n";
      std::cerr << "dimtool batch: line " << line_number << ": " << answer << '\n';
    }
  }
  std::cout.flush();
  return 0;
}
}  // namespace

int dimtool_usage_error(const char* message) {
  if (message && *message) std::fprintf(stderr, "dimtool: %s\n", message);
  std::fputs(usage, stderr);
  return 2;
}

int main(int argc, char** argv) {
  if (argc < 2) return dimtool_usage_error("no command given");
  const char* command = argv[1];
  if (!std::strcmp(command, "--help") || !std::strcmp(command, "help")) {
    std::fputs(usage, stdout);
    return 0;
  }
  int rest_argc = argc - 2;
  char** rest = argv + 2;
  if (!std::strcmp(command, "format")) return dimtool_format(rest_argc, rest);
  if (!std::strcmp(command, "parse")) return dimtool_parse(rest_argc, rest);
  if (!std::strcmp(command, "angle")) return dimtool_angle(rest_argc, rest);
  if (!std::strcmp(command, "parse-angle")) return dimtool_parse_angle(rest_argc, rest);
  if (!std::strcmp(command, "picture")) return dimtool_picture(rest_argc, rest);
  if (!std::strcmp(command, "rzf")) return dimtool_rzf(rest_argc, rest);
  if (!std::strcmp(command, "batch")) {
    if (rest_argc != 0) return dimtool_usage_error("batch takes no arguments");
    return run_batch();
  }
  std::string message = std::string("unknown command '") + command + "'";
  return dimtool_usage_error(message.c_str());
}
