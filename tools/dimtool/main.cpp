// dimtool's entry: the command line is run and standard output finished.
#include "commands.h"

int main(int argc, char** argv) { return finish_output(dimtool_run(argc, argv)); }
