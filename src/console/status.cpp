#include "console/status.h"

#include "console/platform/backend.h"
#include "console/screen.h"

namespace {

const char* status_word(Status status) {
  switch (status) {
    case Status::syntax:
      return "*SYNTAX*";
    case Status::range:
      return " *RANGE*";
    case Status::clear:
      return " *CLEAR*";
    case Status::error:
      break;
  }
  return " *ERROR*";
}

}  // namespace

void show_status(Status status) {
  int column, row;
  get_text_cursor(&column, &row);
  print_at(status_word(status), colour_value, draw_plain, 2, 23);
  if (status != Status::clear) ring_bell();
  set_text_cursor(column, row);
}

void pause_seconds(int seconds) {
  if (seconds >= 0) platform->pause(seconds);
}
