#ifndef VORDANE_SERVICES_JINGLES_H_
#define VORDANE_SERVICES_JINGLES_H_

#include <string_view>

#include "services/machine.h"

namespace vordane {

// The number of jingles.
inline constexpr int kJingleCount = 5;

// Sets tempo 150 and octave 2 before every jingle; sounds nothing.
inline constexpr std::string_view kJingleStart = "T150 O2";

// The text of jingle `index`, 1 to kJingleCount.
std::string_view Jingle(int index);

// The play service: reads `tune` from the machine's play settings, hands its
// tones to the speaker (stretched by the time scale) and lets the tune's time
// pass, keys staying pending; returns when the tune has ended. The settings
// the tune leaves are kept for the next one. A tune outside the notation is
// the failure "Illegal function call" and nothing plays.
void PlayTune(Machine& machine, std::string_view tune);

// Plays one of the five jingles, chosen at random after reseeding from the
// clock, starting from tempo 150 and octave 2.
void PlayJingle(Machine& machine);

}  // namespace vordane

#endif  // VORDANE_SERVICES_JINGLES_H_
