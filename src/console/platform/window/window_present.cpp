// Presentation: the frame buffer through the palette registers with the
// mouse driver's pointer drawn on top (both by the host kit), enlarged as
// the layout says (whole factors, nearest pixels, into an intermediate
// picture just above the window's size; then smoothed down to it), centred
// on black. The host kit's loop says when to show it again.
#include "console/platform/host/host.h"
#include "console/platform/mouse.h"
#include "console/platform/video.h"
#include "console/platform/window/window_parts.h"

namespace sdl_window {

namespace {

SDL_Texture* screen_texture;
// The whole-factor enlargement, made again only when its size changes.
SDL_Texture* enlarged_texture;
int enlarged_w, enlarged_h;
bool enlargement_failed;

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

// What the window shows now besides the frame, to tell whether it must be
// drawn again.
ShownPointer shown_pointer;
bool redraw_needed = true;

}  // namespace

bool picture_stale() { return redraw_needed || shown_pointer.changed(); }

bool open_presentation() {
  redraw_needed = true;
  enlargement_failed = !SDL_RenderTargetSupported(renderer);
  screen_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     SCREEN_WIDTH, SCREEN_HEIGHT);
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
  const bool pointer = shown_pointer.take();
  void* pixels;
  int pitch;
  if (SDL_LockTexture(screen_texture, nullptr, &pixels, &pitch) == 0) {
    uint8_t* rgba = static_cast<uint8_t*>(pixels);
    frame_to_rgba(rgba, pitch);
    if (pointer)
      draw_pointer_rgba(rgba, pitch, SCREEN_WIDTH, SCREEN_HEIGHT, shown_pointer.x, shown_pointer.y);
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
  redraw_needed = false;
}

}  // namespace sdl_window
