// Placeholder until this panel lands.
#include "panels/panels.h"

void scalars_panel() {}
