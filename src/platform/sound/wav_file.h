#ifndef VORDANE_PLATFORM_SOUND_WAV_FILE_H_
#define VORDANE_PLATFORM_SOUND_WAV_FILE_H_

#include <cstdint>
#include <span>
#include <string>

#include "platform/files/file_writer.h"

namespace vordane {

// 16-bit mono PCM samples as the bytes of a RIFF WAVE file.
std::string EncodeWav(std::span<const int16_t> samples, int sample_rate);

// Writes the samples to `path` as a WAV file, through a FileWriter with
// `options` (never half written, never through a planted link). False when
// it could not, with the writer's reason in `error` (without its "doing
// PATH: ").
bool WriteWavFile(const std::string& path, std::span<const int16_t> samples, int sample_rate,
                  std::string& error, const FileWriteOptions& options = {});

}  // namespace vordane

#endif  // VORDANE_PLATFORM_SOUND_WAV_FILE_H_
