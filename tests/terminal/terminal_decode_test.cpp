// The terminal's bytes as the system's keys: the sequences of the terminals
// in use (xterm, tmux and GNU screen, PuTTY, rxvt, the Linux console, kitty)
// give the key codes of the same keys in the window; sequences of no key
// give nothing at all; floods and broken sequences end cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform/codepage.h"
#include "console/platform/keymap.h"
#include "console/platform/keys.h"
#include "console/platform/terminal/terminal_input.h"

namespace {

// What the system would get for each event: the key code (as the window's
// key table gives it), "c" and the code page byte for a character, "mouse"
// and the cell for a mouse report.
std::vector<std::string> decode(const std::string& bytes, bool wait_ends = true) {
  TerminalDecoder decoder;
  std::vector<std::string> out;
  TerminalEvent events[TerminalDecoder::MOST_EVENTS];
  auto take = [&](int n) {
    for (int i = 0; i < n; ++i) {
      char text[64];
      const TerminalEvent& e = events[i];
      if (e.kind == TerminalEvent::Key) {
        const KeyTranslation t = translate_key(e.key.press());
        if (t.kind == KeyTranslation::Code)
          std::snprintf(text, sizeof text, "%04X", t.code);
        else
          std::snprintf(text, sizeof text, "key %02X kind %d", e.key.usage, t.kind);
      } else if (e.kind == TerminalEvent::Character) {
        const int code =
            e.character < 0x80 ? static_cast<int>(e.character) : cp437_from_unicode(e.character);
        std::snprintf(text, sizeof text, "c%02X", code & 0xFF);
      } else {
        std::snprintf(text, sizeof text, "mouse %d %d %d%s%s", e.mouse.button, e.mouse.column,
                      e.mouse.row, e.mouse.motion ? " motion" : "", e.mouse.release ? " up" : "");
      }
      out.push_back(text);
    }
  };
  for (unsigned char byte : bytes) take(decoder.feed(byte, events));
  if (wait_ends) take(decoder.timeout(events));
  EXPECT_FALSE(wait_ends && decoder.holding());
  return out;
}

std::string codes(const std::vector<std::string>& list) {
  std::string s;
  for (const std::string& c : list) s += (s.empty() ? "" : " ") + c;
  return s;
}

struct Case {
  const char* what;
  std::string bytes;
  const char* expected;  // the events, as decode() names them; "" for none
};

TEST(TerminalDecode, TheKeysOfTheTerminalsInUse) {
  const Case cases[] = {
      // tmux and GNU screen (TERM=screen, tmux-256color): xterm's modifiers.
      {"Shift+Up", "\033[1;2A", "4800"},
      {"Ctrl+Left", "\033[1;5D", "7300"},
      {"Alt+Left", "\033[1;3D", "9B00"},
      {"Shift+F5", "\033[15;2~", "5800"},
      {"Ctrl+F1", "\033[1;5P", "5E00"},
      {"Shift+Home", "\033[1;2H", "4700"},
      {"Ctrl+Home", "\033[1;5H", "7700"},
      {"Ctrl+End", "\033[1;5F", "7500"},
      {"Alt+Enter", "\033\r", "1C00"},
      {"Alt+.", "\033.", "3400"},
      {"Alt+x", "\033x", "2D00"},
      {"Alt+Shift+x", "\033X", "2D00"},
      {"Alt+2", "\0332", "7900"},
      {"Ctrl+Alt+A", "\033\001", "1E00"},
      {"Alt+Backspace", "\033\177", "0E00"},
      // xterm and its followers.
      {"Up", "\033[A", "4800"},
      {"Up, application mode", "\033OA", "4800"},
      {"Home", "\033[H", "4700"},
      {"End, application mode", "\033OF", "4F00"},
      {"F1", "\033OP", "3B00"},
      {"Shift+F1, old xterm", "\033O2P", "5400"},
      {"Shift+F1", "\033[1;2P", "5400"},
      {"Alt+F4", "\033[1;3S", "6B00"},
      {"F5", "\033[15~", "3F00"},
      {"F10", "\033[21~", "4400"},
      {"F12", "\033[24~", "8600"},
      {"Ctrl+PgDn", "\033[6;5~", "7600"},
      {"Delete", "\033[3~", "5300"},
      {"Insert", "\033[2~", "5200"},
      {"Shift+Tab", "\033[Z", "0F00"},
      {"Keypad Enter", "\033OM", "1C0D"},
      {"Keypad 7, application mode", "\033Ow", "4737"},
      {"Keypad 5, Num Lock off", "\033[E", "4C00"},
      // PuTTY, screen, the Linux console: Home and End numbered.
      {"PuTTY Home", "\033[1~", "4700"},
      {"PuTTY End", "\033[4~", "4F00"},
      {"PuTTY F1", "\033[11~", "3B00"},
      {"PuTTY F2", "\033[12~", "3C00"},
      {"PuTTY Alt+Up", "\033\033[A", "9800"},
      // rxvt.
      {"rxvt Home", "\033[7~", "4700"},
      {"rxvt End", "\033[8~", "4F00"},
      {"rxvt Shift+Up", "\033[a", "4800"},
      {"rxvt Ctrl+Up", "\033Oa", "8D00"},
      {"rxvt Ctrl+Insert", "\033[2^", "9200"},
      {"rxvt Ctrl+F1", "\033[11^", "5E00"},
      {"rxvt Shift+Home", "\033[7$", "4700"},
      // The Linux console.
      {"Linux F1", "\033[[A", "3B00"},
      {"Linux F5", "\033[[E", "3F00"},
      // modifyOtherKeys and CSI u (xterm, kitty, foot, WezTerm).
      {"Ctrl+Tab, modifyOtherKeys", "\033[27;5;9~", "9400"},
      {"Shift+Enter, modifyOtherKeys", "\033[27;2;13~", "1C0D"},
      {"Ctrl+A, modifyOtherKeys", "\033[27;5;97~", "1E01"},
      {"Ctrl+A, CSI u", "\033[97;5u", "1E01"},
      {"Alt+x, CSI u", "\033[120;3u", "2D00"},
      {"Shift+a, CSI u", "\033[97;2u", "c41"},
      {"Esc, CSI u", "\033[27u", "011B"},
      {"Enter, CSI u with sub-parameters", "\033[13:13;1u", "1C0D"},
      // Control characters and text.
      {"Tab, Enter, Backspace", "\t\r\177", "0F09 1C0D 0E08"},
      {"Ctrl+A", "\001", "1E01"},
      {"letters", "aZ", "c61 c5A"},
      {"UTF-8", "\xc3\xa9\xe2\x94\x80", "c82 cC4"},
      // Mouse reports.
      {"SGR press", "\033[<0;21;7M", "mouse 0 20 6"},
      {"SGR motion", "\033[<35;11;6M", "mouse 3 10 5 motion"},
      {"SGR release", "\033[<0;21;7m", "mouse 0 20 6 up"},
      {"X10 press", std::string("\033[M") + char(32) + char(33 + 20) + char(33 + 6),
       "mouse 0 20 6"},
      {"X10 release", std::string("\033[M") + char(35) + "!!", "mouse 3 0 0 up"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, codes(decode(c.bytes))) << c.what;
}

TEST(TerminalDecode, SequencesOfNoKeyGiveNothing) {
  // Each is followed by a key typed at once, which must come through whole.
  const Case cases[] = {
      {"focus in", "\033[I", ""},
      {"focus out", "\033[O", ""},
      {"Menu", "\033[29~", ""},
      {"F13", "\033[25~", ""},
      {"bracketed paste marks", "\033[200~x\033[201~", "c78"},
      {"a device attributes answer", "\033[?1;2c", ""},
      {"a cursor position answer with a private mark", "\033[>0;95;0c", ""},
      {"an unknown final", "\033[5y", ""},
      {"modifiers no terminal sends", "\033[1;999A", ""},
      {"a code past Unicode", "\033[2000000u", ""},
      {"a surrogate", "\033[55555u", ""},
      {"Alt with a character of no key", "\033\xc3\xa9", ""},
      {"SGR mouse out of range", "\033[<0;0;7M", ""},
      {"a thousand parameters", "\033[" + std::string(2000, '1') + std::string(1000, ';') + "x",
       ""},
      {"parameters with intermediates", "\033[1 q", ""},
      {"a stray continuation byte", "\x80", ""},
      {"a cut UTF-8 character", "\xe2\x94", ""},
      {"a C1 control in UTF-8", "\xc2\x9b", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got = decode(c.bytes + "\033[B");
    ASSERT_FALSE(got.empty()) << c.what;
    EXPECT_EQ("5000", got.back()) << c.what << ": the Down after it";
    got.pop_back();
    EXPECT_EQ(c.expected, codes(got)) << c.what;
  }
}

TEST(TerminalDecode, EscAloneAndCutSequences) {
  // Esc alone is the key once the wait for more is over; Esc with "[" or
  // "O" alone is Alt with that key; a sequence cut by another byte gives way
  // to that byte.
  EXPECT_EQ("011B", codes(decode("\033")));
  EXPECT_EQ("", codes(decode("\033", false))) << "held while the wait goes on";
  EXPECT_EQ("011B 011B", codes(decode("\033\033")));
  EXPECT_EQ("1A00", codes(decode("\033[")));
  EXPECT_EQ("1800", codes(decode("\033O")));
  EXPECT_EQ("011B 1A00", codes(decode("\033\033[")));
  EXPECT_EQ("", codes(decode("\033[1;")));
  EXPECT_EQ("1C0D", codes(decode("\033[1;\r")));
  EXPECT_EQ("1A00 1C0D", codes(decode("\033[\r")));
  EXPECT_EQ("4800", codes(decode("\033[1;\033[A")));
  EXPECT_EQ("c28", codes(decode("\xc3(")));
}

TEST(TerminalDecode, AFloodOfEscBytesIsThatManyEscKeys) {
  const std::string flood(150000, '\033');
  TerminalDecoder decoder;
  TerminalEvent events[TerminalDecoder::MOST_EVENTS];
  long escapes = 0, others = 0;
  auto count = [&](int n) {
    for (int i = 0; i < n; ++i)
      (events[i].kind == TerminalEvent::Key && events[i].key.usage == HID_ESCAPE ? escapes
                                                                                 : others)++;
  };
  for (unsigned char byte : flood) count(decoder.feed(byte, events));
  count(decoder.timeout(events));
  EXPECT_EQ(150000, escapes);
  EXPECT_EQ(0, others);
  EXPECT_FALSE(decoder.holding());
}

}  // namespace
