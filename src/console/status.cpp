/*
 * Prints a status word in its cell with the text cursor saved before and put back after, so a
 * report never disturbs typing; also passes pauses on.
 */
#include "console/status.h"

#include "console/platform/backend.h"
#include "console/screen.h"

void show_status(Status status) {
  const bool mode_word = status == Status::edit || status == Status::select;
  int column, row;
  get_text_cursor(&column, &row);
  print_at(status_word(status), mode_word ? colour_label : colour_value, draw_plain, status_column,
           status_row);
  if (!mode_word && status != Status::clear) ring_bell();
  set_text_cursor(column, row);
}

void pause_seconds(int seconds) {
  // Negative counts are dropped; 0 is passed on.
  if (seconds >= 0) platform->pause(seconds);
}
