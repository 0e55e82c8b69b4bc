// The mouse driver: its pointer position, ranges, visibility counter and the
// user event handler, kept as an interrupt 33h driver keeps them, and what
// the pointer device of a backend reports to it.
//
// Usage, for the system:
//   mouse_driver(MOUSE_SET_POSITION, nullptr, &x, &y);
//   mouse_driver_set_handler(MOUSE_MOVED | MOUSE_LEFT_PRESSED, on_event);
// and for a backend (through the host kit's pointer rules where a person
// moves the pointer):
//   mouse_report_move(x, y); mouse_report_press(0);
#pragma once

#include <cstdint>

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
