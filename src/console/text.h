// Texts fitted to a number of cells.
#pragma once

// The widest text pad_text delivers.
constexpr int padded_text_max = 255;

// The text left-justified in exactly width characters: cut when longer,
// filled with blanks when shorter; nullptr reads as the empty text. Widths
// below 0 count as 0, widths above padded_text_max as padded_text_max. The
// result lies in one static area that the next call overwrites; the text
// may lie in that area itself.
const char* pad_text(const char* text, int width);
