// Presentation: the frame buffer shown through the palette registers with
// the mouse driver's pointer drawn on top, enlarged as the layout says
// (whole factors, nearest pixels, into an intermediate picture just above
// the window's size; then smoothed down to it), centred on black, and shown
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
// The whole-factor enlargement, made again only when its size changes.
SDL_Texture* enlarged_texture;
int enlarged_w, enlarged_h;
bool enlargement_failed;

// The pointer drawn into the screen's pixels as the driver draws it, so that
// it is scaled with the picture.
void draw_pointer(uint32_t* pixels, int pitch_pixels, int px, int py) {
  for (int y = 0; y < POINTER_HEIGHT && py + y < SCREEN_HEIGHT; ++y) {
    if (py + y < 0) continue;
    uint32_t* row = pixels + (py + y) * pitch_pixels;
    for (int x = 0; x < POINTER_WIDTH && px + x < SCREEN_WIDTH; ++x) {
      if (px + x < 0) continue;
      const char c = pointer_shape[y][x];
      if (c == 'B') row[px + x] = 0xFF000000u;
      if (c == 'W') row[px + x] = 0xFFFFFFFFu;
    }
  }
}

// The intermediate picture for the current layout; nullptr when whole
// factors give the picture exactly (or no intermediate can be had: then the
// picture is drawn by nearest pixels alone).
SDL_Texture* enlargement() {
  if (whole_exact || enlargement_failed) return nullptr;
  const int w = SCREEN_WIDTH * whole_x, h = SCREEN_HEIGHT * whole_y;
  if (enlarged_texture && enlarged_w == w && enlarged_h == h) return enlarged_texture;
  if (enlarged_texture) SDL_DestroyTexture(enlarged_texture);
  enlarged_texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!enlarged_texture) {
    enlargement_failed = true;
    return nullptr;
  }
  SDL_SetTextureScaleMode(enlarged_texture, SDL_ScaleModeLinear);
  enlarged_w = w;
  enlarged_h = h;
  return enlarged_texture;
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
  enlargement_failed = !SDL_RenderTargetSupported(renderer);
  screen_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!screen_texture) return false;
  SDL_SetTextureScaleMode(screen_texture, SDL_ScaleModeNearest);
  return true;
}

void close_presentation() {
  if (enlarged_texture) SDL_DestroyTexture(enlarged_texture);
  if (screen_texture) SDL_DestroyTexture(screen_texture);
  enlarged_texture = screen_texture = nullptr;
  enlarged_w = enlarged_h = 0;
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
  shown_pointer = pointer_visible();
  if (shown_pointer) mouse_pointer_position(&shown_pointer_x, &shown_pointer_y);
  void* pixels;
  int pitch;
  if (SDL_LockTexture(screen_texture, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* source = frame_buffer[y];
      for (int x = 0; x < SCREEN_WIDTH; ++x) row[x] = colours[source[x] & 0x0F];
    }
    if (shown_pointer)
      draw_pointer(static_cast<uint32_t*>(pixels), pitch / 4, shown_pointer_x, shown_pointer_y);
    SDL_UnlockTexture(screen_texture);
  }
  SDL_Texture* enlarged = enlargement();
  if (enlarged) {
    SDL_SetRenderTarget(renderer, enlarged);
    SDL_RenderCopy(renderer, screen_texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0xFF);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, enlarged ? enlarged : screen_texture, nullptr, &picture);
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
