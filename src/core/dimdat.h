// Reading dim.dat into the variable set.
#pragma once

// Reads dim.dat from the current directory into the variable set. Returns 0
// when all 43 items were read, -1 when the file is missing or unreadable (the
// defaults are loaded), or the number 1..43 of the first item that could not
// be read (the items before it are kept, the rest take the defaults). SYS
// ANGLE is left counted from 0, as the file counts it.
int load_dim_dat(const char* path = "dim.dat");

// Loads the defaults that the help lines show, SYS ANGLE counted from 0.
void load_dim_defaults();
