// The rules of the variable set that hold however a value is changed, on the
// form or from the command line: what a switch changes along with it, the
// range each real takes from an entry, and what the form makes of the
// values when it shows them. Plain procedures on dim_var_set, with no
// screen.
//
// Usage:
//   toggle_switch(slot)              a switch (or CLOCKWISE) toggled; returns
//                                    the slot turned off with it, or -1
//   real_range(slot)                 what a real takes: 0 or more, more than 0,
//                                    any value
//   real_entry_kept(slot, old, new)  whether an entry's new value stays
//   fit_values_to_the_form()         texts cut at their line feed,
//                                    precisions above 8 lowered to 8
#pragma once

// Toggles the integer in slot by meaning: any value other than 0 is on and
// becomes 0, 0 becomes 1. TOL and LIM exclude each other: switching one of
// them on switches the other off. Returns the slot of the switch switched off
// along with it, or -1 when none was.
int toggle_switch(int slot);

// What an entry of a real may give, as the field's help line states it.
enum class RealRange {
  at_least_zero,  // ">= 0.0": a negative value is refused
  above_zero,     // ">  0.0": zero and negative values are refused
  any_sign,       // "- 0 +": nothing is refused
};

// The range of the real in slot (BASEANGLE takes any angle).
RealRange real_range(int slot);

// True when an entry that turned the real in slot from old into entered
// keeps its value; otherwise the old value comes back with " *RANGE*". The
// lengths of the Size/Distance box are tested only when the value changed,
// so that a value from a file outside its range stays when it is entered
// again; the factors and STYLE HT are tested on every entry.
bool real_entry_kept(int slot, double old, double entered);

// What the form makes of the set the first time it shows a value that it
// cannot show as it is held, and so what EXIT and the settings files take: a
// text still holding the line feed of its dim.dat line is cut at its last
// one, and a precision above 8, which no notation has, becomes 8.
void fit_values_to_the_form();
