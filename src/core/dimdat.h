// Reading dim.dat into the variable set.
#pragma once

#include <cstdint>

// SYS ANGLE as dim.dat counts it and as the set does. dim.dat counts the angle
// systems from 0 (0 decimal degrees to 4 surveyor's units), as the drawing
// editor that writes it and reads dimout.dat back does; the form counts them
// from 1, as it counts the unit systems of SYS UNITS, and so the set holds
// them that way, and the settings files keep them so. The count changes at
// these two steps alone: start-up takes the loaded value into the set's
// count, and dimout.dat gives the file's count back.
constexpr int16_t sys_angle_from_dim_dat(int16_t counted_from_0) {
  return static_cast<int16_t>(counted_from_0 + 1);
}
constexpr int16_t sys_angle_for_dim_dat(int16_t counted_from_1) {
  return static_cast<int16_t>(counted_from_1 - 1);
}

// Reads dim.dat from the current directory into the variable set. Returns 0
// when all 43 items were read, -1 when the file is missing or unreadable (the
// defaults are loaded), or the number 1..43 of the first item that could not
// be read (the items before it are kept, the rest take the defaults). SYS
// ANGLE is left counted from 0, as the file counts it (sys_angle_from_dim_dat).
int load_dim_dat(const char* path = "dim.dat");

// Loads the defaults that the help lines show, SYS ANGLE counted from 0.
void load_dim_defaults();
