#ifndef VORDANE_TESTS_SUPPORT_FAKE_SPEAKER_H_
#define VORDANE_TESTS_SUPPORT_FAKE_SPEAKER_H_

#include <vector>

#include "services/speaker.h"

namespace vordane::testing {

// Counts beeps and keeps the tunes it was asked to play.
class FakeSpeaker : public Speaker {
 public:
  void Beep() override { ++beeps; }
  void Play(std::span<const Tone> tones) override { tunes.emplace_back(tones.begin(), tones.end()); }

  int beeps = 0;
  std::vector<std::vector<Tone>> tunes;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_FAKE_SPEAKER_H_
