// dimout.dat: the variable set handed back when the editor exits, in the
// text form of dim.dat.
#pragma once

#include <cstddef>

// The whole variable set as dim.dat text (SYS ANGLE counted from 0, each real
// in its shortest round-trip form, each text whole and followed by "." unless
// it begins with "." or is empty), into text; returns its length (text holds
// at least 2048 bytes).
std::size_t dimout_text(char* text);
// Writes dimout.dat (or path) whole; nullptr on success, else the reason.
const char* write_dimout_dat(const char* path = "dimout.dat");
