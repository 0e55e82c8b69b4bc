// Placeholder until this panel lands.
#include "panels/panels.h"

void arrowhead_panel() {}
