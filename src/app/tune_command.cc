#include "app/tune_command.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/output_checks.h"
#include "platform/files/file_writer.h"
#include "platform/sound/audio_speaker.h"
#include "platform/sound/square_wave.h"
#include "platform/sound/wav_file.h"
#include "services/jingles.h"
#include "services/printable_name.h"
#include "services/tune.h"

namespace vordane {

std::optional<std::vector<Tone>> JingleTones(int index) {
  const std::string_view jingle = Jingle(index);
  if (jingle.empty()) return std::nullopt;
  // Read only for the settings it leaves behind, which the jingle then starts from; its own tones
  // are dropped.
  const TuneResult start = ReadTune(kJingleStart, PlaySettings{});
  TuneResult tune = ReadTune(jingle, start.settings);
  if (tune.error) return std::nullopt;
  // A member of a local is not moved implicitly on return, so without std::move the tones would be
  // copied.
  return std::move(tune.tones);
}

namespace {

// Plays the tones on the sound device and waits until they have sounded.
int PlayOnSpeaker(const std::vector<Tone>& tones) {
  double seconds = 0;
  for (const Tone& tone : tones) seconds += tone.seconds;
  // A tune that lasts no time (--time-scale 0) plays nothing: there is
  // nothing to open the sound device for.
  if (seconds <= 0) return 0;
  AudioSpeaker speaker(nullptr, /*mute=*/false);
  speaker.Play(tones);
  if (!speaker.device_open()) {
    std::fprintf(stderr,
                 "vordane tune: no sound device to play on; give --wav FILE to write the tune to "
                 "a file\n");
    return 1;
  }
  // A little longer than the tones, for the device's last buffer.
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds + 0.1));
  return 0;
}

}  // namespace

int RunTuneCommand(const TuneCommand& command, double time_scale) {
  RemoveTemporariesOnStopSignals();
  IgnoreOutputLimitSignals();
  std::optional<std::vector<Tone>> tones = JingleTones(command.tune);
  if (!tones) {
    std::fprintf(stderr, "vordane: tune %d: there are tunes 1 to %d\n", command.tune, kJingleCount);
    return 1;
  }
  for (Tone& tone : *tones) tone.seconds *= time_scale;
  if (command.wav_path.empty()) return PlayOnSpeaker(*tones);
  std::string problem;
  if (!WriteWavFile(command.wav_path, RenderSquareWave(*tones, kTuneSampleRate), kTuneSampleRate,
                    problem, OutputFileOptions(time_scale))) {
    std::fprintf(stderr, "vordane: cannot write %s: %s\n", PrintableName(command.wav_path).c_str(),
                 problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace vordane
