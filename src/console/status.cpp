#include "console/status.h"

#include "console/platform/platform.h"
#include "console/screen.h"

namespace {
const char* const status_messages[4] = {" *ERROR*", "*SYNTAX*", " *RANGE*", " *CLEAR*"};
}

void show_status(int number) {
  if (number < 1 || number > 4) number = 1;
  int column, row;
  get_text_cursor(&column, &row);
  print_at(status_messages[number - 1], 4, 0, 2, 23);
  if (number != 4) ring_bell();
  set_text_cursor(column, row);
}

void pause_seconds(int seconds) {
  if (seconds >= 0) platform->pause(seconds);
}
