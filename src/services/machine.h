#ifndef VORDANE_SERVICES_MACHINE_H_
#define VORDANE_SERVICES_MACHINE_H_

#include <cstdint>
#include <optional>

#include "services/clock.h"
#include "services/console.h"
#include "services/keyboard.h"
#include "services/printer_port.h"
#include "services/random_source.h"
#include "services/speaker.h"
#include "services/tune.h"

namespace vordane {

// The small machine the program is written against: screen, keyboard,
// clock, random source, speaker and printer. The real one is wired up from
// the platform layer; tests wire up fakes.
struct Machine {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  RandomSource& random;
  Speaker& speaker;
  PrinterPort& printer;
  // Every timed wait, and every tune, lasts this many times as long.
  double time_scale = 1.0;
  // The tune player's settings, kept from one tune to the next.
  PlaySettings play_settings{};
};

// Waits for one key press and takes its code (no echo).
uint8_t WaitKey(Machine& machine);

// Waits `seconds` whole seconds; a key press ends the wait early and stays
// pending for the next read. A wait of 0 seconds lasts until a key is pressed.
void Pause(Machine& machine, int seconds);

// Pause, but the key that ends the wait is left unread at the keyboard
// device (Keyboard::WaitForKeyUnread): the program's last wait, whose key
// belongs to whatever reads the keyboard after the program.
void PauseLeavingKeyUnread(Machine& machine, int seconds);

// Lets `seconds` pass (scaled), keys staying pending.
void Idle(Machine& machine, double seconds);

// Reseeds the random generator from the clock's seconds since midnight.
void Randomize(Machine& machine);

}  // namespace vordane

#endif  // VORDANE_SERVICES_MACHINE_H_
