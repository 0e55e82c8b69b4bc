// What the terminal sends, read from its input as bytes and decoded here
// (terminal_sequences.cpp): keys and characters go to the host kit's rules
// as keys of the shared key table, mouse reports as pointer movements and
// presses. A terminal that went away (its input at an end, or hung up) ends
// the run as a hang-up does.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/platform/exit.h"
#include "console/platform/host/host.h"
#include "console/platform/terminal/terminal_input.h"
#include "console/platform/terminal/terminal_parts.h"
#include "console/platform/video.h"

namespace terminal_backend {

namespace {

// How long the rest of a sequence may take to come after its start (Esc
// alone is the key after this wait).
constexpr int SEQUENCE_WAIT_MS = 25;
// The most bytes taken in one turn, so that a flood (a paste, a stuck key)
// still leaves the system its turns.
constexpr int READS_PER_TURN = 16;

TerminalDecoder decoder;

void take_key(const TerminalKey& key) {
  if (key.usage) host_key_typed(key.press(), 0);
}

void mouse_report(const SgrMouse& m) {
  if (too_small()) return;
  if (m.column >= SCREEN_COLUMNS || m.row >= SCREEN_ROWS) return;
  if (m.wheel || m.release) return;
  const int x = mouse_pixel_x(m.column), y = mouse_pixel_y(m.row);
  if (m.motion) {
    host_pointer_moved(x, y);
    return;
  }
  if (m.button != 0 && m.button != 2) return;
  host_pointer_pressed(x, y, m.button == 0 ? 0 : 1);
}

void take(const TerminalEvent* events, int count) {
  for (int i = 0; i < count; ++i) {
    const TerminalEvent& e = events[i];
    switch (e.kind) {
      case TerminalEvent::Key:
        take_key(e.key);
        break;
      case TerminalEvent::Character:
        host_char(e.character);
        break;
      case TerminalEvent::Mouse:
        mouse_report(e.mouse);
        break;
    }
  }
}

// The terminal is gone: the run ends as on SIGHUP.
[[noreturn]] void hung_up() { request_exit(128 + SIGHUP); }

// Waits up to ms milliseconds for bytes from the terminal, then reads and
// decodes what has come; true when something came. A wait that a signal
// ends comes back with nothing.
bool read_input(int ms) {
  pollfd p{in_fd, POLLIN, 0};
  const int ready = ::poll(&p, 1, ms);
  if (ready <= 0) return false;
  if (!(p.revents & POLLIN)) hung_up();  // POLLHUP, POLLERR or POLLNVAL alone
  unsigned char bytes[4096];
  const ssize_t n = read(in_fd, bytes, sizeof bytes);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (n <= 0) hung_up();  // the end of the input, or EIO: no terminal any more
  TerminalEvent events[TerminalDecoder::MOST_EVENTS];
  for (ssize_t i = 0; i < n; ++i) take(events, decoder.feed(bytes[i], events));
  return true;
}

// A sequence begun is given its short wait to end; then it ends as it stands.
void finish_sequence() {
  while (decoder.holding() && !end_signal_received()) {
    if (read_input(SEQUENCE_WAIT_MS)) continue;
    TerminalEvent events[TerminalDecoder::MOST_EVENTS];
    take(events, decoder.timeout(events));
  }
}

}  // namespace

// Takes whatever has come without waiting (but the short wait for the rest
// of a sequence); true when anything had. A stop and continue, or a change
// of the terminal's size, is taken here too.
bool take_input() {
  bool any = false;
  if (take_continued()) {
    set_up_again();
    any = true;
  }
  if (take_resize()) {
    size_changed();
    any = true;
  }
  for (int k = 0; k < READS_PER_TURN && read_input(0); ++k) any = true;
  finish_sequence();
  return any;
}

// Waits up to ms milliseconds (-1: until something comes) for the terminal;
// true when something came.
bool wait_input(int ms) {
  const bool came = read_input(ms);
  return take_input() || came;
}

void reset_input() { decoder = TerminalDecoder{}; }

}  // namespace terminal_backend
