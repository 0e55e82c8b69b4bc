/*
 * Shifts the frame generation of each keyless poll through a window of three; a poll with a key
 * waiting leaves count and window untouched.
 */
#include "console/platform/host/settle.h"

#include "console/platform/keyboard.h"
#include "console/platform/video.h"

bool SettleWatch::poll() {
  if (key_waiting()) return false;
  generations[0] = generations[1];
  generations[1] = generations[2];
  generations[2] = frame_generation;
  ++polls_since_event;
  return polls_since_event >= 3 && generations[0] == generations[2] &&
         generations[1] == generations[2];
}
