// The window backend: the 640 x 350 screen shown in an SDL2 window through
// the palette registers, the keyboard of the window turned into key codes of
// the keyboard BIOS, the mouse of the window fed to the emulated mouse driver
// with the driver's pointer drawn over the picture, the bell as a short beep
// and the clock for the timed pauses.
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "console/platform/codepage.h"
#include "console/platform/keys.h"
#include "console/platform/platform.h"

namespace {

SDL_Window* window;
SDL_Renderer* renderer;
SDL_Texture* screen_texture;
SDL_Texture* pointer_texture;
bool window_closed;

// ---------------------------------------------------------------- scaling

// The picture's place in the window, in the renderer's output pixels.
SDL_Rect picture;
// Whole-multiple factors of the picture, horizontal and vertical (0 when the
// window is too small for whole multiples and the picture is shrunk).
int factor_x, factor_y;

// The factors for a picture that must fit width x height. With --scale N the
// pixels are square, N x N at the start and the largest whole square that
// fits later. Otherwise the 640 x 350 screen is meant for a 4:3 monitor,
// whose pixels are taller than wide: among the whole factors that fit, the
// pair whose picture is nearest to 4:3 (measured as the ratio of the two
// aspects, so too wide and too tall count alike) is taken, and of pairs
// equally near the larger. So a display of 1920 x 1200 gets 2 x 3 (1280 x
// 1050), one of 3840 x 2160 gets 3 x 4 (1920 x 1400), and one of 1920 x 1080,
// where 3 rows of 350 do not fit under a title bar, gets 2 x 2 (1280 x 700).
bool fit_factors(int width, int height, int* fx, int* fy) {
  if (platform_options.scale > 0) {
    for (int n = 16; n >= 1; --n) {
      if (SCREEN_WIDTH * n <= width && SCREEN_HEIGHT * n <= height) {
        *fx = *fy = n;
        return true;
      }
    }
    return false;
  }
  bool any = false;
  double best_error = 0;
  for (int x = 1; x <= 16; ++x) {
    for (int y = 1; y <= 16; ++y) {
      if (SCREEN_WIDTH * x > width || SCREEN_HEIGHT * y > height) continue;
      const double aspect = static_cast<double>(SCREEN_WIDTH * x) / (SCREEN_HEIGHT * y);
      const double error = std::fabs(std::log(aspect * 3.0 / 4.0));
      const bool nearer = error < best_error - 1e-9;
      const bool as_near_but_larger = std::fabs(error - best_error) <= 1e-9 && x * y > *fx * *fy;
      if (!any || nearer || as_near_but_larger) {
        *fx = x;
        *fy = y;
        best_error = error;
        any = true;
      }
    }
  }
  return any;
}

// A resized window keeps the picture centred with whole-multiple factors by
// the rule above; a window too small even for 1 x 1 shows the picture shrunk
// to fit with the aspect it had, and the bars around it in the border colour.
void lay_out_picture() {
  int width, height;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  int fx, fy;
  if (fit_factors(width, height, &fx, &fy)) {
    factor_x = fx;
    factor_y = fy;
    picture.w = SCREEN_WIDTH * fx;
    picture.h = SCREEN_HEIGHT * fy;
  } else {
    const double aspect =
        factor_x > 0 ? static_cast<double>(SCREEN_WIDTH * factor_x) / (SCREEN_HEIGHT * factor_y)
                     : static_cast<double>(picture.w) / picture.h;
    factor_x = factor_y = 0;
    picture.w = width;
    picture.h = static_cast<int>(width / aspect);
    if (picture.h > height) {
      picture.h = height;
      picture.w = static_cast<int>(height * aspect);
    }
    if (picture.w < 1) picture.w = 1;
    if (picture.h < 1) picture.h = 1;
  }
  picture.x = (width - picture.w) / 2;
  picture.y = (height - picture.h) / 2;
}

// Output pixels per window coordinate (1 but on high-density displays).
double output_per_window_x = 1, output_per_window_y = 1;

void measure_output() {
  int window_w, window_h, output_w, output_h;
  SDL_GetWindowSize(window, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer, &output_w, &output_h);
  output_per_window_x = window_w > 0 ? static_cast<double>(output_w) / window_w : 1;
  output_per_window_y = window_h > 0 ? static_cast<double>(output_h) / window_h : 1;
}

// The screen pixel under a window position, held to the screen.
void window_to_screen(int wx, int wy, int* x, int* y) {
  const long ox = std::lround(wx * output_per_window_x) - picture.x;
  const long oy = std::lround(wy * output_per_window_y) - picture.y;
  long sx = ox * SCREEN_WIDTH / picture.w;
  long sy = oy * SCREEN_HEIGHT / picture.h;
  if (ox < 0) sx = 0;
  if (oy < 0) sy = 0;
  *x = static_cast<int>(sx < SCREEN_WIDTH ? sx : SCREEN_WIDTH - 1);
  *y = static_cast<int>(sy < SCREEN_HEIGHT ? sy : SCREEN_HEIGHT - 1);
}

// The window position of the middle of a screen pixel, which maps back to
// that same pixel.
void screen_to_window(int x, int y, int* wx, int* wy) {
  const double ox = picture.x + (2.0 * x + 1) * picture.w / (2.0 * SCREEN_WIDTH);
  const double oy = picture.y + (2.0 * y + 1) * picture.h / (2.0 * SCREEN_HEIGHT);
  *wx = static_cast<int>(ox / output_per_window_x);
  *wy = static_cast<int>(oy / output_per_window_y);
}

// ---------------------------------------------------------------- drawing

// The mouse driver's pointer in the graphics modes: an arrow with its hot
// spot at the top left, white inside a black rim, in screen pixels.
constexpr int POINTER_WIDTH = 12;
constexpr int POINTER_HEIGHT = 17;
const char* const pointer_shape[POINTER_HEIGHT] = {
    "B...........",  //
    "BB..........",  //
    "BWB.........",  //
    "BWWB........",  //
    "BWWWB.......",  //
    "BWWWWB......",  //
    "BWWWWWB.....",  //
    "BWWWWWWB....",  //
    "BWWWWWWWB...",  //
    "BWWWWWWWWB..",  //
    "BWWWWWBBBBB.",  //
    "BWWBWWB.....",  //
    "BWB.BWWB....",  //
    "BB..BWWB....",  //
    "B....BWWB...",  //
    ".....BWWB...",  //
    "......BB....",  //
};

bool make_pointer_texture() {
  pointer_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      POINTER_WIDTH, POINTER_HEIGHT);
  if (!pointer_texture) return false;
  uint32_t pixels[POINTER_HEIGHT][POINTER_WIDTH];
  for (int y = 0; y < POINTER_HEIGHT; ++y) {
    for (int x = 0; x < POINTER_WIDTH; ++x) {
      const char c = pointer_shape[y][x];
      pixels[y][x] = c == 'B' ? 0xFF000000u : c == 'W' ? 0xFFFFFFFFu : 0x00000000u;
    }
  }
  SDL_UpdateTexture(pointer_texture, nullptr, pixels, sizeof pixels[0]);
  SDL_SetTextureBlendMode(pointer_texture, SDL_BLENDMODE_BLEND);
  return true;
}

// What the window shows now, to tell whether it must be drawn again.
uint32_t shown_generation;
bool shown_pointer;
int shown_pointer_x, shown_pointer_y;
bool redraw_needed = true;
uint64_t last_present_ms;

bool pointer_visible() { return mouse_driver_present && mouse_pointer_shown(); }

bool picture_changed() {
  if (redraw_needed || shown_generation != frame_generation) return true;
  const bool visible = pointer_visible();
  if (visible != shown_pointer) return true;
  if (!visible) return false;
  int x, y;
  mouse_pointer_position(&x, &y);
  return x != shown_pointer_x || y != shown_pointer_y;
}

void present() {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    uint8_t rgb[3];
    ega_colour_to_rgb(palette_registers[i] & 0x3F, rgb);
    colours[i] = 0xFF000000u | static_cast<uint32_t>(rgb[0]) << 16 |
                 static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
  }
  void* pixels;
  int pitch;
  if (SDL_LockTexture(screen_texture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* source = frame_buffer[y];
      for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = colours[source[x] & 0x0F];
    }
    SDL_UnlockTexture(screen_texture);
  }
  // The bars around the picture show the border (overscan) colour.
  uint8_t border[3];
  ega_colour_to_rgb(palette_registers[16] & 0x3F, border);
  SDL_SetRenderDrawColor(renderer, border[0], border[1], border[2], 0xFF);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, screen_texture, nullptr, &picture);

  shown_pointer = pointer_visible();
  if (shown_pointer) {
    mouse_pointer_position(&shown_pointer_x, &shown_pointer_y);
    SDL_Rect spot;
    spot.x = picture.x + shown_pointer_x * picture.w / SCREEN_WIDTH;
    spot.y = picture.y + shown_pointer_y * picture.h / SCREEN_HEIGHT;
    spot.w = POINTER_WIDTH * picture.w / SCREEN_WIDTH;
    spot.h = POINTER_HEIGHT * picture.h / SCREEN_HEIGHT;
    SDL_RenderSetClipRect(renderer, &picture);
    SDL_RenderCopy(renderer, pointer_texture, nullptr, &spot);
    SDL_RenderSetClipRect(renderer, nullptr);
  }
  SDL_RenderPresent(renderer);
  shown_generation = frame_generation;
  redraw_needed = false;
  last_present_ms = SDL_GetTicks64();
}

// Presents when something changed. A program that draws and polls in quick
// turns is shown at most every few milliseconds; an idle one at once.
constexpr uint64_t PRESENT_INTERVAL_MS = 8;

void present_if_changed(bool idle) {
  if (!picture_changed()) return;
  if (!idle && SDL_GetTicks64() - last_present_ms < PRESENT_INTERVAL_MS) return;
  present();
}

// ---------------------------------------------------------------- keyboard

// The keys of the typewriter block by their US-keyboard character without
// Shift; their make codes come from that character.
struct CharacterKey {
  SDL_Scancode key;
  char character;
};
const CharacterKey character_keys[] = {
    {SDL_SCANCODE_A, 'a'},           {SDL_SCANCODE_B, 'b'},
    {SDL_SCANCODE_C, 'c'},           {SDL_SCANCODE_D, 'd'},
    {SDL_SCANCODE_E, 'e'},           {SDL_SCANCODE_F, 'f'},
    {SDL_SCANCODE_G, 'g'},           {SDL_SCANCODE_H, 'h'},
    {SDL_SCANCODE_I, 'i'},           {SDL_SCANCODE_J, 'j'},
    {SDL_SCANCODE_K, 'k'},           {SDL_SCANCODE_L, 'l'},
    {SDL_SCANCODE_M, 'm'},           {SDL_SCANCODE_N, 'n'},
    {SDL_SCANCODE_O, 'o'},           {SDL_SCANCODE_P, 'p'},
    {SDL_SCANCODE_Q, 'q'},           {SDL_SCANCODE_R, 'r'},
    {SDL_SCANCODE_S, 's'},           {SDL_SCANCODE_T, 't'},
    {SDL_SCANCODE_U, 'u'},           {SDL_SCANCODE_V, 'v'},
    {SDL_SCANCODE_W, 'w'},           {SDL_SCANCODE_X, 'x'},
    {SDL_SCANCODE_Y, 'y'},           {SDL_SCANCODE_Z, 'z'},
    {SDL_SCANCODE_1, '1'},           {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'},           {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'},           {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},           {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'},           {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, '-'},       {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, '['}, {SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_BACKSLASH, '\\'},  {SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, '\''}, {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','},       {SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, '/'},       {SDL_SCANCODE_SPACE, ' '},
};

// The other keys with their codes alone and with Shift, Ctrl and Alt (0: the
// BIOS gives no code), and the make code the keyboard filter sees.
struct SpecialKey {
  SDL_Scancode key;
  uint8_t make;
  uint16_t plain, shift, ctrl, alt;
};
const SpecialKey special_keys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 0x011B, 0x011B, 0x011B, 0x0100},
    {SDL_SCANCODE_BACKSPACE, 0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {SDL_SCANCODE_TAB, 0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500},
    {SDL_SCANCODE_RETURN, 0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {SDL_SCANCODE_F1, 0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800},
    {SDL_SCANCODE_F2, 0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {SDL_SCANCODE_F3, 0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00},
    {SDL_SCANCODE_F4, 0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {SDL_SCANCODE_F5, 0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00},
    {SDL_SCANCODE_F6, 0x40, 0x4000, 0x5900, 0x6300, 0x6D00},
    {SDL_SCANCODE_F7, 0x41, 0x4100, 0x5A00, 0x6400, 0x6E00},
    {SDL_SCANCODE_F8, 0x42, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {SDL_SCANCODE_F9, 0x43, 0x4300, 0x5C00, 0x6600, 0x7000},
    {SDL_SCANCODE_F10, 0x44, 0x4400, 0x5D00, 0x6700, 0x7100},
    {SDL_SCANCODE_F11, 0x57, 0x8500, 0x8700, 0x8900, 0x8B00},
    {SDL_SCANCODE_F12, 0x58, 0x8600, 0x8800, 0x8A00, 0x8C00},
    {SDL_SCANCODE_INSERT, 0x52, 0x5200, 0x5200, 0x9200, 0xA200},
    {SDL_SCANCODE_DELETE, 0x53, 0x5300, 0x5300, 0x9300, 0xA300},
    {SDL_SCANCODE_HOME, 0x47, 0x4700, 0x4700, 0x7700, 0x9700},
    {SDL_SCANCODE_END, 0x4F, 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {SDL_SCANCODE_PAGEUP, 0x49, 0x4900, 0x4900, 0x8400, 0x9900},
    {SDL_SCANCODE_PAGEDOWN, 0x51, 0x5100, 0x5100, 0x7600, 0xA100},
    {SDL_SCANCODE_UP, 0x48, 0x4800, 0x4800, 0x8D00, 0x9800},
    {SDL_SCANCODE_DOWN, 0x50, 0x5000, 0x5000, 0x9100, 0xA000},
    {SDL_SCANCODE_LEFT, 0x4B, 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {SDL_SCANCODE_RIGHT, 0x4D, 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, 0x352F, 0x352F, 0x9500, 0xA400},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0x372A, 0x372A, 0x9600, 0x3700},
    {SDL_SCANCODE_KP_MINUS, 0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, 0x0000, 0x0000, 0x7200, 0x0000},
    // Break is Ctrl with Pause or Scroll Lock: the filter takes it. Alone
    // these keys give no code.
    {SDL_SCANCODE_PAUSE, 0x46, 0x0000, 0x0000, 0x0000, 0x0000},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, 0x0000, 0x0000, 0x0000, 0x0000},
};

// The keypad's digit keys: a digit with Num Lock (or Shift without it), else
// the movement key they double as.
struct KeypadKey {
  SDL_Scancode key;
  uint8_t make;
  char digit;
  uint16_t ctrl;
};
const KeypadKey keypad_keys[] = {
    {SDL_SCANCODE_KP_7, 0x47, '7', 0x7700},      {SDL_SCANCODE_KP_8, 0x48, '8', 0x8D00},
    {SDL_SCANCODE_KP_9, 0x49, '9', 0x8400},      {SDL_SCANCODE_KP_4, 0x4B, '4', 0x7300},
    {SDL_SCANCODE_KP_5, 0x4C, '5', 0x8F00},      {SDL_SCANCODE_KP_6, 0x4D, '6', 0x7400},
    {SDL_SCANCODE_KP_1, 0x4F, '1', 0x7500},      {SDL_SCANCODE_KP_2, 0x50, '2', 0x9100},
    {SDL_SCANCODE_KP_3, 0x51, '3', 0x7600},      {SDL_SCANCODE_KP_0, 0x52, '0', 0x9200},
    {SDL_SCANCODE_KP_PERIOD, 0x53, '.', 0x9300},
};

// Ctrl with a key of the typewriter block: the letters give 01h..1Ah, a few
// others their control characters, the rest nothing.
uint16_t ctrl_code(char character) {
  if (character >= 'a' && character <= 'z')
    return bios_ctrl_letter(static_cast<unsigned char>(character));
  switch (character) {
    case '2':
      return 0x0300;
    case '6':
      return 0x071E;
    case '-':
      return 0x0C1F;
    case '[':
      return 0x1A1B;
    case ']':
      return 0x1B1D;
    case '\\':
      return 0x2B1C;
    case ' ':
      return 0x3920;
    default:
      return 0;
  }
}

// Alt with a key of the typewriter block: the make code and character 00h,
// but the digits, - and = of the top row have codes of their own.
uint16_t alt_code(char character, uint8_t make) {
  if (character >= '1' && character <= '9')
    return static_cast<uint16_t>((0x78 + character - '1') << 8);
  switch (character) {
    case '0':
      return 0x8100;
    case '-':
      return 0x8200;
    case '=':
      return 0x8300;
    case ' ':
      return 0x3920;
    default:
      return static_cast<uint16_t>(make << 8);
  }
}

// The make code of the key whose character is awaited from the text input
// that follows its key press; 0 when none is awaited.
uint8_t awaited_make;
// The text input that follows a key press already turned into a code (a
// keypad digit, Alt or Ctrl with a letter) is dropped.
bool drop_text;
// Alt with digits of the keypad composes a character code, given when Alt is
// let go.
bool composing;
int composed;

// A key with its code (0: the keyboard BIOS gives none) to the platform.
void give_key(uint8_t make, bool ctrl, uint16_t code) {
  if (code != 0) hand_over_key(make, ctrl, code);
}

void push_key(uint16_t code) { give_key(key_scan(code), false, code); }

void key_pressed(const SDL_KeyboardEvent& event) {
  const SDL_Scancode key = event.keysym.scancode;
  const Uint16 mod = event.keysym.mod;
  const bool shift = (mod & KMOD_SHIFT) != 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool alt = (mod & KMOD_ALT) != 0;
  // Whatever text input follows this press belongs to it alone.
  awaited_make = 0;
  drop_text = false;

  for (const CharacterKey& k : character_keys) {
    if (k.key != key) continue;
    const uint8_t make = scan_code_for_char(static_cast<unsigned char>(k.character));
    drop_text = true;
    if (alt || ctrl) {
      give_key(make, ctrl, alt ? alt_code(k.character, make) : ctrl_code(k.character));
    } else {
      // The character itself comes with the text input, in the layout and
      // shift state of the user's keyboard.
      awaited_make = make;
      drop_text = false;
    }
    return;
  }
  for (const KeypadKey& k : keypad_keys) {
    if (k.key != key) continue;
    drop_text = true;
    if (alt) {
      if (k.digit != '.') {
        composing = true;
        composed = (composed * 10 + (k.digit - '0')) % 256;
      }
    } else if (ctrl) {
      push_key(k.ctrl);
    } else if (((mod & KMOD_NUM) != 0) != shift) {
      push_key(static_cast<uint16_t>(k.make << 8 | static_cast<uint8_t>(k.digit)));
    } else if (k.digit != '.') {
      push_key(static_cast<uint16_t>(k.make << 8));
    } else {
      push_key(0x5300);
    }
    return;
  }
  for (const SpecialKey& k : special_keys) {
    if (k.key != key) continue;
    drop_text = true;
    give_key(k.make, ctrl, alt ? k.alt : ctrl ? k.ctrl : shift ? k.shift : k.plain);
    return;
  }
  // Modifiers and keys the PC keyboard lacks give no code of their own; text
  // they type (a character the US keyboard has no key for) still comes.
}

void key_released(const SDL_KeyboardEvent& event) {
  const SDL_Scancode key = event.keysym.scancode;
  if ((key == SDL_SCANCODE_LALT || key == SDL_SCANCODE_RALT) && composing) {
    if (composed != 0) push_key(static_cast<uint16_t>(composed));
    composing = false;
    composed = 0;
  }
}

void text_typed(const char* text) {
  if (drop_text) {
    drop_text = false;
    return;
  }
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length;) {
    const int code = next_cp437(text, length, i);
    if (code < 0) {
      // A broken sequence, or a character the code page lacks, types
      // nothing: its bytes are passed over one by one.
      ++i;
      continue;
    }
    // The graphic characters that stand for the control codes are not typed.
    if (code < 0x20 || code == 0x7F) continue;
    const uint8_t character = static_cast<uint8_t>(code);
    // The key that was pressed gives the make code; text without a key
    // press (an input method) takes the US key of the character.
    const uint8_t make = awaited_make ? awaited_make : scan_code_for_char(character);
    awaited_make = 0;
    push_key(static_cast<uint16_t>(make << 8 | character));
  }
  awaited_make = 0;
}

// ---------------------------------------------------------------- mouse

// Where the system last put the pointer through the driver: the window
// position the OS cursor was warped to, whose motion event is the system's
// own move coming back and is not reported as the user's.
bool warp_pending;
int warp_x, warp_y;
uint64_t warp_ms;
constexpr uint64_t WARP_PATIENCE_MS = 500;

// The motion that comes with the OS cursor entering the window is not a
// movement over the screen: when the window opens under a resting cursor, or
// the cursor comes back in, the pointer stays where the system put it until
// the user moves it.
bool entering;

// The screen pixel of the last motion (or of the system's own move): a
// motion within the same pixel is no movement and is not reported, since
// every report also clears the button state the system has not taken yet.
int motion_x = -1, motion_y = -1;

void mouse_moved(int wx, int wy) {
  if (!mouse_driver_present) return;
  int x, y;
  window_to_screen(wx, wy, &x, &y);
  const bool echo =
      warp_pending && wx == warp_x && wy == warp_y && SDL_GetTicks64() - warp_ms < WARP_PATIENCE_MS;
  if (!echo) warp_pending = false;
  const bool moved = x != motion_x || y != motion_y;
  motion_x = x;
  motion_y = y;
  if (entering) {
    entering = false;
    return;
  }
  if (echo || !moved) return;
  mouse_report_move(x, y);
}

// A press is reported where the drawn pointer stands, as the driver does:
// the user aims with the pointer they see.
void mouse_pressed(const SDL_MouseButtonEvent& event) {
  if (!mouse_driver_present) return;
  if (event.button == SDL_BUTTON_LEFT) mouse_report_press(0);
  if (event.button == SDL_BUTTON_RIGHT) mouse_report_press(1);
}

// ---------------------------------------------------------------- events

void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      request_exit(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          request_exit(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          measure_output();
          lay_out_picture();
          redraw_needed = true;
          break;
        case SDL_WINDOWEVENT_ENTER:
          entering = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_needed = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      key_pressed(event.key);
      break;
    case SDL_KEYUP:
      key_released(event.key);
      break;
    case SDL_TEXTINPUT:
      text_typed(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouse_moved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      mouse_pressed(event.button);
      break;
    default:
      break;
  }
}

// Takes every pending event; true when there was one. A key press and the
// text input it types arrive together, so once the queue is empty no text is
// awaited from a press any more: text that comes later (from an input method,
// or a character that no key of the keyboard map types) is taken as it is.
bool take_events() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle_event(event);
    any = true;
  }
  awaited_make = 0;
  drop_text = false;
  return any;
}

// The longest wait of a poll with nothing happening: short enough that the
// system's polling loops stay lively, long enough that they cost next to
// nothing.
constexpr int IDLE_WAIT_MS = 10;
uint32_t generation_at_last_poll;

void window_poll() {
  if (window_closed) return;
  const bool had_events = take_events();
  uint16_t waiting;
  const bool busy =
      had_events || key_buffer_peek(&waiting) || frame_generation != generation_at_last_poll;
  generation_at_last_poll = frame_generation;
  present_if_changed(!busy);
  if (busy) return;
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, IDLE_WAIT_MS)) {
    handle_event(event);
    take_events();
    present_if_changed(true);
  }
}

void window_pause(int seconds) {
  if (window_closed) return;
  const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(seconds) * 1000;
  for (;;) {
    take_events();
    present_if_changed(true);
    const uint64_t now = SDL_GetTicks64();
    if (now >= end) break;
    const uint64_t left = end - now;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(left < 100 ? left : 100)))
      handle_event(event);
  }
  generation_at_last_poll = frame_generation;
}

void window_pointer_set(int x, int y) {
  if (window_closed || !mouse_driver_present) return;
  motion_x = x;
  motion_y = y;
  // The drawn pointer follows at the next present. The OS cursor, hidden
  // over the window, is brought along when it is over the window, so that
  // the user's next movement starts from where the pointer now stands.
  if (SDL_GetMouseFocus() != window) return;
  screen_to_window(x, y, &warp_x, &warp_y);
  warp_pending = true;
  warp_ms = SDL_GetTicks64();
  SDL_WarpMouseInWindow(window, warp_x, warp_y);
}

// ---------------------------------------------------------------- bell

SDL_AudioDeviceID audio_device;
bool audio_tried;
constexpr int BEEP_RATE = 22050;
constexpr int BEEP_SAMPLES = BEEP_RATE / 5;  // 0.2 s
constexpr int BEEP_HERTZ = 800;
int16_t beep[BEEP_SAMPLES];

void open_audio() {
  audio_tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = BEEP_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // A square wave, softened at both ends so that it does not click.
  const int half_period = BEEP_RATE / (2 * BEEP_HERTZ);
  for (int i = 0; i < BEEP_SAMPLES; ++i) {
    const int level = (i / half_period) % 2 ? -6000 : 6000;
    const int edge = i < BEEP_SAMPLES - i ? i : BEEP_SAMPLES - i;
    beep[i] = static_cast<int16_t>(edge < 200 ? level * edge / 200 : level);
  }
  SDL_PauseAudioDevice(audio_device, 0);
}

void window_bell() {
  if (window_closed) return;
  if (!audio_tried) open_audio();
  if (audio_device == 0) return;
  // Bells in quick succession (a full key buffer) do not pile up.
  if (SDL_GetQueuedAudioSize(audio_device) > sizeof beep / 2) return;
  SDL_QueueAudio(audio_device, beep, sizeof beep);
}

void window_close() {
  if (window_closed) return;
  window_closed = true;
  if (audio_device) SDL_CloseAudioDevice(audio_device);
  if (pointer_texture) SDL_DestroyTexture(pointer_texture);
  if (screen_texture) SDL_DestroyTexture(screen_texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  audio_device = 0;
  pointer_texture = screen_texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
}

const PlatformBackend window_backend = {window_poll, window_pause, window_bell, window_pointer_set,
                                        window_close};

bool open_failed(std::string& error, const char* what) {
  error = std::string(what) + ": " + SDL_GetError();
  window_close();
  window_closed = false;
  return false;
}

// A window of its own for every opening: nothing carries over from one
// that was closed before.
void reset_window_state() {
  window_closed = false;
  redraw_needed = true;
  entering = false;
  warp_pending = false;
  motion_x = motion_y = -1;
  awaited_make = 0;
  drop_text = false;
  composing = false;
  composed = 0;
  audio_tried = false;
}

bool open_window(std::string& error) {
  reset_window_state();
  // SDL's own handlers would turn SIGINT into a quit; the system ignores
  // the terminal's interrupt keys instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  int fx = 1, fy = 1;
  if (platform_options.scale > 0) {
    fx = fy = platform_options.scale;
  } else {
    // Room is left for the window's title bar and frame.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0) {
      if (!fit_factors(usable.w - 16, usable.h - 48, &fx, &fy)) fx = fy = 1;
    }
  }
  window =
      SDL_CreateWindow("dimedit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * fx,
                       SCREEN_HEIGHT * fy, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) return open_failed(error, "cannot create the window");
  renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return open_failed(error, "cannot draw in the window");
  screen_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!screen_texture || !make_pointer_texture())
    return open_failed(error, "cannot make the screen picture");
  factor_x = fx;
  factor_y = fy;
  measure_output();
  lay_out_picture();
  if (mouse_driver_present) SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  SDL_ShowWindow(window);
  present();
  return true;
}

}  // namespace

const PlatformBackend* open_window_backend(std::string& error) {
  if (!open_window(error)) return nullptr;
  return &window_backend;
}
