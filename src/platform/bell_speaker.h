#ifndef VORDANE_PLATFORM_BELL_SPEAKER_H_
#define VORDANE_PLATFORM_BELL_SPEAKER_H_

#include <span>

#include "platform/terminal.h"
#include "services/speaker.h"

namespace vordane {

// A speaker that only beeps: the terminal's bell, or nothing when muted.
// Tunes are not played (they still take their time, which the caller lets
// pass).
class BellSpeaker : public Speaker {
 public:
  BellSpeaker(Terminal& terminal, bool mute) : terminal_(terminal), mute_(mute) {}

  void Beep() override {
    if (!mute_) terminal_.Bell();
  }
  void Play(std::span<const Tone>) override {}

 private:
  Terminal& terminal_;
  bool mute_;
};

}  // namespace vordane

#endif  // VORDANE_PLATFORM_BELL_SPEAKER_H_
