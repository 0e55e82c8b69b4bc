// Placeholder until this panel lands.
#include "panels/panels.h"

void size_distance_panel() {}
