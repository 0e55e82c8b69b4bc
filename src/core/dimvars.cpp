#include "core/dimvars.h"

#include <cmath>
#include <cstring>

DimVarSet dim_var_set;
CursorState cursor_state;

double pi;
double two_pi;
double half_pi;
double three_half_pi;
double rad_per_deg;
double deg_per_rad;

void compute_angle_constants() {
  const double a = std::atan(1.0);
  pi = 4 * a;
  two_pi = 8 * a;
  half_pi = 2 * a;
  three_half_pi = 6 * a;
  rad_per_deg = 4 * a / 180;
  deg_per_rad = 180 / (4 * a);
}

void clear_dim_var_set() {
  for (auto& v : dim_var_set.ints) v = 0;
  for (auto& v : dim_var_set.reals) v = 0.0;
  for (auto& t : dim_var_set.texts) {
    std::memset(t, ' ', 34);
    t[34] = '\0';
  }
}

namespace {
// The set holds blanks and zeros before anything is loaded, and the angle
// constants are usable by any code (tools, tests) that never runs start-up.
struct InitialState {
  InitialState() {
    clear_dim_var_set();
    compute_angle_constants();
  }
} initial_state;
}  // namespace
