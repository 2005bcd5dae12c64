/*
 * Turns the text of a tune into a list of tones. A reader object walks the text once, one command
 * per step: settings commands change its private copy of the settings, and notes and rests append
 * tones timed by the settings in force at that point. The first error stops the walk, and the
 * tones gathered so far are dropped, so a caller gets either a whole tune or an error with its own
 * settings back.
 */
#include "services/tune.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace vordane {
namespace {

// Octave-6 frequencies in hertz, C to B.
constexpr std::array<int, 12> kOctaveSix = {4186, 4435, 4699, 4978, 5274, 5588,
                                            5920, 6272, 6645, 7040, 7459, 7902};

constexpr int kHighestOctave = 6;
// Seven octaves of twelve semitones; note 84 is B of octave 6, the last one the frequency table
// covers.
constexpr int kHighestNote = 84;

// Semitones above C of the note letters A to G.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};

// Large enough to be out of every range, small enough not to overflow.
constexpr int kNumberCap = 100000;

// A visible ASCII character is shown in quotes; a blank, control or non-ASCII byte is given by its
// code. The cast keeps codes above 127 from turning negative where char is signed.
std::string Quoted(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x21 && code < 0x7F) return std::string("\"") + c + "\"";
  char text[24];
  std::snprintf(text, sizeof text, "character code %u", code);
  return text;
}

// Reads one tune; keeps the position of the first error.
class TuneReader {
 public:
  TuneReader(std::string_view text, const PlaySettings& settings)
      : text_(text), settings_(settings) {}

  TuneResult Read() {
    TuneResult result;
    while (!error_) {
      SkipBlanks();
      if (at_ >= text_.size()) break;
      Command();
    }
    if (error_) {
      result.error = error_;
      return result;
    }
    result.tones = std::move(tones_);
    result.settings = settings_;
    return result;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }

  // Takes a 0-based index and stores it 1-based. A later call cannot replace the first error.
  void Error(size_t index, std::string reason) {
    if (!error_) error_ = NotationError{index + 1, std::move(reason)};
  }

  // The whole number after a command letter (blanks may stand between them);
  // nothing, with the error set, when there is none or it is out of range.
  std::optional<int> Number(char command, int low, int high) {
    SkipBlanks();
    const size_t start = at_;
    int value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      // Capping at every digit keeps the next step at 1000009 or less, so a digit string of any
      // length cannot overflow int and still fails the range check.
      value = std::min(value * 10 + (text_[at_] - '0'), kNumberCap);
      ++at_;
    }
    // No digit was read. At the end of the text, start equals the text's size, so the reported
    // position is one past the end.
    if (at_ == start) {
      Error(start, std::string(1, command) + " needs a number");
      return std::nullopt;
    }
    if (value < low || value > high) {
      Error(start, std::string(1, command) + " must be " + std::to_string(low) + " to " +
                       std::to_string(high));
      return std::nullopt;
    }
    return value;
  }

  void Command() {
    const size_t start = at_;
    const char c = text_[at_++];
    switch (c) {
      case 'T':
        if (auto n = Number(c, 32, 255)) settings_.tempo = *n;
        return;
      case 'O':
        if (auto n = Number(c, 0, kHighestOctave)) settings_.octave = *n;
        return;
      case 'L':
        if (auto n = Number(c, 1, 64)) settings_.length = *n;
        return;
      case 'N':
        if (auto n = Number(c, 0, kHighestNote)) {
          if (*n == 0) {
            Rest();
          } else {
            // Note numbers ignore the current octave. N25 gives 24 / 12 = 2 and 24 % 12 = 0, C of
            // octave 2; N84 gives octave 6, semitone 11.
            Sound(NoteFrequency((*n - 1) / 12, (*n - 1) % 12));
          }
        }
        return;
      case 'M':
        // Unlike the numbers, the L or N must follow directly: no blanks are skipped here, and the
        // error points at the M itself.
        if (at_ < text_.size() && (text_[at_] == 'L' || text_[at_] == 'N')) {
          settings_.legato = text_[at_++] == 'L';
        } else {
          Error(start, "M must be followed by L or N");
        }
        return;
      case '>':
        if (settings_.octave == kHighestOctave) {
          Error(start, "> goes above octave 6");
        } else {
          ++settings_.octave;
        }
        return;
      case '<':
        if (settings_.octave == 0) {
          Error(start, "< goes below octave 0");
        } else {
          --settings_.octave;
        }
        return;
      default:
        break;
    }
    if (c >= 'A' && c <= 'G') {
      Note(c);
      return;
    }
    Error(start, "unexpected " + Quoted(c));
  }

  void Note(char letter) {
    int semitone = kLetterSemitone[letter - 'A'];
    if (at_ < text_.size()) {
      const char sign = text_[at_];
      const bool sharp = sign == '#' || sign == '+';
      const bool flat = sign == '-';
      if (sharp || flat) {
        // Refusing B# and C- also keeps semitone within 0 to 11, so an accidental never has to
        // change the octave. The error points at the sign, which has not been passed yet.
        if ((sharp && (letter == 'B' || letter == 'E')) ||
            (flat && (letter == 'C' || letter == 'F'))) {
          Error(at_, std::string(1, letter) + sign + " is not a note");
          return;
        }
        ++at_;
        semitone += sharp ? 1 : -1;
      }
    }
    Sound(NoteFrequency(settings_.octave, semitone));
  }

  double NoteSeconds() const {
    // A whole note is four quarters of 60 / tempo seconds. Tempo 120 with length 4 gives 240 / 480
    // = 0.5 seconds.
    return 240.0 / (static_cast<double>(settings_.tempo) * settings_.length);
  }

  void Rest() { tones_.push_back(Tone{0, NoteSeconds()}); }

  void Sound(int frequency_hz) {
    const double seconds = NoteSeconds();
    if (settings_.legato) {
      tones_.push_back(Tone{frequency_hz, seconds});
      return;
    }
    const double sounding = seconds * 7 / 8;
    tones_.push_back(Tone{frequency_hz, sounding});
    // The rest is the difference, not a separate eighth, so both parts add up to the note's
    // length: 0.5 seconds splits into 0.4375 and 0.0625.
    tones_.push_back(Tone{0, seconds - sounding});
  }

  std::string_view text_;
  PlaySettings settings_;
  size_t at_ = 0;
  std::vector<Tone> tones_;
  std::optional<NotationError> error_;
};

}  // namespace

TuneResult ReadTune(std::string_view tune, const PlaySettings& settings) {
  TuneResult result = TuneReader(tune, settings).Read();
  // A failed tune must not change the player's state, so the settings passed in are returned,
  // without the changes made before the error.
  if (result.error) result.settings = settings;
  return result;
}

int NoteFrequency(int octave, int semitone) {
  if (octave < 0 || octave > kHighestOctave || semitone < 0 || semitone > 11) return 0;
  const int halvings = kHighestOctave - octave;
  const int top = kOctaveSix[semitone];
  if (halvings == 0) return top;
  // Shifting divides by a power of two, and the bits shifted out decide the rounding. Middle C is
  // 4186 >> 4 = 261 with remainder 10, above the half of 8, so 262. On a tie the even number wins:
  // 4186 / 4 = 1046.5 gives 1046, while 4435 / 2 = 2217.5 gives 2218.
  int whole = top >> halvings;
  const int remainder = top & ((1 << halvings) - 1);
  const int half = 1 << (halvings - 1);
  if (remainder > half || (remainder == half && whole % 2 == 1)) ++whole;
  return whole;
}

double TotalSeconds(std::span<const Tone> tones) {
  double total = 0;
  for (const Tone& tone : tones) total += tone.seconds;
  return total;
}

std::string Describe(const NotationError& error) {
  return "at character " + std::to_string(error.position) + ": " + error.reason;
}

}  // namespace vordane
