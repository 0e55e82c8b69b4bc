/*
 * Shifts the frame generation into a three-poll history, which must be uniform for rest.
 */
#include "console/platform/settle.h"

#include "console/platform/platform.h"

bool SettleWatch::poll() {
  uint16_t waiting;
  // A waiting key leaves both count and history untouched.
  if (key_buffer_peek(&waiting)) return false;
  generations[0] = generations[1];
  generations[1] = generations[2];
  generations[2] = frame_generation;
  ++polls_since_event;
  return polls_since_event >= 3 && generations[0] == generations[2] &&
         generations[1] == generations[2];
}
