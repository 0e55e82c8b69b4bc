// The text entry with checks used by both text panels, and the look-up of
// arrow block names in blk.dat, the block list of the current drawing.
#pragma once

// Edits text (a buffer of the variable set, room for 34 characters) in place
// over the field at (column, row) and returns it. On the rows of the
// Arrowhead Name box it takes a block name: the width of BLK (31), a fixed
// set of characters refused, the name looked up in blk.dat, the result
// upper-cased. Above them it takes a text suffix: the width of POST (15),
// any text as typed. "." and "dot" in any case are taken at once in both
// modes; an empty entry puts the old text back.
char* enter_name(char* text, int column, int row);

// Leaves text unchanged when blk.dat holds a word equal to it (the case of
// a to z aside), else empties it. Returns text. A missing blk.dat holds no
// names.
char* find_block_name(char* text);

// Shows the words of blk.dat in the help area, five a page.
void list_block_names();
