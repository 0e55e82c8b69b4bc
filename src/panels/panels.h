// The panel editors that the main loop hands the cursor to. Each finds its
// field from the cursor record, highlights it and shows its help line, acts
// on the field once on Space or a left click, and returns when the cursor
// leaves the field or right after it has acted.
#pragma once

void on_off_panel();
void size_distance_panel();
void scalars_panel();
void units_panel();
void angles_panel();
void text_extension_panel();
void arrowhead_panel();
void option_panel();
void zeroes_panel();
