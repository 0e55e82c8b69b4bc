// Finding a file in the current directory or along PATH.
#pragma once

// The path under which a file of that name exists: the name itself when it
// is in the current directory, else the first directory of PATH that holds
// it joined to the name; nullptr when there is none. The path stays valid
// until the next call.
const char* find_on_path(const char* name);
