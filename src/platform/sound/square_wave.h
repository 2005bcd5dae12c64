#ifndef VORDANE_PLATFORM_SOUND_SQUARE_WAVE_H_
#define VORDANE_PLATFORM_SOUND_SQUARE_WAVE_H_

#include <cstdint>
#include <span>
#include <vector>

#include "services/speaker.h"

namespace vordane {

// The sample rate of written tunes.
inline constexpr int kTuneSampleRate = 44100;

// The loudness of a tone: a quarter of full scale.
inline constexpr int16_t kToneAmplitude = 8192;

// The tones as 16-bit mono samples of a square wave, as a PC speaker makes
// them: each tone starts high and flips every half period; a rest (frequency
// 0) is silence. Tone boundaries fall on the samples nearest to the running
// total of the durations, so the whole lasts the tones' total length to
// within half a sample.
std::vector<int16_t> RenderSquareWave(std::span<const Tone> tones, int sample_rate,
                                      int16_t amplitude = kToneAmplitude);

}  // namespace vordane

#endif  // VORDANE_PLATFORM_SOUND_SQUARE_WAVE_H_
