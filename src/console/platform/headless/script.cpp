/*
 * Turns the text of a script into a list of steps for a player; nothing is carried out here.
 * parse_script cuts the text into numbered lines, and parse_script_line picks the step by the
 * first word and checks its arguments. Key words and typed characters are resolved to key codes on
 * the way, so an unknown key is reported before the script starts. The first bad line ends the
 * parse with its number in the error, and the steps read before it stay in the list.
 */
#include "console/platform/headless/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "console/platform/codepage.h"
#include "console/platform/keys.h"

namespace {

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    // Trailing blanks leave j equal to i; without the test they would add an empty word and upset
    // the word counts checked later.
    if (j > i) words.push_back(s.substr(i, j - i));
    i = j;
  }
  return words;
}

// Compares without regard to case. The casts matter because tolower is undefined for negative char
// values, which UTF-8 bytes can be.
bool same_name(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A key whose code carries its make code, without Ctrl.
constexpr ScriptKey plain(uint16_t code) { return {code, key_scan(code), false}; }

struct NamedKey {
  const char* name;
  ScriptKey key;
};

// The keys the keyboard filter swallows are given as the keyboard gives
// them; the filter, not the script, takes them away.
const NamedKey named_keys[] = {
    {"Esc", plain(KEY_ESC)},
    {"Space", plain(KEY_SPACE)},
    {"Enter", plain(KEY_ENTER)},
    {"Tab", plain(KEY_TAB)},
    {"Backspace", plain(KEY_BACKSPACE)},
    {"Up", plain(KEY_UP)},
    {"Down", plain(KEY_DOWN)},
    {"Left", plain(KEY_LEFT)},
    {"Right", plain(KEY_RIGHT)},
    {"Home", plain(KEY_HOME)},
    {"End", plain(KEY_END)},
    {"PgUp", plain(KEY_PGUP)},
    {"PgDn", plain(KEY_PGDN)},
    {"Ctrl+C", {KEY_CTRL_C, SCAN_C, true}},
    {"Ctrl+Break", {KEY_CTRL_BREAK, SCAN_SCROLL_LOCK, true}},
    {"Ctrl+Esc", {KEY_ESC, SCAN_ESC, true}},
};

// The key of one typed character: printable ASCII with its US scan code;
// any other code page 437 character as the keyboard gives it when typed on
// the numeric pad with Alt (scan code 0).
ScriptKey key_for_typed(int character) {
  const uint16_t key = bios_key_for_char(static_cast<unsigned char>(character));
  return plain(key ? key : static_cast<uint16_t>(character));
}

// A key name of a key line; false when it names no key.
bool parse_key_name(const std::string& word, ScriptKey& key) {
  // The order of the tests counts: Ctrl+C must be found here with its own codes before the general
  // Ctrl+ rule below. A lone F is too short for a function key and ends up as a typed character.
  for (const NamedKey& k : named_keys) {
    if (same_name(word, k.name)) {
      key = k.key;
      return true;
    }
  }
  if (word.size() >= 2 && (word[0] == 'F' || word[0] == 'f')) {
    char* end;
    const long n = std::strtol(word.c_str() + 1, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 10) {
      // The scan code is the high byte, hence the shift: F3 is KEY_F1 + 0x200. F12 fails the range
      // test, falls through and is refused at the end as more than one character.
      key = plain(static_cast<uint16_t>(KEY_F1 + ((n - 1) << 8)));
      return true;
    }
  }
  // Six characters leave at most four digits after 0x, enough for a 16-bit code: 0x1E61 is taken
  // as it stands, without Ctrl.
  if (word.size() == 6 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    char* end;
    const long code = std::strtol(word.c_str() + 2, &end, 16);
    if (*end == '\0') {
      key = plain(static_cast<uint16_t>(code));
      return true;
    }
  }
  if (word.size() == 6 && same_name(word.substr(0, 5), "Ctrl+")) {
    const uint16_t code = bios_ctrl_letter(static_cast<unsigned char>(word[5]));
    if (code) {
      key = {code, key_scan(code), true};
      return true;
    }
  }
  std::size_t i = 0;
  const int character = next_cp437(word.data(), word.size(), i);
  // next_cp437 moves i past the character it read, so i at the end means the word was a single
  // one, however many bytes it took. The blank and everything below it, negative results included,
  // are refused.
  if (i == word.size() && character > CHAR_SPACE) {
    key = key_for_typed(character);
    return true;
  }
  return false;
}

// The whole word must be a number: 1.5 passes, 1.5s does not. value is written even on failure.
bool parse_number(const std::string& word, double& value) {
  char* end;
  value = std::strtod(word.c_str(), &end);
  // "nan" and "inf" are no positions and no lengths of time.
  return !word.empty() && *end == '\0' && std::isfinite(value);
}

bool parse_script_line(const std::string& text, int number, std::vector<ScriptLine>& lines,
                       std::string& error) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  if (start == text.size() || text[start] == '#') return true;
  // A character other than a blank was found above, so there is at least one word and words[0]
  // exists.
  const std::vector<std::string> words = split_words(text);
  const std::string& command = words[0];
  ScriptLine line{};
  line.line = number;
  // Returns false so that a check can report and leave in one statement.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  if (command == "key" || command == "burst") {
    line.step = command == "key" ? ScriptStep::Key : ScriptStep::Burst;
    if (words.size() < 2) return fail(command + " needs at least one key");
    for (std::size_t i = 1; i < words.size(); ++i) {
      ScriptKey key;
      if (!parse_key_name(words[i], key)) return fail("unknown key '" + words[i] + "'");
      line.keys.push_back(key);
    }
  } else if (command == "type") {
    // Typed text becomes a Key step, so its characters are released one at a time like the keys of
    // a key line.
    line.step = ScriptStep::Key;
    // Everything after the single blank that follows the word.
    const std::size_t at = text.find("type", start) + 4;
    // With two blanks after the word, the second one is typed. at + 1 is at most the size, which
    // substr accepts.
    const std::string typed = at < text.size() ? text.substr(at + 1) : std::string();
    for (std::size_t i = 0; i < typed.size();) {
      const int character = next_cp437(typed.data(), typed.size(), i);
      if (character < 0) return fail("a character that no key types");
      line.keys.push_back(key_for_typed(character));
    }
    // The player reads the first key of a Key step without a check, so a type line with no
    // characters must add no step.
    if (line.keys.empty()) return true;
  } else if (command == "move") {
    line.step = ScriptStep::Move;
    double x, y;
    if (words.size() != 3 || !parse_number(words[1], x) || !parse_number(words[2], y))
      return fail("move needs two numbers X Y");
    // The pointer is held within its range anyway; far beyond the screen
    // is only kept within what an int holds.
    line.x = static_cast<int>(std::clamp(x, -1e6, 1e6));
    line.y = static_cast<int>(std::clamp(y, -1e6, 1e6));
  } else if (command == "click") {
    line.step = ScriptStep::Click;
    if (words.size() != 2 || (words[1] != "left" && words[1] != "right"))
      return fail("click needs left or right");
    // x carries the button for a click: 0 for left, 1 for right.
    line.x = words[1] == "left" ? 0 : 1;
  } else if (command == "wait") {
    line.step = ScriptStep::Wait;
    // Zero is allowed; a negative wait would turn the virtual clock back.
    if (words.size() != 2 || !parse_number(words[1], line.seconds) || line.seconds < 0)
      return fail("wait needs a number of seconds");
  } else {
    // Index of the word that names the dump: 0 in "shot a.png", 1 in "at-pause shot a.png".
    std::size_t first = 0;
    line.step = ScriptStep::Dump;
    if (command == "at-pause") {
      line.step = ScriptStep::AtPause;
      first = 1;
    }
    // The count must match exactly, so a path cannot contain blanks: "shot my screen.png" has
    // three words and is refused.
    if (words.size() != first + 2) return fail("'" + command + "' is not a script command");
    const std::string& kind = words[first];
    if (kind == "shot")
      line.dump = ScriptDump::Shot;
    else if (kind == "text")
      line.dump = ScriptDump::Text;
    else if (kind == "raw")
      line.dump = ScriptDump::Raw;
    else if (kind == "state")
      line.dump = ScriptDump::State;
    else
      return fail("'" + (first ? command + " " + kind : command) + "' is not a script command");
    line.path = words[first + 1];
  }
  lines.push_back(line);
  return true;
}

}  // namespace

bool parse_script(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
  lines.clear();
  int number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // Without a final newline this ends one past the size, which stops the loop; a final newline
    // adds no empty line to the count.
    at = end + 1;
    ++number;
    // Drops the carriage return of a CRLF line end, which would otherwise stick to the last word,
    // such as a key name or a path.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!parse_script_line(line, number, lines, error)) return false;
  }
  return true;
}
