// The window backend on SDL's dummy video driver: no display is needed.
// Keyboard and mouse events are put into SDL's queue as the window system
// would deliver them, and the picture is read back from the renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/platform/backend.h"
#include "console/platform/keyboard.h"
#include "console/platform/keys.h"
#include "console/platform/mouse.h"
#include "console/platform/null/null.h"
#include "console/platform/video.h"
#include "console/platform/window/window.h"
#include "console/screen.h"

namespace {

SDL_Window* backend_window() {
  for (Uint32 id = 1; id < 100000; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// The colour of a pixel of the window as 0xRRGGBB.
uint32_t window_pixel(int x, int y) {
  SDL_Renderer* renderer = SDL_GetRenderer(backend_window());
  uint32_t pixel = 0;
  SDL_Rect spot = {x, y, 1, 1};
  SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
  return pixel & 0xFFFFFF;
}

void push_key(SDL_Scancode key, Uint16 mod, const char* text = nullptr) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = key;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
  if (!text) return;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
  SDL_PushEvent(&typed);
}

void push_key_up(SDL_Scancode key) {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.keysym.scancode = key;
  SDL_PushEvent(&event);
}

void push_text(const char* text) {
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strncpy(typed.text.text, text, sizeof typed.text.text - 1);
  SDL_PushEvent(&typed);
}

void push_motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void push_button(Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.state = SDL_PRESSED;
  SDL_PushEvent(&event);
}

void push_window_event(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

// Polls enough for the mouse actions taken to reach the driver: a press waits
// until the system has settled after the report before it.
void settle_mouse() {
  for (int i = 0; i < 8; ++i) platform->poll();
}

// The keys the window hands over, taken as the system takes them: one at a
// time, a poll for each (keys come at a person's pace).
std::vector<uint16_t> keys_after_poll() {
  std::vector<uint16_t> codes;
  uint16_t code;
  for (platform->poll(); key_buffer_pop(&code); platform->poll()) codes.push_back(code);
  return codes;
}

// A poll after a change may leave the picture for the next one (a system
// that draws and polls in quick turns is not shown at every turn); the poll
// after that, with nothing new, shows it.
void show_picture() {
  platform->poll();
  platform->poll();
}

struct Report {
  int events, buttons, x, y;
  bool operator==(const Report& other) const {
    return events == other.events && buttons == other.buttons && x == other.x && y == other.y;
  }
};
std::vector<Report> reports;
void record_report(int16_t events, int16_t buttons, int16_t x, int16_t y) {
  reports.push_back({events, buttons, x, y});
}

class WindowBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform_options = PlatformOptions{};
    mouse_driver_present = true;
    // The keyboard filter that start-up installs.
    set_key_filter(ctrl_key_filter);
    key_buffer_clear();
    reports.clear();
  }
  void TearDown() override {
    if (platform != &null_backend) platform->close();
    platform = &null_backend;
    key_buffer_clear();
  }
  // Opens the window with --scale N (0: fit the display).
  void open(int scale) {
    platform_options.scale = scale;
    std::string error;
    const PlatformBackend* backend = open_window_backend(error);
    ASSERT_NE(backend, nullptr) << error;
    platform = backend;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
};

// What the window adds to the shared key table (whose own rows are in
// tests/unit/keymap_test.cpp): the character from SDL's text input beside
// the key's make code, SDL's modifier flags, the text that a key of its own
// code drops, the keys the window keeps for itself, the keyboard filter.
TEST_F(WindowBackend, KeyPressesGiveTheCodesOfTheKeyboardBios) {
  struct Press {
    SDL_Scancode key;
    Uint16 mod;
    const char* text;  // the text input that comes with the press
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<uint16_t> codes;
  };
  const Case cases[] = {
      {"letter", {{SDL_SCANCODE_A, KMOD_NONE, "a"}}, {0x1E61}},
      {"digit and shifted digit",
       {{SDL_SCANCODE_0, 0, "0"}, {SDL_SCANCODE_2, KMOD_SHIFT, "@"}},
       {0x0B30, 0x0340}},
      {"Ctrl+Z with the right Ctrl", {{SDL_SCANCODE_Z, KMOD_RCTRL, nullptr}}, {0x2C1A}},
      {"Alt+letter drops its text", {{SDL_SCANCODE_A, KMOD_LALT, "a"}}, {0x1E00}},
      {"Ctrl+C gives nothing", {{SDL_SCANCODE_C, KMOD_LCTRL, nullptr}}, {}},
      {"F10 and F12; F11 and Alt+Enter are the window's own",
       {{SDL_SCANCODE_F10, 0, nullptr},
        {SDL_SCANCODE_F11, 0, nullptr},
        {SDL_SCANCODE_RETURN, KMOD_LALT, nullptr},
        {SDL_SCANCODE_F12, 0, nullptr}},
       {KEY_F10, 0x8600}},
      {"keypad digits with Num Lock drop their text",
       {{SDL_SCANCODE_KP_8, KMOD_NUM, "8"}, {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, "."}},
       {0x4838, 0x532E}},
      {"a character of code page 437 beyond ASCII",
       {{SDL_SCANCODE_UNKNOWN, 0, "\xC3\xA9"}},
       {0x0082}},
      {"text with several characters",
       {{SDL_SCANCODE_UNKNOWN, 0, "\xC2\xB0x\xE2\x96\x88"}},
       {0x00F8, 0x2D78, 0x00DB}},
      {"characters outside code page 437 type nothing",
       {{SDL_SCANCODE_UNKNOWN, 0, "\xE4\xB8\x80"}},
       {}},
      {"modifiers alone give nothing",
       {{SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, nullptr}, {SDL_SCANCODE_LCTRL, KMOD_LCTRL, nullptr}},
       {}},
  };
  open(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Press& p : c.presses) {
      if (p.key == SDL_SCANCODE_UNKNOWN) {
        push_text(p.text);
      } else {
        push_key(p.key, p.mod, p.text);
      }
    }
    EXPECT_EQ(keys_after_poll(), c.codes);
  }
}

// Text that arrives without a key press of its own, after a press whose
// text was dropped, is typed; Alt with keypad digits composes a code that
// comes when Alt is let go.
TEST_F(WindowBackend, TextAndComposedCodesAfterOtherKeys) {
  open(1);
  push_key(SDL_SCANCODE_DOWN, 0);
  EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{KEY_DOWN});
  push_text("\xC3\xB6");  // ö, typed through an input method
  EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{0x0094});

  push_key(SDL_SCANCODE_A, KMOD_LALT, "a");
  EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{0x1E00});
  push_text("x");
  EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{0x2D78});

  push_key(SDL_SCANCODE_KP_6, KMOD_LALT);
  push_key(SDL_SCANCODE_KP_5, KMOD_LALT);
  EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{});
  push_key_up(SDL_SCANCODE_LALT);
  EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{0x0041});
}

TEST_F(WindowBackend, MouseReportsMovesInScreenPixelsAndPressesWhereTheyHappen) {
  open(2);  // 1280 x 700: a screen pixel is 2 x 2 window pixels
  mouse_driver(0, nullptr, nullptr, nullptr);
  mouse_driver_set_handler(0x0B, record_report);
  struct Step {
    const char* name;
    void (*act)();
    std::vector<Report> expected;
  };
  const Step steps[] = {
      {"a move", [] { push_motion(201, 401); }, {{1, 0, 100, 200}}},
      {"a move within the same pixel", [] { push_motion(200, 400); }, {}},
      {"a move to the next pixel", [] { push_motion(203, 401); }, {{1, 0, 101, 200}}},
      {"left press at the pointer",
       [] { push_button(SDL_BUTTON_LEFT, 203, 401); },
       {{2, 1, 101, 200}}},
      {"right press at the pointer",
       [] { push_button(SDL_BUTTON_RIGHT, 202, 400); },
       {{8, 2, 101, 200}}},
      {"middle press", [] { push_button(SDL_BUTTON_MIDDLE, 203, 401); }, {}},
      {"a press elsewhere (a warp, a touch) is preceded by a move there",
       [] { push_button(SDL_BUTTON_LEFT, 401, 301); },
       {{1, 0, 200, 150}, {2, 1, 200, 150}}},
      {"beyond the window", [] { push_motion(5000, -20); }, {{1, 0, 639, 0}}},
      {"the driver moves the pointer, a motion to there is no movement",
       [] {
         int16_t x = 300, y = 200;
         mouse_driver(4, nullptr, &x, &y);
         push_motion(601, 401);
       },
       {}},
      {"and a press there is no movement either",
       [] { push_button(SDL_BUTTON_LEFT, 601, 401); },
       {{2, 1, 300, 200}}},
      {"and the user moves on from there", [] { push_motion(603, 401); }, {{1, 0, 301, 200}}},
      {"the cursor entering the window is no movement",
       [] {
         push_window_event(SDL_WINDOWEVENT_ENTER);
         push_motion(20, 20);
       },
       {}},
      {"but moving after it is", [] { push_motion(40, 40); }, {{1, 0, 20, 20}}},
      {"coming in from outside and pressing at once acts where the press is",
       [] {
         push_window_event(SDL_WINDOWEVENT_ENTER);
         push_motion(80, 60);
         push_button(SDL_BUTTON_LEFT, 80, 60);
       },
       {{1, 0, 40, 30}, {2, 1, 40, 30}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    reports.clear();
    s.act();
    settle_mouse();
    EXPECT_EQ(reports, s.expected);
  }
}

// The system takes a report at its next poll, and a movement clears the
// button it has not taken: a press that comes with a movement reaches the
// driver only when the system has settled after the movement, and whatever
// follows a press waits for the press to be taken.
TEST_F(WindowBackend, APressWaitsForTheSystemToTakeTheMovementBeforeIt) {
  open(2);
  mouse_driver(0, nullptr, nullptr, nullptr);
  mouse_driver_set_handler(0x0B, record_report);
  push_motion(201, 401);
  push_button(SDL_BUTTON_LEFT, 401, 301);
  push_motion(501, 301);
  platform->poll();
  EXPECT_EQ(reports, (std::vector<Report>{{1, 0, 200, 150}})) << "movements in a row go as one";
  platform->poll();
  EXPECT_EQ(reports.size(), 1u) << "the system has not settled yet";
  frame_changed();  // it draws the new field
  platform->poll();
  platform->poll();
  EXPECT_EQ(reports.size(), 1u) << "the screen still changed";
  settle_mouse();
  EXPECT_EQ(reports, (std::vector<Report>{{1, 0, 200, 150}, {2, 1, 200, 150}, {1, 0, 250, 150}}));
}

// Keys typed right after a click go behind it: they reach the field the
// click chose, never the one the pointer left; keys in a row then go at once.
TEST_F(WindowBackend, KeysTypedAfterAClickWaitForTheClick) {
  open(2);
  mouse_driver(0, nullptr, nullptr, nullptr);
  mouse_driver_set_handler(0x0B, record_report);
  push_button(SDL_BUTTON_LEFT, 401, 301);
  push_key(SDL_SCANCODE_2, 0, "2");
  push_key(SDL_SCANCODE_5, 0, "5");
  EXPECT_TRUE(keys_after_poll().empty()) << "the keys wait while the press waits";
  EXPECT_EQ(reports, (std::vector<Report>{{1, 0, 200, 150}}));
  std::vector<uint16_t> codes;
  for (int i = 0; i < 16 && codes.size() < 2; ++i) {
    const std::vector<uint16_t> more = keys_after_poll();
    if (!more.empty()) {
      EXPECT_EQ(reports.size(), 2u) << "the press went first";
    }
    codes.insert(codes.end(), more.begin(), more.end());
  }
  EXPECT_EQ(codes, (std::vector<uint16_t>{0x0332, 0x0635}));
  push_key(SDL_SCANCODE_0, 0, "0");
  EXPECT_EQ(keys_after_poll(), (std::vector<uint16_t>{0x0B30})) << "nothing waits: at once";
}

TEST_F(WindowBackend, WithoutAMouseNothingIsReported) {
  mouse_driver_present = false;
  open(2);
  mouse_driver_set_handler(0x0B, record_report);
  push_motion(201, 401);
  push_button(SDL_BUTTON_LEFT, 201, 401);
  settle_mouse();
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(mouse_pointer_shown());
}

TEST_F(WindowBackend, ShowsTheFrameThroughThePaletteWithThePointerOnTop) {
  open(2);
  mouse_driver(0, nullptr, nullptr, nullptr);  // pointer hidden at (320, 175)
  set_graphics_mode();
  set_palette(form_palette);
  frame_buffer[20][10] = 4;
  frame_changed();
  show_picture();
  EXPECT_EQ(window_pixel(20, 40), 0xFFFF55u) << "index 4 is yellow, 2 x 2 window pixels";
  EXPECT_EQ(window_pixel(21, 41), 0xFFFF55u);
  EXPECT_EQ(window_pixel(22, 40), 0x0000AAu) << "index 0 is blue";
  EXPECT_EQ(window_pixel(641, 354 + 1), 0x0000AAu);

  mouse_driver(1, nullptr, nullptr, nullptr);
  show_picture();
  EXPECT_EQ(window_pixel(640, 350), 0x000000u) << "the arrow's rim at its hot spot";
  EXPECT_EQ(window_pixel(642, 354), 0xFFFFFFu) << "inside the arrow";
  EXPECT_EQ(frame_buffer[175][320], 0) << "the pointer is not drawn into the frame";

  palette_registers[0] = 0x02;  // the palette alone changes
  frame_changed();
  mouse_driver(2, nullptr, nullptr, nullptr);
  show_picture();
  EXPECT_EQ(window_pixel(640, 350), 0x00AA00u) << "the pointer is gone, index 0 now green";
}

bool is_palette_colour(uint32_t rgb) {
  for (int i = 0; i < 64; ++i) {
    uint8_t c[3];
    ega_colour_to_rgb(static_cast<uint8_t>(i), c);
    if (rgb == (static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2])) return true;
  }
  return false;
}

// The picture is the largest 4:3 rectangle of the window (with --scale N
// the largest whole square factor), centred on black.
TEST_F(WindowBackend, AResizedWindowKeepsThePictureCentredOnBlack) {
  struct Case {
    int scale;
    int width, height;
    SDL_Rect picture;  // where the screen must appear
  };
  const Case cases[] = {
      {0, 1400, 800, {166, 0, 1067, 800}},    // wider than 4:3: bars left and right
      {0, 1280, 1400, {0, 220, 1280, 960}},   // taller: bars above and below
      {0, 1280, 1050, {0, 45, 1280, 960}},    // 2 x 2.74: through the enlargement
      {0, 1920, 1440, {0, 0, 1920, 1440}},    // 3 x 4.11
      {2, 1400, 800, {60, 50, 1280, 700}},    // square pixels, 2 x 2
      {2, 2000, 1100, {40, 25, 1920, 1050}},  // 3 x 3 fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + ": " + std::to_string(c.width) + " x " +
                 std::to_string(c.height));
    open(c.scale);
    set_graphics_mode();
    set_palette(form_palette);
    frame_changed();
    SDL_SetWindowSize(backend_window(), c.width, c.height);
    push_window_event(SDL_WINDOWEVENT_SIZE_CHANGED);
    show_picture();
    const SDL_Rect& p = c.picture;
    EXPECT_EQ(window_pixel(p.x, p.y), 0x0000AAu);
    EXPECT_EQ(window_pixel(p.x + p.w - 1, p.y + p.h - 1), 0x0000AAu);
    EXPECT_EQ(window_pixel(p.x + p.w / 2, p.y + p.h - 1), 0x0000AAu);
    if (p.x > 0) {
      EXPECT_EQ(window_pixel(p.x - 1, p.y + p.h / 2), 0u);
      EXPECT_EQ(window_pixel(p.x + p.w, p.y + p.h / 2), 0u);
    }
    if (p.y > 0) {
      EXPECT_EQ(window_pixel(p.x + p.w / 2, p.y - 1), 0u);
      EXPECT_EQ(window_pixel(p.x + p.w / 2, p.y + p.h), 0u);
    }
    platform->close();
    platform = &null_backend;
  }
}

// Between whole multiples the picture stays sharp: rows (and columns) of
// one screen pixel in alternating colours come out as runs of their own
// colour, each edge smoothed over at most one window pixel; the middle of a
// screen pixel shows it, and a press there maps back to it.
TEST_F(WindowBackend, BetweenWholeMultiplesEdgesAreSmoothedOverOnePixelAtMost) {
  open(0);
  mouse_driver(0, nullptr, nullptr, nullptr);
  mouse_driver_set_handler(0x0B, record_report);
  set_graphics_mode();
  set_palette(form_palette);
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1280, 960}, {1440, 1080}, {1024, 768}, {2880, 2160}, {700, 525}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    SDL_SetWindowSize(backend_window(), size.width, size.height);
    push_window_event(SDL_WINDOWEVENT_SIZE_CHANGED);
    for (int across = 0; across < 2; ++across) {
      SCOPED_TRACE(across ? "columns" : "rows");
      for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) frame_buffer[y][x] = (across ? x : y) % 2 ? 4 : 0;
      frame_changed();
      show_picture();
      std::vector<uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height);
      SDL_RenderReadPixels(SDL_GetRenderer(backend_window()), nullptr, SDL_PIXELFORMAT_ARGB8888,
                           pixels.data(), size.width * 4);
      // Across the stripes: every edge between two screen pixels blended
      // over one window pixel at most; where a screen pixel is at least two
      // window pixels wide, no two blended ones side by side, and the
      // middle of a screen pixel shows its own colour.
      const int length = across ? size.width : size.height;
      const int screen_length = across ? SCREEN_WIDTH : SCREEN_HEIGHT;
      const bool twice = length >= 2 * screen_length;
      const int middle = (across ? size.height : size.width) / 2;
      int pairs = 0, blends = 0;
      bool previous_blended = false;
      for (int i = 0; i < length; ++i) {
        const std::size_t at = across ? static_cast<std::size_t>(middle) * size.width + i
                                      : static_cast<std::size_t>(i) * size.width + middle;
        const bool blended = !is_palette_colour(pixels[at] & 0xFFFFFF);
        if (blended && previous_blended) ++pairs;
        if (blended) ++blends;
        previous_blended = blended;
      }
      EXPECT_LE(blends, screen_length - 1);
      if (twice) {
        EXPECT_EQ(pairs, 0);
      }
      const int wx = (2 * 101 + 1) * size.width / (2 * SCREEN_WIDTH);
      const int wy = (2 * 201 + 1) * size.height / (2 * SCREEN_HEIGHT);
      if (twice) {
        EXPECT_EQ(pixels[static_cast<std::size_t>(wy) * size.width + wx] & 0xFFFFFF, 0xFFFF55u);
      }
      reports.clear();
      push_button(SDL_BUTTON_LEFT, wx, wy);
      settle_mouse();
      ASSERT_FALSE(reports.empty());
      EXPECT_EQ(reports.back(), (Report{2, 1, 101, 201}));
    }
  }
}

TEST_F(WindowBackend, F11AndAltEnterSwitchFullscreen) {
  open(0);
  auto fullscreen = [] {
    return (SDL_GetWindowFlags(backend_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  ASSERT_FALSE(fullscreen());
  push_key(SDL_SCANCODE_F11, 0);
  EXPECT_TRUE(keys_after_poll().empty());
  EXPECT_TRUE(fullscreen());
  push_key(SDL_SCANCODE_RETURN, KMOD_RALT);
  EXPECT_TRUE(keys_after_poll().empty());
  EXPECT_FALSE(fullscreen());
  platform->close();
  platform = &null_backend;
  platform_options.fullscreen = true;
  open(0);
  EXPECT_TRUE(fullscreen()) << "--fullscreen";
}

// Without --scale the window opens at the largest 4:3 size that fits the
// usable part of the display (no frame on the dummy driver), never below
// 640 x 350; with --scale N at N times the screen.
TEST_F(WindowBackend, OpensAtTheSizeThatFitsTheDisplay) {
  struct Case {
    const char* usable;
    int scale;
    int width, height;
  };
  const Case cases[] = {
      {"0,0,1920,1248", 0, 1664, 1248}, {"0,0,1920,1080", 0, 1440, 1080},
      {"0,0,3840,2160", 0, 2880, 2160}, {"0,0,1280,1024", 0, 1280, 960},
      {"0,0,1366,768", 0, 1024, 768},   {"0,0,800,500", 0, 667, 500},
      {"0,0,400,300", 0, 640, 350},     {"0,0,800,500", 3, 1920, 1050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.usable) + " scale " + std::to_string(c.scale));
    SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, c.usable);
    open(c.scale);
    int width = 0, height = 0;
    SDL_GetWindowSize(backend_window(), &width, &height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    platform->close();
    platform = &null_backend;
  }
  SDL_SetHint(SDL_HINT_DISPLAY_USABLE_BOUNDS, nullptr);
}

Uint32 push_during_pause(Uint32, void*) {
  push_key(SDL_SCANCODE_F1, 0);
  push_motion(100, 60);
  return 0;
}

TEST_F(WindowBackend, PauseWaitsByTheClockAndStillTakesInput) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
  open(1);
  mouse_driver(0, nullptr, nullptr, nullptr);
  mouse_driver_set_handler(0x0B, record_report);
  const SDL_TimerID timer = SDL_AddTimer(200, push_during_pause, nullptr);
  const uint64_t start = SDL_GetTicks64();
  platform->pause(1);
  EXPECT_GE(SDL_GetTicks64() - start, 1000u);
  SDL_RemoveTimer(timer);
  EXPECT_EQ(reports, (std::vector<Report>{{1, 0, 100, 60}})) << "the handler ran during the pause";
  uint16_t code = 0;
  EXPECT_TRUE(key_buffer_peek(&code));
  EXPECT_EQ(code, 0x3B00) << "the key stays buffered";
}

TEST_F(WindowBackend, TheBellDoesNothingHarmfulWithOrWithoutSound) {
  const char* drivers[] = {"dummy", "no-such-driver"};
  for (const char* driver : drivers) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    open(1);
    platform->bell();
    platform->bell();
    push_key(SDL_SCANCODE_ESCAPE, 0);
    EXPECT_EQ(keys_after_poll(), std::vector<uint16_t>{0x011B}) << "the window still works";
    platform->close();
    platform = &null_backend;
  }
}

TEST_F(WindowBackend, ClosingTheWindowEndsTheProgramWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Uint8 how[] = {0, SDL_WINDOWEVENT_CLOSE};
  for (Uint8 window_event : how) {
    SCOPED_TRACE(window_event ? "window close" : "quit");
    EXPECT_EXIT(
        {
          open(1);
          if (window_event) {
            push_window_event(window_event);
          } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
          }
          platform->poll();
          std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace

namespace sdl_window {
std::string window_title(const std::string& directory, const char* home, std::size_t budget);
}

namespace {

// The title names the drawing's directory, home as ~, shortened from the left
// by whole folders to fit, with whatever cannot be shown as '?'.
TEST(WindowTitle, NamesTheDirectoryShortenedToFit) {
  struct Case {
    const char* directory;
    const char* home;
    std::size_t budget;
    const char* title;
  };
  const Case cases[] = {
      {"/srv/drawings/house", nullptr, 40, "dimedit — /srv/drawings/house"},
      {"/home/ann/drawings/house", "/home/ann", 40, "dimedit — ~/drawings/house"},
      {"/home/ann", "/home/ann/", 40, "dimedit — ~"},
      {"/home/anne/x", "/home/ann", 40, "dimedit — /home/anne/x"},
      {"/a/bbbbbbbb/cccccccc/dddddddd", nullptr, 20, "dimedit — …/cccccccc/dddddddd"},
      {"/a/bbbbbbbb/cccccccc/dddddddd", nullptr, 12, "dimedit — …/dddddddd"},
      {"/x/averyveryverylongfoldername", nullptr, 10, "dimedit — …oldername"},
      {"/srv/caf\xC3\xA9/\xFF\x01", nullptr, 40, "dimedit — /srv/café/??"},
      {"/", nullptr, 40, "dimedit — /"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(sdl_window::window_title(c.directory, c.home, c.budget), c.title);
  }
}

}  // namespace
