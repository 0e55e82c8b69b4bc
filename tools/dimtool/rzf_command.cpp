// Placeholder until this command is built.
#include "commands.h"

int dimtool_rzf(int, char**) { return dimtool_usage_error("command not built yet"); }
