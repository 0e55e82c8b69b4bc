// The script player. It works only when the system has settled: the system
// polls for input with nothing waiting, at least three polls have passed
// since the last event was released, and the screen did not change across
// the last three of them. Then it carries out the dump and wait lines that
// come next and releases the next input event, so every event meets the
// system at rest, as a user's next key would.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "console/platform/codepage.h"
#include "console/platform/dumps.h"
#include "console/platform/headless.h"
#include "console/platform/keys.h"

namespace {

enum class Step { Key, Burst, Move, Click, Wait, Dump, AtPause };
enum class Dump { Shot, Text, Raw, State };

struct ScriptLine {
  Step step;
  int line;
  std::vector<int> keys;  // -1: a key the keyboard filter swallows
  int x = 0, y = 0;       // Move; Click: x is the button
  double seconds = 0;     // Wait
  Dump dump = Dump::Shot;
  std::string path;
};

std::vector<ScriptLine> script;
std::size_t next_line;                 // the next line to carry out
std::size_t next_key;                  // within a Key line, the next of its keys
std::vector<const ScriptLine*> armed;  // dumps for the next pause
int polls_since_release;
uint32_t generations[3];
long polls_unsettled;
double virtual_clock;

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

bool same_name(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

struct NamedKey {
  const char* name;
  int code;
};

const NamedKey named_keys[] = {
    {"Esc", KEY_ESC},
    {"Space", KEY_SPACE},
    {"Enter", KEY_ENTER},
    {"Tab", KEY_TAB},
    {"Backspace", KEY_BACKSPACE},
    {"Up", KEY_UP},
    {"Down", KEY_DOWN},
    {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"PgUp", KEY_PGUP},
    {"PgDn", KEY_PGDN},
    {"Ctrl+C", -1},
    {"Ctrl+Break", -1},
    {"Ctrl+Esc", -1},
};

// The UTF-8 character at s[i] as a code page 437 byte (advancing i), or -1.
int next_cp437(const std::string& s, std::size_t& i) { return ::next_cp437(s.data(), s.size(), i); }

// The key code of one typed character: printable ASCII with its US scan
// code; any other code page 437 character as the keyboard gives it when
// typed on the numeric pad with Alt (scan code 0).
int key_for_typed(int code) {
  if (code < 0) return -2;
  const uint16_t key = bios_key_for_char(static_cast<unsigned char>(code));
  if (key) return key;
  return code;
}

// A key name of a key line; -2 when it names no key.
int parse_key_name(const std::string& word) {
  for (const NamedKey& k : named_keys)
    if (same_name(word, k.name)) return k.code;
  if (word.size() >= 2 && (word[0] == 'F' || word[0] == 'f')) {
    char* end;
    const long n = std::strtol(word.c_str() + 1, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 10) return static_cast<int>(0x3B00 + ((n - 1) << 8));
  }
  if (word.size() == 6 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    char* end;
    const long code = std::strtol(word.c_str() + 2, &end, 16);
    if (*end == '\0') return static_cast<int>(code);
  }
  if (word.size() == 6 && same_name(word.substr(0, 5), "Ctrl+")) {
    const uint16_t key = bios_ctrl_letter(static_cast<unsigned char>(word[5]));
    if (key) return key;
  }
  std::size_t i = 0;
  const int code = next_cp437(word, i);
  if (i == word.size() && code > 0x20) return key_for_typed(code);
  return -2;
}

bool parse_number(const std::string& word, double& value) {
  char* end;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

bool parse_script_line(const std::string& text, int number, std::string& error) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  if (start == text.size() || text[start] == '#') return true;
  const std::vector<std::string> words = split_words(text);
  const std::string& command = words[0];
  ScriptLine line{};
  line.line = number;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  if (command == "key" || command == "burst") {
    line.step = command == "key" ? Step::Key : Step::Burst;
    if (words.size() < 2) return fail(command + " needs at least one key");
    for (std::size_t i = 1; i < words.size(); ++i) {
      const int key = parse_key_name(words[i]);
      if (key == -2) return fail("unknown key '" + words[i] + "'");
      line.keys.push_back(key);
    }
  } else if (command == "type") {
    line.step = Step::Key;
    // Everything after the single blank that follows the word.
    const std::size_t at = text.find("type", start) + 4;
    const std::string typed = at < text.size() ? text.substr(at + 1) : std::string();
    for (std::size_t i = 0; i < typed.size();) {
      const int key = key_for_typed(next_cp437(typed, i));
      if (key == -2) return fail("a character that no key types");
      line.keys.push_back(key);
    }
    if (line.keys.empty()) return true;
  } else if (command == "move") {
    line.step = Step::Move;
    double x, y;
    if (words.size() != 3 || !parse_number(words[1], x) || !parse_number(words[2], y))
      return fail("move needs two numbers X Y");
    line.x = static_cast<int>(x);
    line.y = static_cast<int>(y);
  } else if (command == "click") {
    line.step = Step::Click;
    if (words.size() != 2 || (words[1] != "left" && words[1] != "right"))
      return fail("click needs left or right");
    line.x = words[1] == "left" ? 0 : 1;
  } else if (command == "wait") {
    line.step = Step::Wait;
    if (words.size() != 2 || !parse_number(words[1], line.seconds) || line.seconds < 0)
      return fail("wait needs a number of seconds");
  } else {
    std::size_t first = 0;
    line.step = Step::Dump;
    if (command == "at-pause") {
      line.step = Step::AtPause;
      first = 1;
    }
    if (words.size() != first + 2) return fail("'" + command + "' is not a script command");
    const std::string& kind = words[first];
    if (kind == "shot")
      line.dump = Dump::Shot;
    else if (kind == "text")
      line.dump = Dump::Text;
    else if (kind == "raw")
      line.dump = Dump::Raw;
    else if (kind == "state")
      line.dump = Dump::State;
    else
      return fail("'" + (first ? command + " " + kind : command) + "' is not a script command");
    line.path = words[first + 1];
  }
  script.push_back(line);
  return true;
}

void write_dump(const ScriptLine& line) {
  std::string error;
  bool ok = false;
  switch (line.dump) {
    case Dump::Shot:
      ok = write_screen_png(line.path.c_str(), error);
      break;
    case Dump::Text:
      ok = write_screen_text(line.path.c_str(), error);
      break;
    case Dump::Raw:
      ok = write_screen_raw(line.path.c_str(), error);
      break;
    case Dump::State:
      ok = write_state(line.path.c_str(), error);
      break;
  }
  if (!ok) std::fprintf(stderr, "dimedit: script line %d: %s\n", line.line, error.c_str());
}

void release_key(int key) {
  if (key >= 0) key_buffer_push(static_cast<uint16_t>(key));
}

// Carries out the lines up to the next event and releases it. At the end of
// the script the program ends.
void play() {
  while (next_line < script.size()) {
    const ScriptLine& line = script[next_line];
    switch (line.step) {
      case Step::Dump:
        write_dump(line);
        ++next_line;
        continue;
      case Step::AtPause:
        armed.push_back(&line);
        ++next_line;
        continue;
      case Step::Wait:
        virtual_clock += line.seconds;
        ++next_line;
        continue;
      case Step::Key:
        release_key(line.keys[next_key]);
        if (++next_key == line.keys.size()) {
          next_key = 0;
          ++next_line;
        }
        return;
      case Step::Burst:
        for (int key : line.keys) release_key(key);
        ++next_line;
        return;
      case Step::Move:
        mouse_report_move(line.x, line.y);
        ++next_line;
        return;
      case Step::Click:
        mouse_report_press(line.x);
        ++next_line;
        return;
    }
  }
  request_exit(0);
}

void headless_poll() {
  uint16_t waiting;
  const bool key_waiting = key_buffer_peek(&waiting);
  if (!key_waiting) {
    generations[0] = generations[1];
    generations[1] = generations[2];
    generations[2] = frame_generation;
    ++polls_since_release;
  }
  const bool settled = !key_waiting && polls_since_release >= 3 &&
                       generations[0] == generations[2] && generations[1] == generations[2];
  if (!settled) {
    // A system that never comes to rest would stall the script for ever;
    // after a generous number of polls it is taken as settled all the same.
    if (++polls_unsettled < 2000000) return;
    std::fprintf(stderr, "dimedit: the screen did not settle; the script goes on\n");
  }
  polls_unsettled = 0;
  polls_since_release = 0;
  play();
}

void headless_pause(int seconds) {
  for (const ScriptLine* line : armed) write_dump(*line);
  armed.clear();
  virtual_clock += seconds;
}

void headless_bell() {}
void headless_pointer_set(int, int) {}
void headless_close() {}

const PlatformBackend headless_backend = {headless_poll, headless_pause, headless_bell,
                                          headless_pointer_set, headless_close};

}  // namespace

bool load_script(const char* path, std::string& error) {
  script.clear();
  if (!path) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot read script ") + path;
    return false;
  }
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!parse_script_line(text, number, error)) return false;
  }
  if (in.bad()) {
    error = std::string("cannot read script ") + path;
    return false;
  }
  return true;
}

const PlatformBackend* open_headless_backend() {
  // The at-pause lines before the first event are armed before start-up, so
  // they catch the logo pause.
  std::vector<ScriptLine> head;
  std::size_t i = 0;
  for (; i < script.size(); ++i) {
    const Step s = script[i].step;
    if (s == Step::Key || s == Step::Burst || s == Step::Move || s == Step::Click) break;
  }
  std::vector<ScriptLine> rest;
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (k < i && script[k].step == Step::AtPause)
      head.push_back(script[k]);
    else
      rest.push_back(script[k]);
  }
  // Armed lines point into `script`, which must not move afterwards.
  static std::vector<ScriptLine> early;
  early = head;
  for (const ScriptLine& line : early) armed.push_back(&line);
  script = rest;
  return &headless_backend;
}

double headless_clock() { return virtual_clock; }
