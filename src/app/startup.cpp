// Start-up, the main loop that hands control to the panel under the cursor,
// and shut-down.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>

#include "console/cp437.h"
#include "console/input.h"
#include "console/platform/dumps.h"
#include "console/platform/platform.h"
#include "console/screen.h"
#include "console/status.h"
#include "core/dimdat.h"
#include "core/dimvars.h"
#include "core/state_dump.h"
#include "form/form.h"
#include "form/values.h"
#include "panels/panels.h"
#include "pictures/picture.h"

namespace {

struct Heading {
  const char* text;
  int column;
  int row;
};

const Heading headings[9] = {
    {"On∙Off"_cp437, 4, 7},           {"Scalars"_cp437, 22, 20}, {"Units"_cp437, 52, 7},
    {"Size∙Distance"_cp437, 20, 7},   {"Angles"_cp437, 52, 12},  {"Text Extension"_cp437, 52, 17},
    {"Arrowhead Name"_cp437, 52, 20}, {"Zeroes"_cp437, 71, 7},   {"Option"_cp437, 71, 12},
};

constexpr const char* title_text =
    "┌─── Name ─── Default ──── Description ────────── ◄══ d i m ∙ d a t ══► ───────┐"_cp437;
constexpr const char* title_bar =
    " ██████████████████████████████████████████████████████████████████████████████ "_cp437;

// The region table of the main loop: which panel runs for which cells.
struct Region {
  int first_column, last_column;
  int first_row, last_row;
  void (*panel)();
};

const Region regions[9] = {
    {0, 11, 8, 21, on_off_panel},            // On/Off
    {12, 38, 8, 19, size_distance_panel},    // Size/Distance
    {12, 38, 21, 23, scalars_panel},         // Scalars
    {39, 67, 8, 11, units_panel},            // Units
    {39, 67, 13, 16, angles_panel},          // Angles
    {39, 79, 18, 19, text_extension_panel},  // Text Extension
    {39, 79, 21, 24, arrowhead_panel},       // Arrowhead Name
    {68, 79, 13, 16, option_panel},          // Option
    {68, 79, 0, 11, zeroes_panel},           // Zeroes
};

}  // namespace

void start_up() {
  // What the platform asks of the system, before the first poll: the
  // keyboard filter every key passes, the state the state dump writes, and
  // the end of the program, which the backends (a closed window, a script
  // played to its end) and the system above (Esc, EXIT, QUIT) ask for
  // through request_exit, as do the signals from outside that end a run.
  set_key_filter(ctrl_key_filter);
  set_state_source(state_dump_text);
  set_exit_handler(shut_down);
  install_break_handler();
  compute_angle_constants();

  set_graphics_mode();
  set_palette(black_palette);
  draw_form_frame();
  print_at(title_text, colour_label, draw_plain, 0, 0);
  print_at(title_bar, colour_label, draw_xor, 0, 0);
  for (const Heading& h : headings) print_at(h.text, colour_heading, draw_plain, h.column, h.row);

  const int load = load_dim_dat("dim.dat");
  dim_var_set.ints[SLOT_SYS_ANGLE] = sys_angle_from_dim_dat(dim_var_set.ints[SLOT_SYS_ANGLE]);
  show_all_values();
  set_palette(form_palette);

  draw_picture("rzlogo.plt");
  print_at("dimedit " DIMEDIT_VERSION ": dimension variables", colour_value, draw_plain, 41, 1);
  if (load == -1) {
    print_at("dim.dat NOT found: defaults shown", colour_label, draw_plain, 41, 5);
  } else if (load > 0) {
    char message[40];
    std::snprintf(message, sizeof message, "dim.dat damaged at item %d", load);
    print_at(message, colour_label, draw_plain, 41, 5);
  }

  has_mouse = mouse_driver_answers();
  if (!has_mouse) print_at("Mouse NOT installed", colour_label, draw_plain, 41, 6);
  pause_seconds(2);
  if (has_mouse) setup_mouse();
  clear_help_area();

  cursor_state.help_state = HELP_NONE;
  cursor_state.column = 3;
  cursor_state.row = 8;
  for (;;) main_loop_turn();
}

void main_loop_turn() {
  cursor_state.button = 0;
  if (key_ready()) navigate_key();
  const int column = cursor_state.column;
  const int row = cursor_state.row;
  for (const Region& r : regions) {
    if (column >= r.first_column && column <= r.last_column && row >= r.first_row &&
        row <= r.last_row) {
      if (r.panel) r.panel();
      return;
    }
  }
}

void shut_down(int status) {
  call_mouse_driver(MOUSE_RESET);
  flush_keys();
  set_graphics_mode();
  restore_video_mode();
  platform->close();
  std::fflush(stdout);
  std::exit(status);
}
