// The script player. It works only when the system has settled: the system
// polls for input with nothing waiting, at least three polls have passed
// since the last event was released, and the screen did not change across
// the last three of them. Then it carries out the dump and wait lines that
// come next and releases the next input event, so every event meets the
// system at rest, as a user's next key would.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/platform/dumps.h"
#include "console/platform/exit.h"
#include "console/platform/files.h"
#include "console/platform/headless/headless.h"
#include "console/platform/headless/script.h"
#include "console/platform/host/settle.h"
#include "console/platform/keyboard.h"
#include "console/platform/mouse.h"

namespace {

std::vector<ScriptLine> script;
std::size_t next_line;                 // the next line to carry out
std::size_t next_key;                  // within a Key line, the next of its keys
std::vector<const ScriptLine*> armed;  // dumps for the next pause
SettleWatch rest;
long polls_unsettled;
double virtual_clock;
// A dump of the script could not be written: the run ends with status 1.
bool dump_failed;

void write_dump(const ScriptLine& line) {
  std::string error;
  bool ok = false;
  switch (line.dump) {
    case ScriptDump::Shot:
      ok = write_screen_png(line.path.c_str(), error);
      break;
    case ScriptDump::Text:
      ok = write_screen_text(line.path.c_str(), error);
      break;
    case ScriptDump::Raw:
      ok = write_screen_raw(line.path.c_str(), error);
      break;
    case ScriptDump::State:
      ok = write_state(line.path.c_str(), error);
      break;
  }
  if (ok) return;
  dump_failed = true;
  std::fprintf(stderr, "dimedit: script line %d: %s\n", line.line, error.c_str());
}

// A key goes to the platform as the keyboard would hand it over, so the
// keyboard filter sees it.
void release_key(const ScriptKey& key) { hand_over_key(key.scan, key.ctrl, key.code); }

// Carries out the lines up to the next event and releases it. At the end of
// the script the program ends.
void play() {
  while (next_line < script.size()) {
    // A signal that interrupted a dump (a write held up) ends the run here.
    end_if_signalled();
    const ScriptLine& line = script[next_line];
    switch (line.step) {
      case ScriptStep::Dump:
        write_dump(line);
        ++next_line;
        continue;
      case ScriptStep::AtPause:
        armed.push_back(&line);
        ++next_line;
        continue;
      case ScriptStep::Wait:
        virtual_clock += line.seconds;
        ++next_line;
        continue;
      case ScriptStep::Key:
        release_key(line.keys[next_key]);
        if (++next_key == line.keys.size()) {
          next_key = 0;
          ++next_line;
        }
        return;
      case ScriptStep::Burst:
        for (const ScriptKey& key : line.keys) release_key(key);
        ++next_line;
        return;
      case ScriptStep::Move:
        mouse_report_move(line.x, line.y);
        ++next_line;
        return;
      case ScriptStep::Click:
        mouse_report_press(line.x);
        ++next_line;
        return;
    }
  }
  request_exit(dump_failed ? 1 : 0);
}

void headless_poll() {
  end_if_signalled();
  const bool settled = rest.poll();
  if (!settled) {
    // A system that never comes to rest would stall the script for ever;
    // after a generous number of polls it is taken as settled all the same.
    if (++polls_unsettled < 2000000) return;
    std::fprintf(stderr, "dimedit: the screen did not settle; the script goes on\n");
  }
  polls_unsettled = 0;
  rest.event_released();
  play();
}

void headless_pause(int seconds) {
  end_if_signalled();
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
  // A regular file only, opened without waiting: a FIFO, a device or a
  // folder is refused at once.
  bool not_regular = false;
  const int fd = open_regular_fd(path, &not_regular);
  if (fd < 0) {
    error = std::string("cannot read script ") + path + ": " +
            (not_regular ? "not a regular file" : std::strerror(errno));
    return false;
  }
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n > 0) {
      text.append(block, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) {
      end_if_signalled();
      continue;
    }
    if (n < 0) {
      error = std::string("cannot read script ") + path + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    break;
  }
  close(fd);
  return parse_script(text, script, error);
}

const PlatformBackend* open_headless_backend() {
  // The at-pause lines before the first event are armed before start-up, so
  // they catch the logo pause.
  std::vector<ScriptLine> head;
  std::size_t i = 0;
  for (; i < script.size(); ++i) {
    const ScriptStep s = script[i].step;
    if (s == ScriptStep::Key || s == ScriptStep::Burst || s == ScriptStep::Move ||
        s == ScriptStep::Click)
      break;
  }
  std::vector<ScriptLine> rest;
  for (std::size_t k = 0; k < script.size(); ++k) {
    if (k < i && script[k].step == ScriptStep::AtPause)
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
