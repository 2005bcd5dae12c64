#ifndef VORDANE_PLATFORM_SOUND_AUDIO_SPEAKER_H_
#define VORDANE_PLATFORM_SOUND_AUDIO_SPEAKER_H_

#include <cstdint>
#include <functional>
#include <span>

#include "services/speaker.h"

namespace vordane {

// The speaker of the real machine. The beep is handed to `bell` (the
// terminal's bell); tunes are square waves on the system's sound device,
// opened when the first tune with sound is played. When no device can be
// opened the speaker stays silent for the rest of the run; nothing it uses
// ever writes to the terminal. A muted speaker neither beeps nor plays.
class AudioSpeaker : public Speaker {
 public:
  AudioSpeaker(std::function<void()> bell, bool mute);
  ~AudioSpeaker() override;

  AudioSpeaker(const AudioSpeaker&) = delete;
  AudioSpeaker& operator=(const AudioSpeaker&) = delete;

  void Beep() override;

  // Queues the tones on the sound device and returns at once; they sound in
  // real seconds while the caller waits.
  void Play(std::span<const Tone> tones) override;

  // Whether a sound device is open (only after a tune was played).
  bool device_open() const { return state_ == State::kOpen; }
  // Whether opening the sound device was tried and failed.
  bool device_unavailable() const { return state_ == State::kUnavailable; }

 private:
  enum class State { kClosed, kOpen, kUnavailable };

  void Open();

  std::function<void()> bell_;
  bool mute_;
  State state_ = State::kClosed;
  uint32_t device_ = 0;
  int sample_rate_ = 0;
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_SOUND_AUDIO_SPEAKER_H_
