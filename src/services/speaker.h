#ifndef VORDANE_SERVICES_SPEAKER_H_
#define VORDANE_SERVICES_SPEAKER_H_

#include <span>

namespace vordane {

// One sound of a tune: a square-wave tone, or a rest when the frequency is 0.
struct Tone {
  int frequency_hz = 0;
  double seconds = 0;

  bool operator==(const Tone&) const = default;
};

// The PC speaker.
class Speaker {
 public:
  virtual ~Speaker() = default;

  // The standard short beep.
  virtual void Beep() = 0;

  // Starts playing the tones one after the other and returns at once; the
  // caller lets their time pass (Keyboard::Sleep) to wait for the end.
  virtual void Play(std::span<const Tone> tones) = 0;
};

}  // namespace vordane

#endif  // VORDANE_SERVICES_SPEAKER_H_
