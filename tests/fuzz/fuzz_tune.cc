// Feeds arbitrary text to the tune reader. The first four bytes choose the
// starting settings; the rest is the tune. Whatever the text, the reader must
// not crash and must give either an error inside the text or tones that a
// speaker can play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/tune.h"

namespace {

bool Valid(const vordane::PlaySettings& s) {
  return s.tempo >= 32 && s.tempo <= 255 && s.octave >= 0 && s.octave <= 6 && s.length >= 1 &&
         s.length <= 64;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vordane::PlaySettings start;
  if (size >= 4) {
    start.tempo = 32 + data[0] % 224;
    start.octave = data[1] % 7;
    start.length = 1 + data[2] % 64;
    start.legato = data[3] % 2 == 1;
    data += 4;
    size -= 4;
  }
  const std::string_view tune(reinterpret_cast<const char*>(data), size);
  const vordane::TuneResult result = vordane::ReadTune(tune, start);
  if (result.error) {
    if (result.error->position < 1 || result.error->position > size + 1) std::abort();
    if (result.error->reason.empty() || !result.tones.empty()) std::abort();
    if (!(result.settings == start)) std::abort();
    return 0;
  }
  if (!Valid(result.settings)) std::abort();
  for (const vordane::Tone& tone : result.tones) {
    if (tone.frequency_hz != 0 && (tone.frequency_hz < 65 || tone.frequency_hz > 7902)) {
      std::abort();
    }
    if (!(tone.seconds > 0) || tone.seconds > 7.5) std::abort();
  }
  return 0;
}
