// Placeholder until this panel lands.
#include "panels/panels.h"

void on_off_panel() {}
