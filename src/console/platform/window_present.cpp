// Presentation: the frame buffer shown through the palette registers, the
// border colour around it and the mouse driver's pointer drawn on top, shown
// again only when something changed.
#include "console/platform/platform.h"
#include "console/platform/window_parts.h"

namespace sdl_window {

namespace {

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

SDL_Texture* screen_texture;
SDL_Texture* pointer_texture;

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

}  // namespace

bool open_presentation() {
  redraw_needed = true;
  screen_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
  return screen_texture && make_pointer_texture();
}

void close_presentation() {
  if (pointer_texture) SDL_DestroyTexture(pointer_texture);
  if (screen_texture) SDL_DestroyTexture(screen_texture);
  pointer_texture = screen_texture = nullptr;
}

void redraw() { redraw_needed = true; }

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
namespace {
constexpr uint64_t PRESENT_INTERVAL_MS = 8;
}  // namespace

void present_if_changed(bool idle) {
  if (!picture_changed()) return;
  if (!idle && SDL_GetTicks64() - last_present_ms < PRESENT_INTERVAL_MS) return;
  present();
}

}  // namespace sdl_window
