#include "console/cp437.h"
#include "console/screen.h"
#include "form/form.h"

namespace {
constexpr const char* help_frame =
    "│                                                                              │"_cp437;
}

const char* const form_lines[25] = {
    "",
    help_frame,
    help_frame,
    help_frame,
    help_frame,
    help_frame,
    help_frame,
    "├── On∙Off ─┬────── Size∙Distance ─────┬─────────── Units ──────────┬─ Zeroes ─┤"_cp437,
    "│  SE1      │ ASZ                      │ SYS UNITS                  │ ZIN      │"_cp437,
    "│  SE2      │ TSZ                      │ UNIT PREC                  ├──────────┤"_cp437,
    "│  TIH      │ TXT                      │ ALTD PREC                  │≈         │"_cp437,
    "│  TOH      │ CEN                      │ STYLE HT                   │=         │"_cp437,
    "│  TAD      │ EXO                      │ ∙ ──────── Angles ────── ∙ ├─ Option ─┤"_cp437,
    "│  TOL      │ EXE                      │ SYS ANGLE                  │  Exit    │"_cp437,
    "│  LIM      │ DLE                      │ ANGL PREC                  │  Help    │"_cp437,
    "│  ALT      │ DLI                      │ BASEANGLE                  │  File    │"_cp437,
    "│  ASO      │ RND                      │ CLOCKWISE                  │  Quit    │"_cp437,
    "│  SHO      │ TVP                      ├─────────── Text Extension ─┴──────────┤"_cp437,
    "│ TOFL      │  TP                      │ POST                                  │"_cp437,
    "│  TIX      │  TM                      │ APOST                                 │"_cp437,
    "│ SOXD      ├──────── Scalars ─────────┼─────────── Arrowhead Name ────────────┤"_cp437,
    "│  SAH      │ SCALE                    │ BLK                                   │"_cp437,
    "├───────────┤ LFAC                     │ BLK1                                  │"_cp437,
    "│ *SELECT*  │ ALTF                     │ BLK2                                  │"_cp437,
    "└───────────┴──────────────────────────┴───────────────────────────────────────┘"_cp437,
};

void draw_form_frame() {
  for (int row = 1; row <= 24; ++row) print_at(form_lines[row], colour_label, draw_plain, 0, row);
}
