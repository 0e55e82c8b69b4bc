// The poll and the pause of an interactive backend: the host's events taken
// and handed over, the frame shown when it changed, and the waits that keep
// an idle editor from spinning the processor.
#include <ctime>

#include "console/platform/exit.h"
#include "console/platform/host/host.h"
#include "console/platform/host/host_parts.h"
#include "console/platform/keyboard.h"
#include "console/platform/video.h"

namespace {

// The wait of a poll with nothing happening while the system comes to rest
// (so that the polls which count the rest come quickly and a click waiting
// for it is handed over soon), and the longest slice of a pause (so that a
// signal from outside is looked at).
constexpr int SETTLE_WAIT_MS = 10;
constexpr int PAUSE_SLICE_MS = 100;
// A system that draws and polls in quick turns is shown at most this often;
// an idle one at once.
constexpr uint64_t PRESENT_INTERVAL_MS = 8;

uint32_t generation_at_last_poll;
uint32_t shown_generation;
bool shown_once;
uint64_t last_present_ms;
uint64_t last_yield_ms;

void present_if_changed(const HostPort& port, bool idle) {
  const bool changed =
      !shown_once || shown_generation != frame_generation || (port.stale && port.stale());
  if (!changed) return;
  const uint64_t now = host_now_ms();
  if (!idle && now - last_present_ms < PRESENT_INTERVAL_MS) return;
  port.present();
  shown_generation = frame_generation;
  shown_once = true;
  last_present_ms = now;
}

void tell_rest(const HostPort& port, bool at_rest) {
  if (port.rest_changed) port.rest_changed(at_rest);
}

}  // namespace

uint64_t host_now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000;
}

void host_open() {
  host_kit::reset_input();
  generation_at_last_poll = frame_generation;
  shown_once = false;
  last_present_ms = last_yield_ms = 0;
  set_key_pacing(true);
}

void host_close() { set_key_pacing(false); }

void host_poll(const HostPort& port) {
  end_if_signalled();
  const bool had_events = port.take_events();
  const bool at_rest = host_kit::release_input_at_poll();
  release_paced_key();
  const bool busy = had_events || key_waiting() || frame_generation != generation_at_last_poll;
  generation_at_last_poll = frame_generation;
  present_if_changed(port, !busy);
  if (port.hold) port.hold();
  end_if_signalled();
  tell_rest(port, at_rest);
  if (busy) {
    if (port.yield_interval_ms > 0 &&
        host_now_ms() - last_yield_ms >= static_cast<uint64_t>(port.yield_interval_ms)) {
      port.wait_events(0);
      last_yield_ms = host_now_ms();
    }
    return;
  }
  if (port.wait_events(at_rest ? port.idle_wait_ms : SETTLE_WAIT_MS)) {
    host_kit::release_input();
    release_paced_key();
    present_if_changed(port, true);
  }
  last_yield_ms = host_now_ms();
  end_if_signalled();
}

void host_pause(const HostPort& port, int seconds) {
  tell_rest(port, false);
  const uint64_t end = host_now_ms() + static_cast<uint64_t>(seconds) * 1000;
  for (;;) {
    end_if_signalled();
    port.take_events();
    host_kit::release_input();
    present_if_changed(port, true);
    const uint64_t now = host_now_ms();
    if (now >= end) break;
    const uint64_t left = end - now;
    port.wait_events(static_cast<int>(left < PAUSE_SLICE_MS ? left : PAUSE_SLICE_MS));
  }
  release_all_paced_keys();
  generation_at_last_poll = frame_generation;
  last_yield_ms = host_now_ms();
}
