#include "app/tune_command.h"

#include <cstdio>
#include <string>

#include "platform/file_writer.h"
#include "platform/square_wave.h"
#include "platform/wav_file.h"
#include "services/jingles.h"
#include "services/tune.h"

namespace vordane {

std::optional<std::vector<Tone>> JingleTones(int index) {
  const std::string_view jingle = Jingle(index);
  if (jingle.empty()) return std::nullopt;
  const TuneResult start = ReadTune(kJingleStart, PlaySettings{});
  TuneResult tune = ReadTune(jingle, start.settings);
  if (tune.error) return std::nullopt;
  return std::move(tune.tones);
}

int RunTuneCommand(const TuneCommand& command) {
  RemoveTemporariesOnStopSignals();
  IgnoreOutputLimitSignals();
  const std::optional<std::vector<Tone>> tones = JingleTones(command.tune);
  if (!tones) {
    std::fprintf(stderr, "vordane: tune %d: there are tunes 1 to %d\n", command.tune, kJingleCount);
    return 1;
  }
  const std::string problem =
      WriteWavFile(command.wav_path, RenderSquareWave(*tones, kTuneSampleRate), kTuneSampleRate);
  if (!problem.empty()) {
    std::fprintf(stderr, "vordane: cannot write %s: %s\n", command.wav_path.c_str(),
                 problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace vordane
