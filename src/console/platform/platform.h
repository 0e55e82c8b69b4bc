// The platform layer: what stands in for the EGA adapter, the keyboard BIOS,
// the mouse driver and the DOS clock. The console services above it draw into
// the frame buffer and take keys from the type-ahead buffer; a backend (the
// SDL window or the headless script player) shows the frame and feeds input.
//
// Usage, for a backend:
//   platform = &my_backend;               // poll, pause, bell, pointer_set, close
//   hand_over_key(make, ctrl, code);      // a key pressed (filtered, buffered)
//   mouse_report_move(x, y); mouse_report_press(0);
//   if (frame_generation != shown) show(frame_buffer, palette_registers);
//   request_exit(0);                      // the window was closed
// and for the system above, at start-up:
//   set_key_filter(f); set_exit_handler(h);
// The platform includes nothing from above it.
#pragma once

#include <cstdint>
#include <string>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 14;
constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

// The pixel that stands for a cell when the pointer is put on it: the cell's
// left edge, 11 pixel rows down, where the tip of the driver's arrow sits on
// the cell's line of text.
constexpr int CELL_POINTER_DROP = 11;
constexpr int cell_pointer_x(int column) { return column * CELL_WIDTH; }
constexpr int cell_pointer_y(int row) { return row * CELL_HEIGHT + CELL_POINTER_DROP; }

// ---------------------------------------------------------------- video
// One colour index 0..15 per pixel, row by row from the top left.
extern uint8_t frame_buffer[SCREEN_HEIGHT][SCREEN_WIDTH];
// The 16 palette registers (EGA 6-bit colours) and the border colour.
extern uint8_t palette_registers[17];
// Grows by one on every change to the frame buffer or the palette, so a
// backend can tell cheaply whether the picture changed.
extern uint32_t frame_generation;
inline void frame_changed() { ++frame_generation; }

// The adapter's power-on palette, loaded by every mode set.
extern const uint8_t ega_default_palette[17];
// An EGA 6-bit colour (bits 0-2 blue, green, red at 2/3; bits 3-5 at 1/3) as
// 8-bit red, green and blue.
void ega_colour_to_rgb(uint8_t ega, uint8_t rgb[3]);

// The BIOS text cursor of page 0.
extern int text_cursor_column;
extern int text_cursor_row;

// ---------------------------------------------------------------- font
// The glyphs in use: one byte per pixel row, bit 7 the leftmost pixel.
extern uint8_t font_glyphs[256][CELL_HEIGHT];
// The built-in code page 437 font (generated, see font_cp437.cpp).
extern const uint8_t builtin_font[256][CELL_HEIGHT];
// Loads an 8 x 14 PSF 1 or PSF 2 font with a Unicode table into font_glyphs,
// taking each code page 437 character by its Unicode value. On failure
// font_glyphs is unchanged and error says why.
bool load_psf_font(const char* path, std::string& error);

// ---------------------------------------------------------------- keyboard
// The type-ahead buffer of the keyboard BIOS: room for 15 key codes.
bool key_buffer_push(uint16_t code);  // false (and a beep) when full
bool key_buffer_peek(uint16_t* code);
bool key_buffer_pop(uint16_t* code);
void key_buffer_clear();

// The keyboard filter of the system, hooked in as a DOS program hooks the
// keyboard interrupt: it sees every key a backend hands over and swallows
// those it returns true for. scan is the make code, ctrl whether Ctrl is
// held. Start-up installs it before the first poll; without one (tools,
// tests) every key gets through.
using KeyFilter = bool (*)(uint8_t scan, bool ctrl);
void set_key_filter(KeyFilter filter);
// What a backend does with a key pressed: the filter sees it first; a key it
// lets through goes into the type-ahead buffer with its code. (A key the
// keyboard BIOS gives no code for is not handed over at all.)
void hand_over_key(uint8_t scan, bool ctrl, uint16_t code);

// Keys at a person's pace. A window, a terminal or a page hands over keys in
// batches (a poll finds several events; over SSH a whole word comes in one
// packet), whereas a person at the PC's keyboard gives one key at a time and
// the system reads each before the next: the line editor even drops the
// type-ahead after every key. With pacing on (the interactive backends turn
// it on when they open) a key handed over while the buffer holds one waits
// in the keyboard's own queue (15 keys in all, as the BIOS holds; one more beeps
// and is dropped), and release_paced_key, called at each poll, moves the
// next one into the empty buffer. Keys that came during a timed pause are
// all put into the buffer when the pause ends (release_all_paced_keys), so
// whatever the system does with type-ahead there it does with them.
void set_key_pacing(bool on);
void release_paced_key();
void release_all_paced_keys();

// ---------------------------------------------------------------- mouse
// The mouse driver: its pointer position, ranges, visibility counter and the
// user event handler, kept as an interrupt 33h driver keeps them.
using MouseHandler = void (*)(int16_t events, int16_t buttons, int16_t x, int16_t y);
// The driver's functions, by the number passed in AX.
enum MouseFunction : int16_t {
  MOUSE_RESET = 0,  // answers FFFFh when a driver is present
  MOUSE_SHOW_POINTER = 1,
  MOUSE_HIDE_POINTER = 2,
  MOUSE_SET_POSITION = 4,  // CX, DX: the new position
  MOUSE_SET_X_RANGE = 7,   // CX, DX: the lowest and highest column
  MOUSE_SET_Y_RANGE = 8,   // CX, DX: the lowest and highest row
};
// The events of the handler's mask and of its calls, and the button bits.
enum MouseEvent : uint16_t {
  MOUSE_MOVED = 0x01,
  MOUSE_LEFT_PRESSED = 0x02,
  MOUSE_RIGHT_PRESSED = 0x08,
};
enum MouseButtons : int16_t { MOUSE_LEFT_BUTTON = 1, MOUSE_RIGHT_BUTTON = 2 };
extern bool mouse_driver_present;  // false with --no-mouse
// Functions 0, 1, 2, 4, 7, 8 of the driver; ax is the function number.
// Function 0 returns FFFFh when the driver is present, else 0.
int16_t mouse_driver(int16_t ax, int16_t* bx, int16_t* cx, int16_t* dx);
// Function 0Ch: the event mask and the handler.
void mouse_driver_set_handler(uint16_t mask, MouseHandler handler);
// What the pointer device reports: an absolute position (clamped to the
// ranges in force; the handler is called with event 1 when it moved), and a
// button press at the current position (button 0 left: event 2, buttons 1;
// button 1 right: event 8, buttons 2).
void mouse_report_move(int x, int y);
void mouse_report_press(int button);
bool mouse_pointer_shown();
void mouse_pointer_position(int* x, int* y);

// ---------------------------------------------------------------- backend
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

// The backend in use; a null backend (no input, no output) until start-up
// chooses one, so library code runs in tools and tests as it is.
extern const PlatformBackend* platform;
extern const PlatformBackend null_backend;

// ---------------------------------------------------------------- exit
// The program ends through one owner. Start-up hands its shut-down to the
// platform once; a backend (a closed window, a script played to its end) or
// the system above (Esc, EXIT, QUIT) asks for the end through request_exit,
// which never returns. Without a handler (tools, tests) it simply exits.
using ExitHandler = void (*)(int status);
void set_exit_handler(ExitHandler handler);
[[noreturn]] void request_exit(int status);

// Signals from outside (a user at the shell that started the program, a
// session that closes) end a run as QUIT does, with status 128 + the
// signal's number. Their handler only notes the signal; the backends' poll
// and pause look at the note and then ask for the end through request_exit,
// so the end runs where any other end runs. The set is the backend's to
// choose before start-up installs the handlers: by default SIGINT, SIGTERM
// and SIGHUP; a backend in which Ctrl+C is a key leaves SIGINT out (it is
// then ignored, as SIGQUIT always is).
enum EndSignals : unsigned {
  END_ON_INTERRUPT = 1,  // SIGINT
  END_ON_TERMINATE = 2,  // SIGTERM
  END_ON_HANGUP = 4,     // SIGHUP
  END_ON_ALL = 7,
};
void set_end_signals(unsigned set);
// Installs the handlers of the chosen set (start-up does it once).
void install_end_signal_handlers();
// The number of the first end signal that came, or 0.
int end_signal_received();
// For the backends' poll and pause: when an end signal came, request_exit
// with 128 + its number (never returns then).
void end_if_signalled();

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
