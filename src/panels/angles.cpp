// Placeholder until this panel lands.
#include "panels/panels.h"

void angles_panel() {}
