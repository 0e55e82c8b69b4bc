// The rule of rest, one for every backend: the system has settled when it
// polls for input with no key waiting, at least three such polls have
// passed since the last input event, and the screen did not change across
// the last three of them. The script player releases its next event then,
// the host kit hands a press over then, and the page tells its tests so.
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
