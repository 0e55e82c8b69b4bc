// Sound: the bell as a short square-wave beep, the sound device opened at
// the first bell; without a device the bell is silent. The sound libraries
// have their say on standard error when there is no device (ALSA prints a
// page of it); the program's standard error is its own, so ALSA's error
// handler is silenced and standard error is closed off while the device is
// looked for.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "console/platform/window/window_parts.h"

namespace sdl_window {

namespace {

SDL_AudioDeviceID audio_device;
bool audio_tried;
constexpr int BEEP_RATE = 22050;
constexpr int BEEP_SAMPLES = BEEP_RATE / 5;  // 0.2 s
constexpr int BEEP_HERTZ = 800;
int16_t beep_samples[BEEP_SAMPLES];

// ALSA's messages go to its error handler, which prints them; SDL loads the
// library by name, and the same library loaded here takes a handler that
// says nothing. It stays loaded, so the handler stays in place for the
// library's later calls (a device coming and going).
void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

void silence_alsa() {
  static bool done;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(quiet_alsa_error);
}

// Standard error leads nowhere while it lasts.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

void open_audio() {
  audio_tried = true;
  silence_alsa();
  QuietStandardError quiet;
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
    beep_samples[i] = static_cast<int16_t>(edge < 200 ? level * edge / 200 : level);
  }
  SDL_PauseAudioDevice(audio_device, 0);
}

}  // namespace

void reset_sound() { audio_tried = false; }

void beep() {
  if (!audio_tried) open_audio();
  if (audio_device == 0) return;
  // Bells in quick succession (a full key buffer) do not pile up.
  if (SDL_GetQueuedAudioSize(audio_device) > sizeof beep_samples / 2) return;
  SDL_QueueAudio(audio_device, beep_samples, sizeof beep_samples);
}

void close_sound() {
  if (audio_device) SDL_CloseAudioDevice(audio_device);
  audio_device = 0;
}

}  // namespace sdl_window
