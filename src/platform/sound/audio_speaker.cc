#include "platform/sound/audio_speaker.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/sound/square_wave.h"

namespace vordane {
namespace {

// SDL and libasound are loaded when the first tune is played, not when the
// program starts: they bring some forty libraries (X11, Wayland, PulseAudio)
// whose loading would otherwise be most of the program's start-up time, and
// a run that plays nothing (the batch commands, --mute) never needs them.
struct SdlAudio {
  decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&snd_lib_error_set_handler) AlsaSetErrorHandler = nullptr;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The loaded functions, or nothing when SDL is not installed. Loaded once.
const SdlAudio* LoadSdlAudio() {
  static const std::optional<SdlAudio> loaded = []() -> std::optional<SdlAudio> {
    SdlAudio sdl;
    // libasound first, so that its error printing is silenced before SDL's
    // ALSA driver (which loads the same library) can print anything.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
      Resolve(alsa, "snd_lib_error_set_handler", sdl.AlsaSetErrorHandler);
    }
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) library = dlopen("libSDL2.so", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    const bool all = Resolve(library, "SDL_LogSetOutputFunction", sdl.LogSetOutputFunction) &&
                     Resolve(library, "SDL_SetHint", sdl.SetHint) &&
                     Resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
                     Resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
                     Resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
                     Resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
                     Resolve(library, "SDL_QueueAudio", sdl.QueueAudio) &&
                     Resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice);
    if (!all) return std::nullopt;
    return sdl;
  }();
  return loaded ? &*loaded : nullptr;
}

// libasound reports failures (no card, no configuration) on stderr, which
// would land on the screen.
void SilentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

void SilentSdlLog(void* /*userdata*/, int /*category*/, SDL_LogPriority /*priority*/,
                  const char* /*message*/) {}

}  // namespace

AudioSpeaker::AudioSpeaker(std::function<void()> bell, bool mute)
    : bell_(std::move(bell)), mute_(mute) {}

AudioSpeaker::~AudioSpeaker() {
  if (state_ != State::kOpen) return;
  const SdlAudio* sdl = LoadSdlAudio();
  sdl->CloseAudioDevice(device_);
  sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSpeaker::Beep() {
  if (!mute_ && bell_) bell_();
}

void AudioSpeaker::Open() {
  state_ = State::kUnavailable;
  const SdlAudio* sdl = LoadSdlAudio();
  if (sdl == nullptr) return;
  if (sdl->AlsaSetErrorHandler != nullptr) sdl->AlsaSetErrorHandler(SilentAlsaError);
  sdl->LogSetOutputFunction(SilentSdlLog, nullptr);
  // SDL would otherwise take over SIGINT and SIGTERM from the terminal.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return;

  SDL_AudioSpec wanted{};
  wanted.freq = kTuneSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = nullptr;  // tones are queued
  SDL_AudioSpec obtained{};
  device_ = sdl->OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sample_rate_ = obtained.freq;
  sdl->PauseAudioDevice(device_, 0);
  state_ = State::kOpen;
}

void AudioSpeaker::Play(std::span<const Tone> tones) {
  if (mute_ || state_ == State::kUnavailable) return;
  bool sounds = false;
  for (const Tone& tone : tones) sounds = sounds || (tone.seconds > 0 && tone.frequency_hz > 0);
  if (!sounds) return;
  if (state_ == State::kClosed) Open();
  if (state_ != State::kOpen) return;
  const std::vector<int16_t> samples = RenderSquareWave(tones, sample_rate_);
  // A queue that fails leaves the tune silent; its time passes all the same.
  LoadSdlAudio()->QueueAudio(device_, samples.data(),
                             static_cast<uint32_t>(samples.size() * sizeof(int16_t)));
}

}  // namespace vordane
