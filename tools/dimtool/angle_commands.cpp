// Placeholder until this command is built.
#include "commands.h"

int dimtool_angle(int, char**) { return dimtool_usage_error("command not built yet"); }
int dimtool_parse_angle(int, char**) { return dimtool_usage_error("command not built yet"); }
bool batch_angle_case(const std::string&, std::string& answer) {
  answer = "case not built yet";
  return false;
}
