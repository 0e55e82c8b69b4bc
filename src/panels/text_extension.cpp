// Placeholder until this panel lands.
#include "panels/panels.h"

void text_extension_panel() {}
