/*
 * Turns tones into samples, placing each tone's end on one running clock so that rounding does not
 * add up from tone to tone.
 */
#include "platform/sound/square_wave.h"

#include <cmath>

namespace vordane {

std::vector<int16_t> RenderSquareWave(std::span<const Tone> tones, int sample_rate,
                                      int16_t amplitude) {
  std::vector<int16_t> samples;
  double elapsed = 0;
  int64_t start = 0;
  for (const Tone& tone : tones) {
    // Written as a negation so that a NaN duration is skipped too.
    if (!(tone.seconds > 0)) continue;
    elapsed += tone.seconds;
    const int64_t end = std::llround(elapsed * sample_rate);
    const int64_t frequency = tone.frequency_hz > 0 ? tone.frequency_hz : 0;
    // At 441 Hz and 44100 samples a second, j from 0 to 49 is high and 50 to 99 low.
    for (int64_t j = 0; j < end - start; ++j) {
      if (frequency == 0) {
        samples.push_back(0);
      } else {
        // Half periods since the tone began: even ones high, odd ones low.
        const bool high = (2 * frequency * j / sample_rate) % 2 == 0;
        samples.push_back(high ? amplitude : static_cast<int16_t>(-amplitude));
      }
    }
    start = end;
  }
  return samples;
}

}  // namespace vordane
