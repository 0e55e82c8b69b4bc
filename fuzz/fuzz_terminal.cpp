// libFuzzer target for the terminal's input decoding: any bytes, as a
// terminal (or a paste, or line noise) sends them, through the decoder, and
// the end of the wait for a longer sequence after them. Every event must be
// one the host kit can take: a key of the shared key table, a printable
// character (no control, no C1 control, no surrogate), a mouse report on a
// cell of a terminal no larger than its forms can report; each Esc key
// comes from an Esc byte of its own; after the wait nothing is held. Input
// without Esc bytes and past ASCII gives each printable byte as its
// character and each control byte as its key, in order. A broken rule
// aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/platform/keymap.h"
#include "console/platform/terminal/terminal_input.h"

namespace {

struct Check {
  bool plain = true;  // no Esc byte, nothing past ASCII
  long esc_bytes = 0;
  long esc_keys = 0;
  long events = 0;
  const uint8_t* expected = nullptr;  // plain input: the next byte due
  const uint8_t* end = nullptr;
};

// The byte plain input gives next an event for (controls with no key give
// none).
const uint8_t* next_due(const uint8_t* p, const uint8_t* end) {
  while (p != end && (*p < 0x20 || *p == 0x7F) && terminal_char_key(*p).usage == 0) ++p;
  return p;
}

void take(Check& check, const TerminalEvent* events, int count) {
  if (count < 0 || count > TerminalDecoder::MOST_EVENTS) std::abort();
  for (int i = 0; i < count; ++i) {
    const TerminalEvent& e = events[i];
    ++check.events;
    switch (e.kind) {
      case TerminalEvent::Key: {
        if (e.key.usage == 0) std::abort();
        const KeyTranslation t = translate_key(e.key.press());
        if (t.kind == KeyTranslation::Unknown) std::abort();
        if (e.key.usage == HID_ESCAPE) ++check.esc_keys;
        break;
      }
      case TerminalEvent::Character: {
        const char32_t c = e.character;
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF ||
            (c >= 0xD800 && c <= 0xDFFF))
          std::abort();
        break;
      }
      case TerminalEvent::Mouse:
        if (e.mouse.column < 0 || e.mouse.row < 0 || e.mouse.column >= 10000 ||
            e.mouse.row >= 10000 || e.mouse.button < 0 || e.mouse.button > 3)
          std::abort();
        break;
      default:
        std::abort();
    }
    if (!check.plain) continue;
    // Plain input: this event is the next byte due, as its character or key.
    check.expected = next_due(check.expected, check.end);
    if (check.expected == check.end) std::abort();
    const uint8_t byte = *check.expected++;
    if (byte >= 0x20 && byte != 0x7F) {
      if (e.kind != TerminalEvent::Character || e.character != byte) std::abort();
    } else {
      const TerminalKey key = terminal_char_key(byte);
      if (e.kind != TerminalEvent::Key || e.key.usage != key.usage || e.key.ctrl != key.ctrl)
        std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check check;
  check.expected = data;
  check.end = data + size;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0x1B) ++check.esc_bytes;
    if (data[i] == 0x1B || data[i] >= 0x80) check.plain = false;
  }
  TerminalDecoder decoder;
  TerminalEvent events[TerminalDecoder::MOST_EVENTS];
  for (size_t i = 0; i < size; ++i) take(check, events, decoder.feed(data[i], events));
  take(check, events, decoder.timeout(events));
  if (decoder.holding()) std::abort();
  if (check.esc_keys > check.esc_bytes) std::abort();
  if (check.plain && next_due(check.expected, check.end) != check.end) std::abort();
  if (check.events > static_cast<long>(size) + TerminalDecoder::MOST_EVENTS) std::abort();
  return 0;
}
