// Help pictures: vector drawings read from picture files (".plt") and drawn
// pixel by pixel over the help area.
#pragma once

#include <string>

// The folder searched for picture files after the current directory. Empty
// means the current directory only; start-up sets it to the folder named on
// the command line or to the installed (or build-tree) picture folder.
extern std::string picture_directory;

// The picture folder of the program running (found from /proc/self/exe, else
// from argv0): the folder "pictures" beside it in a build tree, else its
// folder followed by from_bin, the path from the installed bin folder to the
// installed picture folder, so that an installed tree works wherever it is
// moved.
std::string default_picture_directory(const char* argv0, const char* from_bin);

// The path under which draw_picture finds the named picture: the name itself
// when it leads to a regular file (a relative name from the current
// directory), else the name in picture_directory when that is one; empty
// when neither is.
std::string find_picture(const char* name);

// Blanks the help area, draws the named picture file and sets help_state to
// HELP_SHOWN.
// A file that cannot be opened leaves the help area blank.
void draw_picture(const char* name);
