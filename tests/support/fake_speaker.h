#ifndef VORDANE_TESTS_SUPPORT_FAKE_SPEAKER_H_
#define VORDANE_TESTS_SUPPORT_FAKE_SPEAKER_H_

#include <vector>

#include "services/speaker.h"

namespace vordane::testing {

// Counts beeps and keeps the tunes it was asked to play.
class FakeSpeaker : public Speaker {
 public:
  void Beep() override { ++beeps; }
  void Play(std::span<const Tone> tones) override {
    tunes.emplace_back(tones.begin(), tones.end());
  }

  // The length of everything played so far.
  double played_seconds() const {
    double seconds = 0;
    for (const auto& tune : tunes) {
      for (const Tone& tone : tune) seconds += tone.seconds;
    }
    return seconds;
  }

  int beeps = 0;
  std::vector<std::vector<Tone>> tunes;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_FAKE_SPEAKER_H_
