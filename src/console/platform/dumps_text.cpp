// Placeholder: the cell reading and the state dump land with the script player.
#include "console/platform/dumps.h"

bool write_screen_text(const char*, std::string& error) {
  error = "not built yet";
  return false;
}
bool write_state(const char*, std::string& error) {
  error = "not built yet";
  return false;
}
