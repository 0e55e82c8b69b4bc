// The main form: its frame, the keyboard navigation over its field grid,
// and the pointer. Its cells are those of the form table (form_table.h).
#pragma once

#include <cstdint>

// The texts of the form's 25 rows, code page 437: the rules of the boxes
// with the labels, the headings and "*SELECT*" in them; row 0 is empty (the
// title row is drawn with the headings).
extern const char* const form_lines[25];

// Draws rows 1 to 24 of the form in the label colour.
void draw_form_frame();
// Draws the title row and its bar, and the headings of the boxes in the
// heading colour.
void draw_form_headings();

// Waits for one key and moves the cursor over the field grid. Returns 20h
// for Space, the whole key code for a key with a character whose low four
// bits are not zero, 0 for F1, and otherwise the scan code.
uint16_t navigate_key();

// Sets the mouse driver up for the form (its area, the pointer's first
// place) and installs on_mouse_event as its handler.
void setup_mouse();
// Called by the mouse driver: events, button state, pointer x and y. Keeps
// the cursor record's cell and buttons.
void on_mouse_event(int16_t events, int16_t buttons, int16_t x, int16_t y);
