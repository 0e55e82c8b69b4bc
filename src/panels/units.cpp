// Placeholder until this panel lands.
#include "panels/panels.h"

void units_panel() {}
