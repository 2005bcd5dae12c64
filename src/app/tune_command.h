#ifndef VORDANE_APP_TUNE_COMMAND_H_
#define VORDANE_APP_TUNE_COMMAND_H_

#include <optional>
#include <vector>

#include "app/options.h"
#include "services/speaker.h"

namespace vordane {

// The tones of jingle `index` (1-5) as PlayJingle plays it: read after
// "T150 O2" from the player's first settings. Nothing for another index.
std::optional<std::vector<Tone>> JingleTones(int index);

// `vordane tune K [--wav FILE]`: plays jingle K on the speaker and returns
// when it has sounded, or writes it as a 16-bit mono WAV file of square
// waves at 44100 Hz. Prints nothing on success; a file that cannot be
// written, or no sound device to play on, is one line on stderr and status 1;
// a tune that lasts no time (time scale 0) plays nothing and succeeds.
// Every tone lasts `time_scale` times as long, played or written, as the
// program's jingles do.
int RunTuneCommand(const TuneCommand& command, double time_scale = 1.0);

}  // namespace vordane

#endif  // VORDANE_APP_TUNE_COMMAND_H_
