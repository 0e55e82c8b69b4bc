// What the files of the window backend share with each other (not a header
// for the rest of the system; see window.h).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_window {

// The window's life and event pump (window_backend.cpp).
extern SDL_Window* window;
extern SDL_Renderer* renderer;

// Layout and scaling (window_layout.cpp). The picture's place in the window,
// in the renderer's output pixels.
extern SDL_Rect picture;
// The whole factors for a picture that must fit width x height.
bool fit_factors(int width, int height, int* fx, int* fy);
// The window opened at factors fx x fy, or was resized: the picture is laid
// out again.
void start_layout(int fx, int fy);
void relayout();
// The screen pixel under a window position, held to the screen; the window
// position of the middle of a screen pixel.
void window_to_screen(int wx, int wy, int* x, int* y);
void screen_to_window(int x, int y, int* wx, int* wy);

// Presentation and pointer drawing (window_present.cpp).
bool open_presentation();
void close_presentation();
void redraw();  // the whole picture is drawn at the next present
void present();
void present_if_changed(bool idle);

// Keyboard and mouse of the window as input of the platform
// (window_input.cpp).
void reset_input();
void key_pressed(const SDL_KeyboardEvent& event);
void key_released(const SDL_KeyboardEvent& event);
void text_typed(const char* text);
void events_taken();  // the queue is empty: no text is awaited from a press
void mouse_entering();
void mouse_moved(int wx, int wy);
void mouse_pressed(const SDL_MouseButtonEvent& event);
void pointer_set(int x, int y);

// Sound (window_sound.cpp).
void reset_sound();
void beep();
void close_sound();

}  // namespace sdl_window
