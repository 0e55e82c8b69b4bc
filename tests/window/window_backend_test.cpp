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
#include "console/platform/keys.h"
#include "console/platform/platform.h"
#include "console/platform/window.h"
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

void push_button(Uint8 button) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
  SDL_PushEvent(&event);
}

void push_window_event(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

std::vector<uint16_t> keys_after_poll() {
  platform->poll();
  std::vector<uint16_t> codes;
  uint16_t code;
  while (key_buffer_pop(&code)) codes.push_back(code);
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
      {"shifted letter", {{SDL_SCANCODE_A, KMOD_LSHIFT, "A"}}, {0x1E41}},
      {"space", {{SDL_SCANCODE_SPACE, KMOD_NONE, " "}}, {KEY_SPACE}},
      {"digit and shifted digit",
       {{SDL_SCANCODE_0, 0, "0"}, {SDL_SCANCODE_2, KMOD_SHIFT, "@"}},
       {0x0B30, 0x0340}},
      {"P has a character with a zero low nibble", {{SDL_SCANCODE_P, 0, "P"}}, {0x1950}},
      {"Ctrl+letter", {{SDL_SCANCODE_A, KMOD_LCTRL, nullptr}}, {0x1E01}},
      {"Ctrl+Z", {{SDL_SCANCODE_Z, KMOD_RCTRL, nullptr}}, {0x2C1A}},
      {"Alt+letter drops its text", {{SDL_SCANCODE_A, KMOD_LALT, "a"}}, {0x1E00}},
      {"Ctrl+C gives nothing", {{SDL_SCANCODE_C, KMOD_LCTRL, nullptr}}, {}},
      {"Ctrl+Esc gives nothing", {{SDL_SCANCODE_ESCAPE, KMOD_LCTRL, nullptr}}, {}},
      {"Ctrl+Break gives nothing",
       {{SDL_SCANCODE_PAUSE, KMOD_LCTRL, nullptr}, {SDL_SCANCODE_SCROLLLOCK, KMOD_RCTRL, nullptr}},
       {}},
      {"Ctrl with other keys passes", {{SDL_SCANCODE_D, KMOD_LCTRL, nullptr}}, {0x2004}},
      {"Esc", {{SDL_SCANCODE_ESCAPE, 0, nullptr}}, {KEY_ESC}},
      {"Enter and Ctrl+Enter",
       {{SDL_SCANCODE_RETURN, 0, nullptr}, {SDL_SCANCODE_RETURN, KMOD_CTRL, nullptr}},
       {KEY_ENTER, KEY_CTRL_ENTER}},
      {"Tab and Shift+Tab",
       {{SDL_SCANCODE_TAB, 0, nullptr}, {SDL_SCANCODE_TAB, KMOD_LSHIFT, nullptr}},
       {KEY_TAB, KEY_SHIFT_TAB}},
      {"Backspace", {{SDL_SCANCODE_BACKSPACE, 0, nullptr}}, {KEY_BACKSPACE}},
      {"F1 alone and with Shift, Ctrl, Alt",
       {{SDL_SCANCODE_F1, 0, nullptr},
        {SDL_SCANCODE_F1, KMOD_LSHIFT, nullptr},
        {SDL_SCANCODE_F1, KMOD_LCTRL, nullptr},
        {SDL_SCANCODE_F1, KMOD_LALT, nullptr}},
       {KEY_F1, KEY_SHIFT_F1, KEY_CTRL_F1, KEY_ALT_F1}},
      {"F10 to F12",
       {{SDL_SCANCODE_F10, 0, nullptr},
        {SDL_SCANCODE_F11, 0, nullptr},
        {SDL_SCANCODE_F12, 0, nullptr}},
       {KEY_F10, 0x8500, 0x8600}},
      {"movement keys",
       {{SDL_SCANCODE_UP, 0, nullptr},
        {SDL_SCANCODE_DOWN, 0, nullptr},
        {SDL_SCANCODE_LEFT, 0, nullptr},
        {SDL_SCANCODE_RIGHT, 0, nullptr},
        {SDL_SCANCODE_HOME, 0, nullptr},
        {SDL_SCANCODE_END, 0, nullptr},
        {SDL_SCANCODE_PAGEUP, 0, nullptr},
        {SDL_SCANCODE_PAGEDOWN, 0, nullptr},
        {SDL_SCANCODE_INSERT, 0, nullptr},
        {SDL_SCANCODE_DELETE, 0, nullptr}},
       {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_PGUP, KEY_PGDN, KEY_INS,
        KEY_DEL}},
      {"Ctrl+Left and Alt+Up",
       {{SDL_SCANCODE_LEFT, KMOD_LCTRL, nullptr}, {SDL_SCANCODE_UP, KMOD_LALT, nullptr}},
       {KEY_CTRL_LEFT, 0x9800}},
      {"Alt and Ctrl with the top row",
       {{SDL_SCANCODE_1, KMOD_LALT, "1"},
        {SDL_SCANCODE_0, KMOD_LALT, "0"},
        {SDL_SCANCODE_2, KMOD_LCTRL, nullptr},
        {SDL_SCANCODE_6, KMOD_LCTRL, nullptr},
        {SDL_SCANCODE_1, KMOD_LCTRL, nullptr}},
       {0x7800, 0x8100, 0x0300, 0x071E}},
      {"keypad digits with Num Lock drop their text",
       {{SDL_SCANCODE_KP_8, KMOD_NUM, "8"}, {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, "."}},
       {0x4838, 0x532E}},
      {"keypad without Num Lock moves, with Shift types",
       {{SDL_SCANCODE_KP_8, 0, nullptr},
        {SDL_SCANCODE_KP_7, KMOD_LSHIFT, "7"},
        {SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, nullptr}},
       {KEY_UP, 0x4737, KEY_UP}},
      {"keypad operators keep their own make codes",
       {{SDL_SCANCODE_KP_MINUS, 0, "-"},
        {SDL_SCANCODE_KP_PLUS, 0, "+"},
        {SDL_SCANCODE_KP_ENTER, 0, nullptr}},
       {0x4A2D, 0x4E2B, KEY_ENTER}},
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

TEST_F(WindowBackend, MouseReportsMovesInScreenPixelsAndPressesAtThePointer) {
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
      {"left press", [] { push_button(SDL_BUTTON_LEFT); }, {{2, 1, 101, 200}}},
      {"right press", [] { push_button(SDL_BUTTON_RIGHT); }, {{8, 2, 101, 200}}},
      {"middle press", [] { push_button(SDL_BUTTON_MIDDLE); }, {}},
      {"beyond the window", [] { push_motion(5000, -20); }, {{1, 0, 639, 0}}},
      {"the driver moves the pointer, a motion to there is no movement",
       [] {
         int16_t x = 300, y = 200;
         mouse_driver(4, nullptr, &x, &y);
         push_motion(601, 401);
       },
       {}},
      {"and the user moves on from there", [] { push_motion(603, 401); }, {{1, 0, 301, 200}}},
      {"the cursor entering the window is no movement",
       [] {
         push_window_event(SDL_WINDOWEVENT_ENTER);
         push_motion(20, 20);
       },
       {}},
      {"but moving after it is", [] { push_motion(40, 40); }, {{1, 0, 20, 20}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    reports.clear();
    s.act();
    platform->poll();
    EXPECT_EQ(reports, s.expected);
  }
}

TEST_F(WindowBackend, WithoutAMouseNothingIsReported) {
  mouse_driver_present = false;
  open(2);
  mouse_driver_set_handler(0x0B, record_report);
  push_motion(201, 401);
  push_button(SDL_BUTTON_LEFT);
  platform->poll();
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

TEST_F(WindowBackend, AResizedWindowKeepsThePictureCentred) {
  open(2);
  set_graphics_mode();
  set_palette(form_palette);
  palette_registers[16] = 0x3F;  // a white border shows the bars
  frame_changed();
  struct Case {
    int width, height;
    SDL_Rect picture;  // where the screen must appear
  };
  const Case cases[] = {
      {1400, 800, {60, 50, 1280, 700}},    // whole multiples, here 2 x 2
      {2000, 1100, {40, 25, 1920, 1050}},  // 3 x 3 fits
      {500, 300, {0, 13, 500, 273}},       // too small: shrunk, same aspect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SDL_SetWindowSize(backend_window(), c.width, c.height);
    push_window_event(SDL_WINDOWEVENT_SIZE_CHANGED);
    show_picture();
    const SDL_Rect& p = c.picture;
    EXPECT_EQ(window_pixel(p.x, p.y), 0x0000AAu);
    EXPECT_EQ(window_pixel(p.x + p.w - 1, p.y + p.h - 1), 0x0000AAu);
    EXPECT_EQ(window_pixel(p.x + p.w / 2, p.y + p.h - 1), 0x0000AAu);
    if (p.x > 0) {
      EXPECT_EQ(window_pixel(p.x - 1, p.y + p.h / 2), 0xFFFFFFu);
    }
    if (p.y > 0) {
      EXPECT_EQ(window_pixel(p.x + p.w / 2, p.y - 1), 0xFFFFFFu);
      EXPECT_EQ(window_pixel(p.x + p.w / 2, p.y + p.h + 1), 0xFFFFFFu);
    }
  }
}

// Without --scale the picture is sized for the usable part of the display:
// whole factors whose picture is nearest to 4:3, with room for a title bar.
TEST_F(WindowBackend, OpensAtTheSizeThatFitsTheDisplay) {
  struct Case {
    const char* usable;
    int scale;
    int width, height;
  };
  const Case cases[] = {
      {"0,0,1920,1248", 0, 1280, 1050}, {"0,0,1920,1080", 0, 1280, 700},
      {"0,0,3840,2160", 0, 1920, 1400}, {"0,0,2560,1440", 0, 1280, 1050},
      {"0,0,800,500", 0, 640, 350},     {"0,0,400,300", 0, 640, 350},
      {"0,0,800,500", 3, 1920, 1050},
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
