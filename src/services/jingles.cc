/*
 * Plays tune strings on the machine's speaker and waits for them to finish. ReadTune turns a
 * string into tones and new play settings; the settings are kept on the machine, so each tune
 * starts from those the previous one left. PlayJingle relies on this order, playing a fixed
 * opening before one jingle picked at random.
 */
#include "services/jingles.h"

#include <array>
#include <string>
#include <vector>

#include "services/failure.h"
#include "services/number_text.h"
#include "services/tune.h"

namespace vordane {
namespace {

constexpr std::array<std::string_view, kJingleCount> kJingles = {
    "T120 ML L4 C L2 F L6 A F L2 A L4 G L2 F L4 D C",
    "T208 MN L4 C C  E G L2 G > L4 C L2 C < L4 G L3 G",
    "T150 ML L4 C L32 N0 L4 C D L2 E L5 D E L4 A G E D L3 C",
    "T150 MN L4 A L2 A L6 F# L4 F# L16 N0 L4 A L2 A L6 E L4 E",
    "T140 ML L2 F L7 C L2 A L8 F  L2 > C < L8  B- A G F L3 F+ G",
};

}  // namespace

std::string_view Jingle(int index) {
  if (index < 1 || index > kJingleCount) return {};
  return kJingles[index - 1];
}

void PlayTune(Machine& machine, std::string_view tune) {
  TuneResult result = ReadTune(tune, machine.play_settings);
  if (result.error) {
    Fail(kIllegalFunctionCall, "tune \"" + std::string(tune) + "\" " + Describe(*result.error));
  }
  // Stored before the empty check, so a tune without tones can still change the settings.
  machine.play_settings = result.settings;
  if (result.tones.empty()) return;

  // The speaker plays in real seconds; the wait below is scaled by Idle.
  std::vector<Tone> heard = result.tones;
  // Only the copy is scaled; passing it to Idle as well would apply time_scale twice.
  for (Tone& tone : heard) tone.seconds *= machine.time_scale;
  machine.speaker.Play(heard);
  Idle(machine, TotalSeconds(result.tones));
}

void PlayJingle(Machine& machine) {
  Randomize(machine);
  const int k = RandomInt(machine.random, kJingleCount);
  PlayTune(machine, kJingleStart);
  PlayTune(machine, Jingle(k));
}

}  // namespace vordane
