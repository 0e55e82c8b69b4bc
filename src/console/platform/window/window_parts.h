// What the files of the window backend share with each other (not a header
// for the rest of the system; see window.h).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace sdl_window {

// The window's life and event pump (window_backend.cpp).
extern SDL_Window* window;
extern SDL_Renderer* renderer;
void toggle_fullscreen();

// Whether a window manager runs on the display (window_x11.cpp): on X11,
// one that says so; elsewhere always. The title as WM_NAME in the form
// every X11 window manager reads (nothing elsewhere).
bool window_manager_present();
void name_window(const std::string& title);

// The window's title and icon (window_title.cpp). The title names the
// drawing's directory, shortened to fit the window's width.
void dress_window();
void retitle();
// The title for a directory, home written as ~, shortened from the left to
// at most budget characters for the directory.
std::string window_title(const std::string& directory, const char* home, std::size_t budget);

// Layout and scaling (window_layout.cpp). The picture's place in the window,
// in the renderer's output pixels, and the whole factors of the enlargement
// it is drawn through (whole_exact: they give the picture exactly).
extern SDL_Rect picture;
extern int whole_x, whole_y;
extern bool whole_exact;
constexpr int MIN_WINDOW_WIDTH = 640;
constexpr int MIN_WINDOW_HEIGHT = 350;
// The largest 4:3 rectangle that fits width x height.
void fit_four_by_three(int width, int height, int* w, int* h);
// The window's size on opening, for a room of width x height: the largest
// 4:3 size that fits (at least the smallest window), or the --scale size.
void opening_size(int width, int height, int* w, int* h);
// The window opened or was resized: the picture is laid out again.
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
// Whether the window shows what the frame's generation does not tell of: a
// redraw asked for, the pointer moved or shown or hidden.
bool picture_stale();

// Keyboard and mouse of the window, handed to the host kit
// (window_input.cpp).
void reset_input();
void key_pressed(const SDL_KeyboardEvent& event);
void key_released(const SDL_KeyboardEvent& event);
void text_typed(const char* text);
void mouse_entering();
void mouse_moved(int wx, int wy);
void mouse_pressed(const SDL_MouseButtonEvent& event);
void pointer_set(int x, int y);

// Sound (window_sound.cpp).
void reset_sound();
void beep();
void close_sound();

}  // namespace sdl_window
