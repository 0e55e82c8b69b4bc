// The rule of rest shared by the script player and the web page: the system
// has settled when it polls for input with no key waiting, at least three
// such polls have passed since the last input event, and the screen did not
// change across the last three of them.
//
// Usage:
//   SettleWatch rest;
//   rest.event_released();             // an input event went to the system
//   if (rest.poll()) ... at rest ...  // once per poll of the system
#pragma once

#include <cstdint>

struct SettleWatch {
  int polls_since_event = 0;
  uint32_t generations[3] = {};

  void event_released() { polls_since_event = 0; }
  // Counts one poll and tells whether the system is at rest.
  bool poll();
};
