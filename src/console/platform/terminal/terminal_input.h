// What the terminal types, decoded from its bytes: characters (UTF-8),
// control characters and the escape sequences of keys as keys of the shared
// key table (console/platform/keymap.h), which the host kit turns into key
// codes, and mouse reports (SGR, 1006; or the older X10 form) as cells and
// the pixels they stand for. Pure procedures; the decoder's only state is
// the sequence it is in the middle of.
//
//   TerminalDecoder decoder;
//   TerminalEvent events[TerminalDecoder::MOST_EVENTS];
//   int n = decoder.feed(byte, events);           // for each byte read
//   if (decoder.holding() && nothing came within 25 ms)
//     n = decoder.timeout(events);                // a lone Esc is the key
//
// The sequences known are those of xterm and the terminals that follow it
// (VTE, Konsole, iTerm2, kitty, foot, WezTerm, Alacritty), tmux and GNU
// screen, PuTTY, rxvt and the Linux console: cursor and editing keys, F1 to
// F12, each with Shift, Ctrl and Alt; the keypad; Alt with a key (Esc
// before its character); modifyOtherKeys and CSI u reports. Any other
// sequence is swallowed whole: nothing of it reaches the system (focus
// reports, Menu, bracketed-paste marks, keys the PC keyboard lacks).
#pragma once

#include <cstdint>

#include "console/platform/keymap.h"
#include "console/platform/video.h"

// A key of the user's keyboard, by its HID usage id (0: none), with the
// modifiers the terminal's sequence says were held.
struct TerminalKey {
  uint16_t usage = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
  // The key as the shared key table takes it.
  KeyPress press() const {
    KeyPress p;
    p.usage = usage;
    p.shift = shift;
    p.ctrl = ctrl;
    p.alt = alt;
    p.num_lock = num_lock;
    return p;
  }
};

// A control character as its key: Esc, Backspace (DEL or BS), Tab, Enter
// (CR or LF), and Ctrl with a letter for the other bytes 01h..1Ah.
TerminalKey terminal_char_key(char32_t character);

// One mouse report of the SGR form: ESC [ < B ; X ; Y M (a press or a
// motion) or m (a release). text is what follows "ESC [ <", final letter
// included.
struct SgrMouse {
  int button;    // 0 left, 1 middle, 2 right, 3 none (a motion without a button)
  bool motion;   // the pointer moved (with or without a button held)
  bool release;  // a button was let go
  bool wheel;    // the wheel turned
  int column;    // the cell, counted from 0
  int row;
};
bool parse_sgr_mouse(const char* text, SgrMouse& report);

// The pixel a mouse report on a cell stands for: the cell's left edge, 11
// pixels down.
inline int mouse_pixel_x(int column) { return cell_pointer_x(column); }
inline int mouse_pixel_y(int row) { return cell_pointer_y(row); }

// One thing the terminal typed.
struct TerminalEvent {
  enum Kind { Key, Character, Mouse } kind = Key;
  TerminalKey key;         // Key
  char32_t character = 0;  // Character: a printable character (not a control)
  SgrMouse mouse{};        // Mouse
};

class TerminalDecoder {
 public:
  // The most events one byte (or the end of a wait) can complete.
  static constexpr int MOST_EVENTS = 4;
  // Takes one byte; the events it completes go to out, their number is
  // returned.
  int feed(unsigned char byte, TerminalEvent* out);
  // The terminal sent nothing more within the wait for a longer sequence:
  // what is held ends as it stands (Esc alone is the key Esc; Esc and "["
  // or "O" are Alt with that key; an unfinished sequence is dropped).
  int timeout(TerminalEvent* out);
  // Whether bytes are held for a sequence or a character not yet complete.
  bool holding() const { return state != State::Ground; }

 private:
  enum class State { Ground, Escape, EscapeEscape, Csi, Ss3, LinuxF, X10Mouse, Utf8 };
  static constexpr int MOST_HELD = 32;

  void step(unsigned char byte);
  void emit(const TerminalEvent& event);
  void emit_key(const TerminalKey& key);
  void alt_with(unsigned char byte);
  void hold(unsigned char byte);
  void introducer_alone(unsigned char introducer);
  void cut_short(unsigned char introducer, unsigned char byte);
  void enter_sequence(State sequence, bool with_alt);
  void end_csi(unsigned char final_byte);
  void end_ss3(unsigned char final_byte);
  void end_x10_mouse();

  State state = State::Ground;
  bool alt = false;       // the sequence came after an Esc of its own (Alt)
  bool dropping = false;  // Utf8: a character typed with Alt, which no key gives
  unsigned char held[MOST_HELD];
  int held_count = 0;
  bool overflow = false;  // more parameters than are held: a sequence no key sends
  int utf8_size = 0;
  TerminalEvent* output = nullptr;
  int output_count = 0;
};
