// The terminal's bytes as keys, characters and mouse reports: a decoder of
// UTF-8 and of the escape sequences terminals send for keys (ECMA-48 CSI
// and SS3 in the forms xterm, rxvt, PuTTY, tmux, GNU screen and the Linux
// console use), one byte at a time.
#include "console/platform/codepage.h"
#include "console/platform/keymap.h"
#include "console/platform/terminal/terminal_input.h"

namespace {

constexpr unsigned char ESC = 0x1B;

TerminalKey key_of(uint16_t usage) {
  TerminalKey key;
  key.usage = usage;
  return key;
}

// The modifiers of xterm's parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8
// (taken as Alt); false for a parameter no terminal sends.
bool apply_modifiers(long parameter, TerminalKey& key) {
  if (parameter < 0) return true;  // none given
  if (parameter < 1 || parameter > 256) return false;
  const long bits = parameter - 1;
  key.shift = key.shift || (bits & 1) != 0;
  key.alt = key.alt || (bits & 2) != 0 || (bits & 8) != 0;
  key.ctrl = key.ctrl || (bits & 4) != 0;
  return true;
}

// The cursor keys by their final letter (A..D in ECMA-48's order: up, down,
// right, left), Home (H) and End (F), and the keypad's 5 (E).
uint16_t cursor_key(unsigned char final_byte) {
  switch (final_byte) {
    case 'A':
      return HID_UP;
    case 'B':
      return HID_DOWN;
    case 'C':
      return HID_RIGHT;
    case 'D':
      return HID_LEFT;
    case 'H':
      return HID_HOME;
    case 'F':
      return HID_END;
    case 'E':
      return HID_KP_1 + 4;
    default:
      return 0;
  }
}

// F1 to F4 by the letters of SS3 (P..S).
uint16_t pf_key(unsigned char final_byte) {
  return final_byte >= 'P' && final_byte <= 'S' ? static_cast<uint16_t>(HID_F1 + final_byte - 'P')
                                                : 0;
}

// The keys of the VT220's numbered sequences (ESC [ n ~): 1..8 the editing
// keys (PuTTY, screen and the Linux console send 1 and 4 for Home and End,
// rxvt 7 and 8), 11..24 the function keys F1 to F12. Others (F13 on, Help,
// Menu, the paste marks 200 and 201) stand for no key of the PC.
uint16_t numbered_key(long n) {
  switch (n) {
    case 1:
    case 7:
      return HID_HOME;
    case 2:
      return HID_INSERT;
    case 3:
      return HID_DELETE;
    case 4:
    case 8:
      return HID_END;
    case 5:
      return HID_PAGE_UP;
    case 6:
      return HID_PAGE_DOWN;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return static_cast<uint16_t>(HID_F1 + n - 11);
  if (n >= 17 && n <= 21) return static_cast<uint16_t>(HID_F1 + 5 + n - 17);
  if (n == 23 || n == 24) return static_cast<uint16_t>(HID_F11 + n - 23);
  return 0;
}

// The parameters of a CSI or SS3 sequence: up to four numbers separated by
// ';' (of a number with sub-parameters after ':', its first), -1 where one
// is left out. False when anything else stands among them.
struct Parameters {
  long value[4] = {-1, -1, -1, -1};
  int count = 0;
};

bool read_parameters(const unsigned char* text, int length, Parameters& p) {
  long* current = &p.value[0];
  bool in_sub = false;
  p.count = length > 0 ? 1 : 0;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = text[i];
    if (c >= '0' && c <= '9') {
      if (in_sub) continue;
      if (*current < 0) *current = 0;
      if (*current > 1000000) return false;
      *current = *current * 10 + (c - '0');
    } else if (c == ':') {
      in_sub = true;
    } else if (c == ';') {
      if (p.count == 4) return false;
      current = &p.value[p.count++];
      in_sub = false;
    } else {
      return false;
    }
  }
  return true;
}

// A key reported by its character code (modifyOtherKeys' ESC [ 27 ; m ; c ~
// and CSI u's ESC [ c ; m u), with the modifiers of m.
TerminalEvent coded_key(long code, long modifiers) {
  TerminalEvent event;
  TerminalKey mods;
  // A code past Unicode, or a surrogate, is no character.
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
      !apply_modifiers(modifiers, mods))
    return event;
  switch (code) {
    case 0x1B:
    case 0x0D:
    case 0x09:
    case 0x7F:
    case 0x08: {
      TerminalKey key = terminal_char_key(static_cast<char32_t>(code));
      key.shift = mods.shift;
      key.ctrl = mods.ctrl;
      key.alt = mods.alt;
      event.key = key;
      return event;
    }
    default:
      break;
  }
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return event;
  if (code >= 0x7F) {
    // A character of no key of the US keyboard: typed as it is, unless Ctrl
    // or Alt is held with it (then it gives nothing, as in the window).
    if (mods.ctrl || mods.alt) return event;
    event.kind = TerminalEvent::Character;
    event.character = static_cast<char32_t>(code);
    return event;
  }
  char32_t character = static_cast<char32_t>(code);
  // Shift with a letter reported by its unshifted code: the capital.
  if (mods.shift && character >= 'a' && character <= 'z') character = character - 'a' + 'A';
  if (!mods.ctrl && !mods.alt) {
    event.kind = TerminalEvent::Character;
    event.character = character;
    return event;
  }
  KeyPress press;
  if (!key_for_character(character, press)) return event;
  event.key.usage = press.usage;
  event.key.shift = press.shift || mods.shift;
  event.key.ctrl = mods.ctrl;
  event.key.alt = mods.alt;
  return event;
}

}  // namespace

int TerminalDecoder::feed(unsigned char byte, TerminalEvent* out) {
  output = out;
  output_count = 0;
  step(byte);
  output = nullptr;
  return output_count;
}

int TerminalDecoder::timeout(TerminalEvent* out) {
  output = out;
  output_count = 0;
  const State was = state;
  state = State::Ground;
  switch (was) {
    case State::Escape:
      emit_key(key_of(HID_ESCAPE));
      break;
    case State::EscapeEscape:
      emit_key(key_of(HID_ESCAPE));
      emit_key(key_of(HID_ESCAPE));
      break;
    case State::Csi:
    case State::Ss3:
      introducer_alone(was == State::Csi ? '[' : 'O');
      break;
    default:
      // An unfinished sequence or character is dropped.
      break;
  }
  output = nullptr;
  return output_count;
}

void TerminalDecoder::emit(const TerminalEvent& event) {
  if (output != nullptr && output_count < MOST_EVENTS) output[output_count++] = event;
}

void TerminalDecoder::emit_key(const TerminalKey& key) {
  if (!key.usage) return;
  TerminalEvent event;
  event.key = key;
  emit(event);
}

// Esc came at once before this byte: Alt with its key.
void TerminalDecoder::alt_with(unsigned char byte) {
  TerminalKey key;
  if (byte < 0x20 || byte == 0x7F) {
    key = terminal_char_key(byte);
  } else {
    KeyPress press;
    if (!key_for_character(byte, press)) return;
    key.usage = press.usage;
    key.shift = press.shift;
  }
  key.alt = true;
  emit_key(key);
}

void TerminalDecoder::hold(unsigned char byte) {
  if (held_count < MOST_HELD)
    held[held_count++] = byte;
  else
    overflow = true;
}

// Esc and the introducer of a sequence with nothing after it: Alt with "["
// or "O" (after an Esc of its own when there were two).
void TerminalDecoder::introducer_alone(unsigned char introducer) {
  if (held_count != 0 || overflow) return;
  if (alt) emit_key(key_of(HID_ESCAPE));
  alt_with(introducer);
}

// A control character or a byte past ASCII inside a sequence: the sequence
// is cut off there (Esc and the introducer alone are Alt with it), and the
// byte taken anew.
void TerminalDecoder::cut_short(unsigned char introducer, unsigned char byte) {
  introducer_alone(introducer);
  state = State::Ground;
  step(byte);
}

void TerminalDecoder::enter_sequence(State sequence, bool with_alt) {
  state = sequence;
  alt = with_alt;
  held_count = 0;
  overflow = false;
}

void TerminalDecoder::step(unsigned char byte) {
  switch (state) {
    case State::Ground:
      if (byte == ESC) {
        state = State::Escape;
      } else if (byte < 0x20 || byte == 0x7F) {
        emit_key(terminal_char_key(byte));
      } else if (byte < 0x80) {
        TerminalEvent event;
        event.kind = TerminalEvent::Character;
        event.character = byte;
        emit(event);
      } else {
        // The lead byte of a UTF-8 character; a stray continuation byte or
        // a byte no UTF-8 character starts with is dropped.
        utf8_size = byte >= 0xC2 && byte <= 0xDF   ? 2
                    : byte >= 0xE0 && byte <= 0xEF ? 3
                    : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                   : 0;
        if (utf8_size == 0) return;
        state = State::Utf8;
        dropping = false;
        held[0] = byte;
        held_count = 1;
      }
      return;

    case State::Utf8: {
      if ((byte & 0xC0) != 0x80) {
        // The character was cut short: dropped, and the byte taken anew.
        state = State::Ground;
        step(byte);
        return;
      }
      held[held_count++] = byte;
      if (held_count < utf8_size) return;
      state = State::Ground;
      char32_t code = 0;
      const int used = decode_utf8(reinterpret_cast<const char*>(held),
                                   static_cast<std::size_t>(held_count), &code);
      // C1 control characters type nothing.
      if (used != held_count || dropping || code < 0xA0) return;
      TerminalEvent event;
      event.kind = TerminalEvent::Character;
      event.character = code;
      emit(event);
      return;
    }

    case State::Escape:
      if (byte == '[') {
        enter_sequence(State::Csi, false);
      } else if (byte == 'O') {
        enter_sequence(State::Ss3, false);
      } else if (byte == ESC) {
        state = State::EscapeEscape;
      } else if (byte >= 0x80) {
        // Alt with a character of no US key: nothing, once it is whole.
        state = State::Ground;
        step(byte);
        if (state == State::Utf8) dropping = true;
      } else {
        state = State::Ground;
        alt_with(byte);
      }
      return;

    case State::EscapeEscape:
      // Esc twice: a sequence after the second is that key with Alt (rxvt,
      // PuTTY); anything else makes the first a key of its own.
      if (byte == '[' || byte == 'O') {
        enter_sequence(byte == '[' ? State::Csi : State::Ss3, true);
        return;
      }
      emit_key(key_of(HID_ESCAPE));
      if (byte == ESC) return;  // still two in a row
      state = State::Escape;
      step(byte);
      return;

    case State::Csi:
      if (held_count == 0 && !overflow && !alt && byte == '[') {
        state = State::LinuxF;
        return;
      }
      if (held_count == 0 && !overflow && byte == 'M') {
        state = State::X10Mouse;
        return;
      }
      // rxvt ends the editing and function keys with Shift in "$", which
      // ECMA-48 counts among the intermediate bytes.
      if (byte == '$' && held_count > 0 && held[0] >= '0' && held[0] <= '9') {
        end_csi(byte);
        return;
      }
      if (byte >= 0x20 && byte <= 0x3F) {
        hold(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        end_csi(byte);
      } else {
        cut_short('[', byte);
      }
      return;

    case State::Ss3:
      if ((byte >= '0' && byte <= '9') || byte == ';') {
        hold(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        end_ss3(byte);
      } else {
        cut_short('O', byte);
      }
      return;

    case State::LinuxF:
      // The Linux console's F1 to F5: ESC [ [ A to E.
      state = State::Ground;
      if (byte >= 'A' && byte <= 'E')
        emit_key(key_of(static_cast<uint16_t>(HID_F1 + byte - 'A')));
      else if (byte < 0x20 || byte >= 0x7F)
        step(byte);
      return;

    case State::X10Mouse:
      held[held_count++] = byte;
      if (held_count == 3) end_x10_mouse();
      return;
  }
}

void TerminalDecoder::end_csi(unsigned char final_byte) {
  state = State::Ground;
  if (overflow) return;
  // Private reports: the SGR mouse (ESC [ <), and answers to queries this
  // program never makes.
  if (held_count > 0 && held[0] >= '<' && held[0] <= '?') {
    if (held[0] != '<' || (final_byte != 'M' && final_byte != 'm')) return;
    char text[MOST_HELD + 2];
    int n = 0;
    for (int i = 1; i < held_count; ++i) text[n++] = static_cast<char>(held[i]);
    text[n++] = static_cast<char>(final_byte);
    text[n] = '\0';
    TerminalEvent event;
    event.kind = TerminalEvent::Mouse;
    if (parse_sgr_mouse(text, event.mouse)) emit(event);
    return;
  }
  Parameters p;
  if (!read_parameters(held, held_count, p)) return;
  TerminalKey key;
  key.alt = alt;
  switch (final_byte) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'H':
      // ESC [ A, or with modifiers ESC [ 1 ; m A.
      if (p.value[0] > 1 && p.count == 1) return;
      key.usage = cursor_key(final_byte);
      if (!apply_modifiers(p.value[1], key)) return;
      break;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // F1 to F4 with modifiers: ESC [ 1 ; m P.
      if (p.count < 2) return;
      key.usage = pf_key(final_byte);
      if (!apply_modifiers(p.value[1], key)) return;
      break;
    case 'Z':
      key.usage = HID_TAB;
      key.shift = true;
      if (!apply_modifiers(p.value[1], key)) return;
      break;
    case 'a':
    case 'b':
    case 'c':
    case 'd':
      // rxvt's Shift with the cursor keys.
      if (p.count != 0) return;
      key.usage = cursor_key(static_cast<unsigned char>(final_byte - 'a' + 'A'));
      key.shift = true;
      break;
    case '~':
    case '^':
    case '@':
    case '$':
      if (final_byte == '~' && p.value[0] == 27) {
        // modifyOtherKeys: ESC [ 27 ; m ; code ~
        const TerminalEvent event = coded_key(p.value[2], p.value[1]);
        if (event.kind != TerminalEvent::Key || event.key.usage) emit(event);
        return;
      }
      key.usage = numbered_key(p.value[0]);
      // rxvt's Ctrl (^), Ctrl+Shift (@) and Shift ($) instead of "~".
      key.ctrl = final_byte == '^' || final_byte == '@';
      key.shift = final_byte == '@' || final_byte == '$';
      if (final_byte != '~' && p.count > 1) return;
      if (!apply_modifiers(p.value[1], key)) return;
      break;
    case 'u': {
      // CSI u: ESC [ code ; m u
      TerminalEvent event = coded_key(p.value[0], p.value[1]);
      if (alt && event.kind == TerminalEvent::Key) event.key.alt = true;
      if (event.kind != TerminalEvent::Key || event.key.usage) emit(event);
      return;
    }
    default:
      // Focus reports (I, O) and everything else.
      return;
  }
  emit_key(key);
}

void TerminalDecoder::end_ss3(unsigned char final_byte) {
  state = State::Ground;
  if (overflow) return;
  Parameters p;
  if (!read_parameters(held, held_count, p)) return;
  // The modifiers, where given, are the last parameter: ESC O 2 P or
  // ESC O 1 ; 2 P.
  const long modifiers = p.count > 0 ? p.value[p.count - 1] : -1;
  TerminalKey key;
  key.alt = alt;
  if (!apply_modifiers(modifiers, key)) return;
  if (const uint16_t usage = cursor_key(final_byte)) {
    key.usage = usage;
  } else if (const uint16_t f = pf_key(final_byte)) {
    key.usage = f;
  } else if (final_byte >= 'a' && final_byte <= 'd') {
    // rxvt's Ctrl with the cursor keys.
    key.usage = cursor_key(static_cast<unsigned char>(final_byte - 'a' + 'A'));
    key.ctrl = true;
  } else if (final_byte == 'M') {
    key.usage = HID_KP_ENTER;
  } else if (final_byte >= 'p' && final_byte <= 'y') {
    // The keypad's digits in the application mode: the digits.
    key.usage =
        final_byte == 'p' ? uint16_t{HID_KP_0} : static_cast<uint16_t>(HID_KP_1 + final_byte - 'q');
    key.num_lock = true;
  } else {
    switch (final_byte) {
      case 'j':
        key.usage = HID_KP_MULTIPLY;
        break;
      case 'k':
        key.usage = HID_KP_PLUS;
        break;
      case 'm':
        key.usage = HID_KP_MINUS;
        break;
      case 'n':
        key.usage = HID_KP_PERIOD;
        key.num_lock = true;
        break;
      case 'o':
        key.usage = HID_KP_DIVIDE;
        break;
      default:
        return;
    }
  }
  emit_key(key);
}

// ESC [ M and three bytes: the button and the cell, each plus 32.
void TerminalDecoder::end_x10_mouse() {
  state = State::Ground;
  const int b = held[0] - 32, x = held[1] - 33, y = held[2] - 33;
  if (b < 0 || x < 0 || y < 0) return;
  TerminalEvent event;
  event.kind = TerminalEvent::Mouse;
  event.mouse.motion = (b & 32) != 0;
  event.mouse.wheel = (b & 64) != 0;
  event.mouse.button = b & 3;
  // This form tells a release by the button 3, and not which one.
  event.mouse.release = !event.mouse.motion && !event.mouse.wheel && event.mouse.button == 3;
  event.mouse.column = x;
  event.mouse.row = y;
  emit(event);
}
