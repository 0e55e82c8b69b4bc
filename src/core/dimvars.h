// The one set of dimensioning variables, the shared cursor record and the
// angle constants. All three are process-wide data read and written directly
// by every part of the editor.
#pragma once

#include <cstdint>

struct DimVarSet {
  int16_t ints[21];   // switches, codes and precisions
  double reals[17];   // sizes, factors, the base angle
  char texts[5][35];  // POST, APOST, BLK, BLK1, BLK2: 34 characters and NUL
};

struct CursorState {
  // Each field is written whole by the mouse event handler and re-read by the
  // main code on every pass, so they are volatile.
  volatile int16_t button;      // bit 0 left, bit 1 right, as the driver reports
  volatile int16_t column;      // cursor cell column 0..79
  volatile int16_t row;         // cursor cell row 0..24
  volatile int16_t help_state;  // a HelpState
};

// What help_state says of the help area.
enum HelpState : int16_t {
  HELP_NONE = 0,   // nothing asked: the area holds the field's help line
  HELP_ASKED = 1,  // F1 asked for the field's help picture
  HELP_SHOWN = 2,  // a help picture or example fills the area
};

extern DimVarSet dim_var_set;
extern CursorState cursor_state;

// Slots of ints.
enum : int {
  SLOT_SE1 = 0,
  SLOT_SE2 = 1,
  SLOT_TIH = 2,
  SLOT_TOH = 3,
  SLOT_TAD = 4,
  SLOT_TOL = 5,
  SLOT_LIM = 6,
  SLOT_ALT = 7,
  SLOT_ASO = 8,
  SLOT_SHO = 9,
  SLOT_TOFL = 10,
  SLOT_TIX = 11,
  SLOT_SOXD = 12,
  SLOT_SAH = 13,
  SLOT_ALTD_PREC = 14,
  SLOT_ZIN = 15,
  SLOT_SYS_UNITS = 16,
  SLOT_UNIT_PREC = 17,
  SLOT_SYS_ANGLE = 18,
  SLOT_ANGL_PREC = 19,
  SLOT_CLOCKWISE = 20,
};

// Slots of reals.
enum : int {
  SLOT_ASZ = 0,
  SLOT_TSZ = 1,
  SLOT_TXT = 2,
  SLOT_CEN = 3,
  SLOT_EXO = 4,
  SLOT_EXE = 5,
  SLOT_DLE = 6,
  SLOT_DLI = 7,
  SLOT_RND = 8,
  SLOT_TVP = 9,
  SLOT_TP = 10,
  SLOT_TM = 11,
  SLOT_SCALE = 12,
  SLOT_LFAC = 13,
  SLOT_ALTF = 14,
  SLOT_BASEANGLE = 15,
  SLOT_STYLE_HT = 16,
};

// Slots of texts.
enum : int {
  SLOT_POST = 0,
  SLOT_APOST = 1,
  SLOT_BLK = 2,
  SLOT_BLK1 = 3,
  SLOT_BLK2 = 4,
};

// Angle constants, worked out once at start-up from the arctangent of 1.
extern double pi;
extern double two_pi;
extern double half_pi;
extern double three_half_pi;
extern double rad_per_deg;
extern double deg_per_rad;

void compute_angle_constants();

// Puts the set back to its state before anything is loaded: integers and
// reals 0, every text 34 blanks.
void clear_dim_var_set();
