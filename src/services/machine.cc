/*
 * Builds the program's waits on the keyboard, stretching timed ones by the time scale; only
 * WaitKey takes a key.
 */
#include "services/machine.h"

namespace vordane {

uint8_t WaitKey(Machine& machine) {
  for (;;) {
    if (auto key = machine.keyboard.Poll()) return *key;
    // This leaves the key pending, so the loop polls again to take it.
    machine.keyboard.WaitForKey(std::nullopt);
  }
}

void Pause(Machine& machine, int seconds) {
  // Tested before scaling, so a time scale of 0 gives a zero timeout, not an endless wait.
  if (seconds <= 0) {
    machine.keyboard.WaitForKey(std::nullopt);
    return;
  }
  machine.keyboard.WaitForKey(seconds * machine.time_scale);
}

void PauseLeavingKeyUnread(Machine& machine, int seconds) {
  if (seconds <= 0) {
    machine.keyboard.WaitForKeyUnread(std::nullopt);
    return;
  }
  machine.keyboard.WaitForKeyUnread(seconds * machine.time_scale);
}

void Idle(Machine& machine, double seconds) {
  const double scaled = seconds * machine.time_scale;
  if (scaled > 0) machine.keyboard.Sleep(scaled);
}

void Randomize(Machine& machine) {
  machine.random.ReseedFromClock(machine.clock.SecondsSinceMidnight());
}

}  // namespace vordane
