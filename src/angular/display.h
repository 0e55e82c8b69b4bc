// The display of BASEANGLE on the form.
#pragma once

// The display text of BASEANGLE in the current system at the current
// precision, 16 characters. Shows the angle by entry: the exact text is read
// back through parse_angle, which also stores BASEANGLE in the system's range.
// *refused, when given, tells whether the reader refused that text.
const char* format_angle(bool* refused = nullptr);
