// Placeholder until the Option panel lands.
#include "panels/panels.h"

void option_panel() {}
