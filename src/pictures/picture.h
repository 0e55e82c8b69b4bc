// Help pictures: vector drawings read from picture files (".plt") and drawn
// pixel by pixel over the help area.
#pragma once

#include <string>

// The folder searched for picture files after the current directory. Empty
// means the current directory only; start-up sets it to the folder named on
// the command line or to the installed (or build-tree) picture folder.
extern std::string picture_directory;

// Blanks the help area, draws the named picture file and sets help_state to HELP_SHOWN.
// A file that cannot be opened leaves the help area blank.
void draw_picture(const char* name);
