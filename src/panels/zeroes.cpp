// Placeholder until this panel lands.
#include "panels/panels.h"

void zeroes_panel() {}
