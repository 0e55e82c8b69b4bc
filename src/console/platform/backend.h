// What a backend is to the platform: five functions that the console
// services call (poll, pause, bell, pointer_set, close), the backend in use,
// the bell, and the options of the command line that the backends read.
//
// Usage:
//   platform = open_window_backend(error);   // once, before start-up
//   platform->poll();                        // the system looks for input
//
// A new backend is a folder beside window/, terminal/, browser/ and
// headless/ that fills a PlatformBackend; the interactive ones build on the
// host kit (host/host.h). docs/architecture.md has the recipe.
#pragma once

struct PlatformBackend {
  // One poll for input: the system looks for a key or a button. The backend
  // takes its pending events (pushing keys, reporting the mouse), shows the
  // frame when it changed, and waits briefly when nothing is happening so
  // that polling loops do not spin the processor.
  void (*poll)();
  // A wait of whole seconds by the clock; keys stay buffered and mouse
  // events still reach the handler meanwhile.
  void (*pause)(int seconds);
  // The bell.
  void (*bell)();
  // The mouse driver moved the pointer itself (function 4).
  void (*pointer_set)(int x, int y);
  // The program ends: close windows, flush what must be flushed.
  void (*close)();
};

// The backend in use; the null backend (null/null.h: no input, no output)
// until start-up chooses one, so library code runs in tools and tests as it
// is.
extern const PlatformBackend* platform;

// Counts the bells rung (headless runs record them instead of sounding).
extern unsigned bell_count;
// Sounds the bell through the backend and counts it.
void ring_bell();

// Options of the command line that the backends use.
struct PlatformOptions {
  int scale = 0;  // 0: fit the display
  bool fullscreen = false;
  bool no_mouse = false;
  const char* script = nullptr;
  const char* picture_dir = nullptr;
};
extern PlatformOptions platform_options;
