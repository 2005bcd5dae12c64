/*
 * Builds a WAV file in memory, a 44-byte header and then the samples, and hands it to the file
 * writer in one piece. Its numbers go through Put16 and Put32, which fix the byte order whatever
 * the machine's own is.
 */
#include "platform/sound/wav_file.h"

#include "platform/files/file_writer.h"
#include "services/printable_name.h"

namespace vordane {
namespace {

// Low byte first, as RIFF wants it: 0x1234 becomes 0x34, 0x12.
void Put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::string EncodeWav(std::span<const int16_t> samples, int sample_rate) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBitsPerSample = 16;
  constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto data_bytes = static_cast<uint32_t>(samples.size() * kBlockAlign);

  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own 4 bytes and the tag before it: 44 - 8 = 36.
  Put32(out, 36 + data_bytes);
  out += "WAVE";
  out += "fmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, kChannels);
  Put32(out, static_cast<uint32_t>(sample_rate));
  // Bytes per second: 44100 samples of 2 bytes give 88200.
  Put32(out, static_cast<uint32_t>(sample_rate) * kBlockAlign);
  Put16(out, kBlockAlign);
  Put16(out, kBitsPerSample);
  out += "data";
  Put32(out, data_bytes);
  for (int16_t sample : samples) Put16(out, static_cast<uint16_t>(sample));
  return out;
}

bool WriteWavFile(const std::string& path, std::span<const int16_t> samples, int sample_rate,
                  std::string& error, const FileWriteOptions& options) {
  if (WriteWholeFile(path, EncodeWav(samples, sample_rate), error, options)) return true;
  // The writer's text is "doing PATH: reason"; the caller names the path.
  const std::string named = PrintableName(path) + ": ";
  // An error text without the path is left whole.
  if (const size_t reason = error.find(named); reason != std::string::npos) {
    error.erase(0, reason + named.size());
  }
  return false;
}

}  // namespace vordane
