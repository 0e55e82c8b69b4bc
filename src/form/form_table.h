// The form in one table: each box with its heading, its region and its
// highlight bar, and each field with its label, its cells, the variable it
// shows and its help. The frame, the navigation, the pointer, the value
// display, the main loop and the panels take the form's cells from here, so
// moving a field is a change of its line in this table (and of its box's
// region, should it leave it).
//
// Plain constant data, with nothing that draws: a tool or a test reads it
// without a screen (build/form_table.json is made from it for the tests).
#pragma once

#include "console/cp437.h"
#include "console/platform/video.h"
#include "console/screen.h"
#include "console/status.h"

// The boxes of the form, in the order in which the main loop looks for the
// one that holds the cursor.
enum class Box : int {
  on_off,
  size_distance,
  scalars,
  units,
  angles,
  text_extension,
  arrowhead_name,
  option,
  zeroes,
};
inline constexpr int box_count = 9;

struct FormBox {
  const char* heading;
  int heading_column, heading_row;
  // The region: the cells in which the main loop hands the cursor to the
  // box's panel, and in which the panel keeps it.
  int first_column, last_column;
  int first_row, last_row;
  // The highlight, XOR-drawn over the label of the field the cursor is on.
  const char* bar;
  int bar_column;
  // The length of a help of one line in the box: each fills the help row to
  // it, so that it covers the one before.
  int help_width;
};

inline constexpr FormBox form_boxes[box_count] = {
    // heading, its cell; region: columns, rows; bar, its column; help width
    {"On∙Off"_cp437, 4, 7, 0, 11, 8, 21, "████▌"_cp437, 2, 62},
    {"Size∙Distance"_cp437, 20, 7, 12, 38, 8, 19, "▐███▌"_cp437, 13, 62},
    {"Scalars", 22, 20, 12, 38, 21, 23, "▐█████▌"_cp437, 13, 62},
    {"Units", 52, 7, 39, 67, 8, 11, "▐█████████▌"_cp437, 40, 63},
    {"Angles", 52, 12, 39, 67, 13, 16, "▐█████████▌"_cp437, 40, 63},
    {"Text Extension", 52, 17, 39, 79, 18, 19, "▐█████▌"_cp437, 40, 63},
    {"Arrowhead Name", 52, 20, 39, 79, 21, 24, "▐████▌"_cp437, 40, 63},
    {"Option", 71, 12, 68, 79, 13, 16, "▐████████▌"_cp437, 69, 64},
    {"Zeroes", 71, 7, 68, 79, 0, 11, "▐███▌"_cp437, 69, 59},
};

constexpr const FormBox& form_box(Box box) { return form_boxes[static_cast<int>(box)]; }

constexpr bool box_holds(Box box, int column, int row) {
  const FormBox& b = form_box(box);
  return column >= b.first_column && column <= b.last_column && row >= b.first_row &&
         row <= b.last_row;
}

// What a field holds, and so how it is shown and edited.
enum class FieldKind : int {
  on_off_switch,  // "on " or "off"
  distance,       // a length in the notation of SYS UNITS
  factor,         // a scale factor in decimal notation
  integer,        // a code or a precision, typed as digits
  angle,          // BASEANGLE, in the notation of SYS ANGLE
  yes_no_switch,  // CLOCKWISE: "yes" or "no "
  text,           // a suffix of dimension text
  block_name,     // an arrow block name, looked up in blk.dat
  command,        // an option of the Option box, with no value
};

// The array of the variable set that holds a field's value.
enum class Held : int { none, ints, reals, texts };

// The help area's two places for help lines: a help of one line stands on
// the help line, one of several lines from the area's first row.
inline constexpr int help_text_column = 5;
inline constexpr int help_line_row = 3;

// The help texts of the fields.
namespace form_help {

inline constexpr const char* on_off[14] = {
    "dim∙SE1    off        Suppress Extension line 1               "_cp437,
    "dim∙SE2    off        Suppress Extension line 2               "_cp437,
    "dim∙TIH    on         Text Inside extensions is Horizontal    "_cp437,
    "dim∙TOH    on         Text Outside extensions is Horizontal   "_cp437,
    "dim∙TAD    off        place Text Above the Dimension line     "_cp437,
    "dim∙TOL    off        generate dimension TOLerances           "_cp437,
    "dim∙LIM    off        generate dimension LIMits               "_cp437,
    "dim∙ALT    off        ALTernate units selected                "_cp437,
    "dim∙ASO    off        create ASsOciative dimensions           "_cp437,
    "dim∙SHO    off        SHOw and update dimension while dragging"_cp437,
    "dim∙TOFL   off        if Text is Outside, Force a Line inside "_cp437,
    "dim∙TIX    off        place Text Inside eXtensions            "_cp437,
    "dim∙SOXD   off        Suppress Outside eXtension Dimension    "_cp437,
    "dim∙SAH    off        Separate Arrow Head blocks              "_cp437,
};

inline constexpr const char* size_distance[12] = {
    "dim∙ASZ  0.1800       Arrow SiZe                     >= 0.0   "_cp437,
    "dim∙TSZ  0.0000       Tick SiZe                      >= 0.0   "_cp437,
    "dim∙TXT  0.1800       TeXT height                    >  0.0   "_cp437,
    "dim∙CEN  0.0900       CENter mark size               - 0 +    "_cp437,
    "dim∙EXO  0.0625       EXtension line Offset          >= 0.0   "_cp437,
    "dim∙EXE  0.1800       EXtension line Extension       >= 0.0   "_cp437,
    "dim∙DLE  0.0000       Dimension Line Extension       >= 0.0   "_cp437,
    "dim∙DLI  0.3800       Dimension Line Increment       >= 0.0   "_cp437,
    "dim∙RND  0.0000       RouNDing value                 >= 0.0   "_cp437,
    "dim∙TVP  0.0000       Text Vertical Placement offset - 0 +    "_cp437,
    "dim∙TP   0.0000       Tolerance Plus                 - 0 +    "_cp437,
    "dim∙TM   0.0000       Tolerance Minus                - 0 +    "_cp437,
};

inline constexpr const char* scalars[3] = {
    "dim∙SCALE 1.0000      overall SCALE factor           >  0.0   "_cp437,
    "dim∙LFAC  1.0000      Linear unit scale FACtor       >  0.0   "_cp437,
    "dim∙ALTF  25.4000     ALTernate unit scale Factor    >  0.0   "_cp437,
};

// The five notations, each with what it makes of 15.5 at UNIT PREC 2 and
// ZIN 0.
inline constexpr const char* sys_units[5] = {
    "                      1 ∙ Scientific      1.55E+01"_cp437,
    "SYSTEM                2 ∙ Decimal         15.50"_cp437,
    "UNITS       2         3 ∙ Engineering     1'-3.50\"             "_cp437,
    "                      4 ∙ Architectural   1'-3 1/2\""_cp437,
    "                      5 ∙ Fractional      15 1/2"_cp437,
};

inline constexpr const char* units[3] = {
    "UNIT PREC   4         PRECision of dimensioning text (0..8)    "_cp437,
    "ALTD PREC   2         ALTernate unit PRECision       (0..8)    "_cp437,
    "STYLE HT  0.2000      current Style Height           >= 0.0    "_cp437,
};

// The five angle systems with 45 degrees in each.
inline constexpr const char* sys_angle[5] = {
    "                      1 ∙ Decimal degrees     45.0000"_cp437,
    "SYSTEM                2 ∙ Degrees/mins/secs   45°0'0\""_cp437,
    "ANGLE       1         3 ∙ Grads               50.0000g         "_cp437,
    "                      4 ∙ Radians             0.7854r"_cp437,
    "                      5 ∙ Surveyor's units    N 45°0'0\" E"_cp437,
};

inline constexpr const char* angl_prec[1] = {
    "ANGL PREC   0         PRECision of ANGuLar text      (0..8)    "_cp437,
};

// The compass directions of the base angle; the Angles panel writes the
// angle of each after its "=".
inline constexpr const char* baseangle[5] = {
    "                      Direction for angles :"_cp437,
    "                      East    3 o'clock  ="_cp437,
    "BASEANGLE   0         North  12 o'clock  =                     "_cp437,
    "                      West    9 o'clock  ="_cp437,
    "                      South   6 o'clock  ="_cp437,
};

inline constexpr const char* clockwise[1] = {
    "CLOCKWISE   no        Direction from base angle                "_cp437,
};

inline constexpr const char* text_extension[2] = {
    "dim∙POST    .         default suffix for dimension text        "_cp437,
    "dim∙APOST   .         default suffix for Alternate text        "_cp437,
};

inline constexpr const char* arrowhead_name[3] = {
    "dim∙BLK     .         arrow BLocK name                         "_cp437,
    "dim∙BLK1    .         first arrow BLocK name                   "_cp437,
    "dim∙BLK2    .         second arrow BLocK name                  "_cp437,
};

inline constexpr const char* exit[1] = {
    "EXIT                  EXIT and make changes                     "_cp437,
};

// A summary of the keys and the mouse buttons, on rows 1 to 6.
inline constexpr const char* help[6] = {
    "         Hilite       ∙  ← → ↑ ↓      Mouse  Summa"_cp437,
    "         Edit/Toggle  ∙  [spc] L  1   ┌─┴─┐  ┌(+)┐"_cp437,
    "HELP     End Edit     ∙  ◄─┘   R  2   │▒ ▒│  │ 1 │             "_cp437,
    "         Clear field  ∙  Esc          │L R│  │2 ♦│"_cp437,
    "         Backspace    ∙  ◄-           │   │  │ ♦ │"_cp437,
    "         Graphic Help ∙  F1           ╘═══╛  ╘═══╛"_cp437,
};

inline constexpr const char* file[1] = {
    "FILE                  Retrieve or Save RZF FILES                "_cp437,
};

inline constexpr const char* quit[1] = {
    "QUIT                  QUIT, cancel changes and return           "_cp437,
};

inline constexpr const char* zin[1] = {
    "dim∙ZIN     0   Zeroes INsert or suppress    (0..15)       "_cp437,
};

}  // namespace form_help

// The fields, in the order of the table.
enum FieldId : int {
  FIELD_SE1,
  FIELD_SE2,
  FIELD_TIH,
  FIELD_TOH,
  FIELD_TAD,
  FIELD_TOL,
  FIELD_LIM,
  FIELD_ALT,
  FIELD_ASO,
  FIELD_SHO,
  FIELD_TOFL,
  FIELD_TIX,
  FIELD_SOXD,
  FIELD_SAH,
  FIELD_ASZ,
  FIELD_TSZ,
  FIELD_TXT,
  FIELD_CEN,
  FIELD_EXO,
  FIELD_EXE,
  FIELD_DLE,
  FIELD_DLI,
  FIELD_RND,
  FIELD_TVP,
  FIELD_TP,
  FIELD_TM,
  FIELD_SCALE,
  FIELD_LFAC,
  FIELD_ALTF,
  FIELD_SYS_UNITS,
  FIELD_UNIT_PREC,
  FIELD_ALTD_PREC,
  FIELD_STYLE_HT,
  FIELD_SYS_ANGLE,
  FIELD_ANGL_PREC,
  FIELD_BASEANGLE,
  FIELD_CLOCKWISE,
  FIELD_POST,
  FIELD_APOST,
  FIELD_BLK,
  FIELD_BLK1,
  FIELD_BLK2,
  FIELD_EXIT,
  FIELD_HELP,
  FIELD_FILE,
  FIELD_QUIT,
  FIELD_ZIN,
  FIELD_COUNT,
};

struct FormField {
  FieldId id;         // the field's place in the table
  const char* label;  // as the frame shows it
  Box box;
  // The label, the cursor and the value stand on the field's row.
  int row;
  int label_column;
  int cursor_column;  // where the keyboard puts the cursor
  int value_column;   // where the value begins (0: no value)
  int width;          // the cells of the value that its entry takes (0: none)
  FieldKind kind;
  Held held;  // the variable: ints, reals or texts of the set, and its slot
  int slot;
  const char* const* help;
  int help_lines;
  const char* picture;  // the help picture of F1, when the field has one
};

namespace form_table_rows {
using enum Box;
using enum FieldKind;
using enum Held;
namespace h = form_help;

// clang-format off
inline constexpr FormField fields[FIELD_COUNT] = {
    // id           label      box             row label cursor value width kind         held slot help                   lines picture
    {FIELD_SE1,      "SE1",       on_off,          8,  3,    3,     8,    3, on_off_switch, ints,   0, &h::on_off[0],           1, "se1se2.plt"},
    {FIELD_SE2,      "SE2",       on_off,          9,  3,    3,     8,    3, on_off_switch, ints,   1, &h::on_off[1],           1, "se1se2.plt"},
    {FIELD_TIH,      "TIH",       on_off,         10,  3,    3,     8,    3, on_off_switch, ints,   2, &h::on_off[2],           1, "ad.plt"},
    {FIELD_TOH,      "TOH",       on_off,         11,  3,    3,     8,    3, on_off_switch, ints,   3, &h::on_off[3],           1, "ad.plt"},
    {FIELD_TAD,      "TAD",       on_off,         12,  3,    3,     8,    3, on_off_switch, ints,   4, &h::on_off[4],           1, "ad.plt"},
    {FIELD_TOL,      "TOL",       on_off,         13,  3,    3,     8,    3, on_off_switch, ints,   5, &h::on_off[5],           1, "ad.plt"},
    {FIELD_LIM,      "LIM",       on_off,         14,  3,    3,     8,    3, on_off_switch, ints,   6, &h::on_off[6],           1, "ad.plt"},
    {FIELD_ALT,      "ALT",       on_off,         15,  3,    3,     8,    3, on_off_switch, ints,   7, &h::on_off[7],           1, "ad.plt"},
    {FIELD_ASO,      "ASO",       on_off,         16,  3,    3,     8,    3, on_off_switch, ints,   8, &h::on_off[8],           1, "ad.plt"},
    {FIELD_SHO,      "SHO",       on_off,         17,  3,    3,     8,    3, on_off_switch, ints,   9, &h::on_off[9],           1, "ad.plt"},
    {FIELD_TOFL,     "TOFL",      on_off,         18,  2,    3,     8,    3, on_off_switch, ints,  10, &h::on_off[10],          1, "ad.plt"},
    {FIELD_TIX,      "TIX",       on_off,         19,  3,    3,     8,    3, on_off_switch, ints,  11, &h::on_off[11],          1, "ad.plt"},
    {FIELD_SOXD,     "SOXD",      on_off,         20,  2,    3,     8,    3, on_off_switch, ints,  12, &h::on_off[12],          1, "ad.plt"},
    {FIELD_SAH,      "SAH",       on_off,         21,  3,    3,     8,    3, on_off_switch, ints,  13, &h::on_off[13],          1, "ad.plt"},
    {FIELD_ASZ,      "ASZ",       size_distance,   8, 14,   14,    20,   19, distance,      reals,  0, &h::size_distance[0],    1, "asz.plt"},
    {FIELD_TSZ,      "TSZ",       size_distance,   9, 14,   14,    20,   19, distance,      reals,  1, &h::size_distance[1],    1, "ad.plt"},
    {FIELD_TXT,      "TXT",       size_distance,  10, 14,   14,    20,   19, distance,      reals,  2, &h::size_distance[2],    1, "ad.plt"},
    {FIELD_CEN,      "CEN",       size_distance,  11, 14,   14,    20,   19, distance,      reals,  3, &h::size_distance[3],    1, "ad.plt"},
    {FIELD_EXO,      "EXO",       size_distance,  12, 14,   14,    20,   19, distance,      reals,  4, &h::size_distance[4],    1, "ad.plt"},
    {FIELD_EXE,      "EXE",       size_distance,  13, 14,   14,    20,   19, distance,      reals,  5, &h::size_distance[5],    1, "ad.plt"},
    {FIELD_DLE,      "DLE",       size_distance,  14, 14,   14,    20,   19, distance,      reals,  6, &h::size_distance[6],    1, "ad.plt"},
    {FIELD_DLI,      "DLI",       size_distance,  15, 14,   14,    20,   19, distance,      reals,  7, &h::size_distance[7],    1, "ad.plt"},
    {FIELD_RND,      "RND",       size_distance,  16, 14,   14,    20,   19, distance,      reals,  8, &h::size_distance[8],    1, "ad.plt"},
    {FIELD_TVP,      "TVP",       size_distance,  17, 14,   14,    20,   19, distance,      reals,  9, &h::size_distance[9],    1, "ad.plt"},
    {FIELD_TP,       "TP",        size_distance,  18, 15,   14,    20,   19, distance,      reals, 10, &h::size_distance[10],   1, "ad.plt"},
    {FIELD_TM,       "TM",        size_distance,  19, 15,   14,    20,   19, distance,      reals, 11, &h::size_distance[11],   1, "ad.plt"},
    {FIELD_SCALE,    "SCALE",     scalars,        21, 14,   14,    20,   19, factor,        reals, 12, &h::scalars[0],          1, "scale.plt"},
    {FIELD_LFAC,     "LFAC",      scalars,        22, 14,   14,    20,   19, factor,        reals, 13, &h::scalars[1],          1, "ad.plt"},
    {FIELD_ALTF,     "ALTF",      scalars,        23, 14,   14,    20,   19, factor,        reals, 14, &h::scalars[2],          1, "ad.plt"},
    {FIELD_SYS_UNITS,"SYS UNITS", units,           8, 41,   41,    52,    1, integer,       ints,  16, h::sys_units,            5, "units.plt"},
    {FIELD_UNIT_PREC,"UNIT PREC", units,           9, 41,   41,    52,    1, integer,       ints,  17, &h::units[0],            1, "ad.plt"},
    {FIELD_ALTD_PREC,"ALTD PREC", units,          10, 41,   41,    52,    1, integer,       ints,  14, &h::units[1],            1, "ad.plt"},
    {FIELD_STYLE_HT, "STYLE HT",  units,          11, 41,   41,    52,   16, distance,      reals, 16, &h::units[2],            1, "ad.plt"},
    {FIELD_SYS_ANGLE,"SYS ANGLE", angles,         13, 41,   41,    52,    1, integer,       ints,  18, h::sys_angle,            5, "angles.plt"},
    {FIELD_ANGL_PREC,"ANGL PREC", angles,         14, 41,   41,    52,    1, integer,       ints,  19, h::angl_prec,            1, nullptr},
    {FIELD_BASEANGLE,"BASEANGLE", angles,         15, 41,   41,    52,   16, angle,         reals, 15, h::baseangle,            5, "ad.plt"},
    {FIELD_CLOCKWISE,"CLOCKWISE", angles,         16, 41,   41,    52,    3, yes_no_switch, ints,  20, h::clockwise,            1, "ad.plt"},
    {FIELD_POST,     "POST",      text_extension, 18, 41,   41,    47,   15, text,          texts,  0, &h::text_extension[0],   1, "post.plt"},
    {FIELD_APOST,    "APOST",     text_extension, 19, 41,   41,    47,   15, text,          texts,  1, &h::text_extension[1],   1, "post.plt"},
    {FIELD_BLK,      "BLK",       arrowhead_name, 21, 41,   41,    47,   31, block_name,    texts,  2, &h::arrowhead_name[0],   1, "blk.plt"},
    {FIELD_BLK1,     "BLK1",      arrowhead_name, 22, 41,   41,    47,   31, block_name,    texts,  3, &h::arrowhead_name[1],   1, "blk.plt"},
    {FIELD_BLK2,     "BLK2",      arrowhead_name, 23, 41,   41,    47,   31, block_name,    texts,  4, &h::arrowhead_name[2],   1, "blk.plt"},
    {FIELD_EXIT,     "Exit",      option,         13, 71,   70,     0,    0, command,       none,   0, h::exit,                 1, nullptr},
    {FIELD_HELP,     "Help",      option,         14, 71,   70,     0,    0, command,       none,   0, h::help,                 6, nullptr},
    {FIELD_FILE,     "File",      option,         15, 71,   70,     0,    0, command,       none,   0, h::file,                 1, nullptr},
    {FIELD_QUIT,     "Quit",      option,         16, 71,   70,     0,    0, command,       none,   0, h::quit,                 1, nullptr},
    {FIELD_ZIN,      "ZIN",       zeroes,          8, 70,   70,    75,    2, integer,       ints,  15, h::zin,                  1, nullptr},
};
// clang-format on

}  // namespace form_table_rows

inline constexpr const FormField (&form_fields)[FIELD_COUNT] = form_table_rows::fields;

constexpr const FormField& form_field(FieldId id) { return form_fields[id]; }

// The field of box on row, or nullptr.
constexpr const FormField* form_field_on_row(Box box, int row) {
  for (const FormField& f : form_fields)
    if (f.box == box && f.row == row) return &f;
  return nullptr;
}

// The field that shows slot of held, or nullptr.
constexpr const FormField* form_field_of(Held held, int slot) {
  for (const FormField& f : form_fields)
    if (f.held == held && f.slot == slot) return &f;
  return nullptr;
}

// The cell at which the cursor stands after start-up, and the pointer with
// it.
inline constexpr FieldId start_field = FIELD_SE1;

// The pixels the pointer is kept to: over the cells of the cursor columns,
// from the On/Off column to the right one, and of the rows of fields, from
// one pixel into the top row down to one pixel above the pixel that stands
// for the cells of the bottom row.
struct PointerArea {
  int left, right, top, bottom;
};
inline constexpr PointerArea pointer_area = {
    cell_pointer_x(form_field(FIELD_SE1).cursor_column),
    cell_pointer_x(form_field(FIELD_ZIN).cursor_column),
    form_field(FIELD_SE1).row* CELL_HEIGHT + 1,
    cell_pointer_y(form_field(FIELD_BLK2).row) - 1,
};

// The Zeroes box shows what ZIN does to a number in the cells after the
// frame's "≈" and "=": two samples on rows from zero_samples_row, each
// centred in its zero_samples_width cells.
inline constexpr int zero_samples_column = 70;
inline constexpr int zero_samples_row = 10;
inline constexpr int zero_samples_width = 9;

// What the table must keep for the form to work: each field in the place
// its FieldId names, inside its box, on a cell of its own, with a help; each
// one-line help as long as its box asks; each variable of the set shown by
// one field.
constexpr bool form_table_is_sound() {
  // Indices, not addresses: a comparison of addresses is no constant
  // expression for every compiler mode (UBSan's null checks).
  int shown[3][21] = {};  // how many fields show each slot of ints, reals, texts
  for (int i = 0; i < FIELD_COUNT; ++i) {
    const FormField& f = form_fields[i];
    if (f.id != i) return false;
    if (!box_holds(f.box, f.cursor_column, f.row)) return false;
    if (f.help_lines < 1) return false;
    if (f.help_lines == 1 && text_length(f.help[0]) != form_box(f.box).help_width) return false;
    for (int j = i + 1; j < FIELD_COUNT; ++j)
      if (f.row == form_fields[j].row && f.cursor_column == form_fields[j].cursor_column)
        return false;
    if (f.held != Held::none) ++shown[static_cast<int>(f.held) - 1][f.slot];
  }
  constexpr int slots[3] = {21, 17, 5};
  for (int held = 0; held < 3; ++held)
    for (int slot = 0; slot < 21; ++slot)
      if (shown[held][slot] != (slot < slots[held] ? 1 : 0)) return false;
  return true;
}
static_assert(form_table_is_sound(), "every field in its box, on a cell of its own, with its help");

// The helps of several lines keep their own lengths.
static_assert(text_length(form_help::sys_units[0]) == 50 &&
                  text_length(form_help::sys_units[1]) == 47 &&
                  text_length(form_help::sys_units[2]) == 63 &&
                  text_length(form_help::sys_units[3]) == 51 &&
                  text_length(form_help::sys_units[4]) == 48,
              "the notation lines keep their own lengths");
static_assert(text_length(form_help::sys_angle[2]) == 63 &&
                  text_length(form_help::baseangle[2]) == 63,
              "the angle lines that end in blanks fill the help row to 63 characters");
static_assert(text_length(form_help::help[2]) == 63 && text_length(form_help::help[0]) == 50 &&
                  text_length(form_help::help[1]) == 50 && text_length(form_help::help[3]) == 50 &&
                  text_length(form_help::help[4]) == 50 && text_length(form_help::help[5]) == 50,
              "the summary's middle line is 63 characters, the others 50");
