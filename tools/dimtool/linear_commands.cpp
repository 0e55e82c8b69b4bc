// Placeholder until this command is built.
#include "commands.h"

int dimtool_format(int, char**) { return dimtool_usage_error("command not built yet"); }
int dimtool_parse(int, char**) { return dimtool_usage_error("command not built yet"); }
bool batch_linear_case(const std::string&, std::string& answer) {
  answer = "case not built yet";
  return false;
}
