// What the files of the host kit share with each other (not a header for
// the backends; see host.h).
#pragma once

namespace host_kit {

// Counts one poll of the system for the rule of rest and hands over the
// queued input as far as the system is ready for it; true when the system
// is at rest with nothing waiting for it.
bool release_input_at_poll();
// Hands over what need not wait for rest (during a pause, or after a wait).
void release_input();
void reset_input();

}  // namespace host_kit
