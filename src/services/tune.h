#ifndef VORDANE_SERVICES_TUNE_H_
#define VORDANE_SERVICES_TUNE_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/speaker.h"

namespace vordane {

// The player's four settings. They persist from one tune to the next: a tune
// starts from the settings the previous one left.
struct PlaySettings {
  // Quarter notes per minute, 32 to 255.
  int tempo = 120;
  // 0 to 6; octave 2 begins at middle C.
  int octave = 4;
  // Each note lasts 1/length of a whole note, 1 to 64.
  int length = 4;
  // Legato (ML): a note sounds for its whole length. Normal (MN): it sounds
  // for 7/8 of its length and is silent for the last 1/8.
  bool legato = false;

  bool operator==(const PlaySettings&) const = default;
};

// Where and why a tune leaves the notation.
struct NotationError {
  // 1-based index of the offending character in the tune text (one past the
  // end when the text ends too early).
  size_t position = 0;
  std::string reason;

  bool operator==(const NotationError&) const = default;
};

// A tune read into tones: on success the tones in order and the settings it
// leaves; otherwise the first error.
struct TuneResult {
  std::vector<Tone> tones;
  PlaySettings settings;
  std::optional<NotationError> error;
};

// Reads a tune, starting from `settings`.
//
// The notation, read left to right with blanks between commands ignored:
//   T n   tempo, 32 <= n <= 255        O n   octave, 0 <= n <= 6
//   L n   default length 1/n, 1 <= n <= 64
//   ML    legato                       MN    normal
//   > <   one octave up / down
//   A-G   a note of the default length in the current octave; "#" or "+"
//         directly after the letter raises it a semitone, "-" lowers it
//         (B#, C- E# and F- do not exist)
//   N n   note n, 0 <= n <= 84: n >= 1 is the (n - 1)-th semitone above C of
//         octave 0 (N25 is middle C); N0 is a rest of the default length.
// A note of length 1/n at tempo T lasts 240 / (T * n) seconds. A rest is one
// tone of frequency 0; a normal note is a sounding tone of 7/8 of its length
// followed by a rest of 1/8.
TuneResult ReadTune(std::string_view tune, const PlaySettings& settings);

// The frequency in hertz of `semitone` (0 = C ... 11 = B) in `octave`
// (0 to 6): the octave-6 value halved (6 - octave) times, rounded to the
// nearest whole number (halves to even). 0 outside those ranges.
int NoteFrequency(int octave, int semitone);

// The total length of `tones` in seconds.
double TotalSeconds(std::span<const Tone> tones);

// The error as one line of text: "at character N: REASON".
std::string Describe(const NotationError& error);

}  // namespace vordane

#endif  // VORDANE_SERVICES_TUNE_H_
