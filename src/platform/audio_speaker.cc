#include "platform/audio_speaker.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <utility>
#include <vector>

#include "platform/square_wave.h"

namespace vordane {
namespace {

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
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSpeaker::Beep() {
  if (!mute_ && bell_) bell_();
}

void AudioSpeaker::Open() {
  state_ = State::kUnavailable;
  snd_lib_error_set_handler(SilentAlsaError);
  SDL_LogSetOutputFunction(SilentSdlLog, nullptr);
  // SDL would otherwise take over SIGINT and SIGTERM from the terminal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;

  SDL_AudioSpec wanted{};
  wanted.freq = kTuneSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = nullptr;  // tones are queued
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sample_rate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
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
  SDL_QueueAudio(device_, samples.data(), static_cast<uint32_t>(samples.size() * sizeof(int16_t)));
}

}  // namespace vordane
