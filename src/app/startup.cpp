// Start-up, the main loop that hands control to the panel under the cursor,
// and shut-down.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>

#include "console/input.h"
#include "console/platform/backend.h"
#include "console/platform/dumps.h"
#include "console/platform/exit.h"
#include "console/platform/keyboard.h"
#include "console/platform/mouse.h"
#include "console/screen.h"
#include "console/status.h"
#include "core/dimdat.h"
#include "core/dimvars.h"
#include "core/state_dump.h"
#include "form/form.h"
#include "form/form_table.h"
#include "form/values.h"
#include "panels/panels.h"
#include "pictures/picture.h"

namespace {

// The panel of each box of the form table, in the order of Box: the main
// loop hands the cursor to the panel of the box whose region holds it.
void (*const box_panels[box_count])() = {
    on_off_panel,         size_distance_panel, scalars_panel, units_panel,  angles_panel,
    text_extension_panel, arrowhead_panel,     option_panel,  zeroes_panel,
};

// Start-up's messages stand in the help area beside the logo, from this
// column: the version on the first row, what became of dim.dat and of the
// mouse on the last two.
constexpr int message_column = 41;
constexpr int version_row = 1;
constexpr int dim_dat_row = 5;
constexpr int mouse_row = 6;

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
  draw_form_headings();

  const int load = load_dim_dat("dim.dat");
  dim_var_set.ints[SLOT_SYS_ANGLE] = sys_angle_from_dim_dat(dim_var_set.ints[SLOT_SYS_ANGLE]);
  show_all_values();
  set_palette(form_palette);

  draw_picture("rzlogo.plt");
  print_at("dimedit " DIMEDIT_VERSION ": dimension variables", colour_value, draw_plain,
           message_column, version_row);
  if (load == -1) {
    print_at("dim.dat NOT found: defaults shown", colour_label, draw_plain, message_column,
             dim_dat_row);
  } else if (load > 0) {
    char message[40];
    std::snprintf(message, sizeof message, "dim.dat damaged at item %d", load);
    print_at(message, colour_label, draw_plain, message_column, dim_dat_row);
  }

  has_mouse = mouse_driver_answers();
  if (!has_mouse)
    print_at("Mouse NOT installed", colour_label, draw_plain, message_column, mouse_row);
  pause_seconds(2);
  if (has_mouse) setup_mouse();
  clear_help_area();

  cursor_state.help_state = HELP_NONE;
  cursor_state.column = static_cast<int16_t>(form_field(start_field).cursor_column);
  cursor_state.row = static_cast<int16_t>(form_field(start_field).row);
  for (;;) main_loop_turn();
}

void main_loop_turn() {
  cursor_state.button = 0;
  if (key_ready()) navigate_key();
  const int column = cursor_state.column;
  const int row = cursor_state.row;
  for (int box = 0; box < box_count; ++box) {
    if (box_holds(static_cast<Box>(box), column, row)) {
      box_panels[box]();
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
