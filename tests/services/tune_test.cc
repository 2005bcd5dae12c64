/*
 * These tests turn tune notation into a list of tones, each a frequency and a duration, and check
 * the results against worked values. ReadTune takes the settings in force and returns the tones,
 * the settings left behind and, for a broken tune, an error with its position. Passing the
 * returned settings to the next call is what joins one tune to another, and the jingle tests do
 * this with the start string. A length is 240 / (tempo * L) seconds, because a whole note is four
 * beats of 60 / tempo.
 */
#include "services/tune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "services/jingles.h"

namespace vordane {
namespace {

// The settings every case starts from unless it says otherwise: T120, so a
// quarter note lasts 0.5 s; octave 2; quarter notes; legato.
constexpr PlaySettings kStart{120, 2, 4, true};

// A tone of frequency 0 is a rest.
struct ToneCase {
  const char* name;
  const char* tune;
  std::vector<Tone> tones;
};

class ReadTuneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ReadTuneTest, GivesTheTones) {
  const ToneCase& c = GetParam();
  const TuneResult result = ReadTune(c.tune, kStart);
  // The message is built just when the check fails, so the error is not read while there is none.
  ASSERT_FALSE(result.error) << c.tune << ": " << Describe(*result.error);
  ASSERT_EQ(result.tones.size(), c.tones.size()) << c.tune;
  for (size_t i = 0; i < c.tones.size(); ++i) {
    EXPECT_EQ(result.tones[i].frequency_hz, c.tones[i].frequency_hz) << c.tune << " tone " << i;
    // Lengths are compared with a small tolerance because they come from divisions that may round
    // differently here and in the reader.
    EXPECT_NEAR(result.tones[i].seconds, c.tones[i].seconds, 1e-12) << c.tune << " tone " << i;
  }
}

// Under MN a note sounds for 7/8 of its length and rests for 1/8: 0.5 s becomes 0.4375 and 0.0625.
// Note numbers count semitones from 1 at the C of octave 0, so N25 is 2 * 12 + 1, the C of octave
// 2, and N84 is the B of octave 6. The function at the end supplies the test names, which may hold
// letters and digits but no blanks.
INSTANTIATE_TEST_SUITE_P(
    Notation, ReadTuneTest,
    ::testing::Values(
        ToneCase{"MiddleC", "C", {{262, 0.5}}},
        ToneCase{"LetterScale",
                 "C D E F G A B",
                 {{262, .5}, {294, .5}, {330, .5}, {349, .5}, {392, .5}, {440, .5}, {494, .5}}},
        ToneCase{"NormalSoundsSevenEighthsThenRests", "MN C", {{262, 0.4375}, {0, 0.0625}}},
        ToneCase{"LegatoAfterNormal", "MN ML C", {{262, 0.5}}},
        ToneCase{"NoteZeroIsARestUnderEitherArticulation", "N0 MN N0", {{0, .5}, {0, .5}}},
        ToneCase{"NoteNumbers", "N1 N25 N37 N84", {{65, .5}, {262, .5}, {523, .5}, {7902, .5}}},
        ToneCase{"OctaveSteps", "C > C > C < < < C", {{262, .5}, {523, .5}, {1046, .5}, {131, .5}}},
        ToneCase{"OctaveCommand", "O0 C O6 C B", {{65, .5}, {4186, .5}, {7902, .5}}},
        ToneCase{"SharpsAndFlats",
                 "C# C+ D- F# G- A# B- E- D#",
                 {{277, .5},
                  {277, .5},
                  {277, .5},
                  {370, .5},
                  {370, .5},
                  {466, .5},
                  {466, .5},
                  {311, .5},
                  {311, .5}}},
        ToneCase{"FlatAndSharpNextToTheForbiddenOnes",
                 "B- C# E- F#",
                 {{466, .5}, {277, .5}, {311, .5}, {370, .5}}},
        ToneCase{"UnevenLengths",
                 "T150 L3 C L5 C L6 C L7 C",
                 {{262, 240.0 / 450}, {262, 240.0 / 750}, {262, 240.0 / 900}, {262, 240.0 / 1050}}},
        ToneCase{"UnevenLengthUnderNormal",
                 "T150 MN L7 C",
                 {{262, 240.0 / 1050 * 7 / 8}, {0, 240.0 / 1050 / 8}}},
        ToneCase{
            "LengthAndTempoLimits", "T32 L1 C T255 L64 C", {{262, 7.5}, {262, 240.0 / (255 * 64)}}},
        ToneCase{"BlanksBetweenCommandsAndNumbers", "  T 150  L 16 N 0 ", {{0, 0.1}}},
        ToneCase{"SettingsOnlySoundNothing", "T150 O2 L8 MN ML", {}}, ToneCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<ToneCase>& param) { return std::string(param.param.name); });

// position counts characters from 1, so a tune that ends too early is reported one past its last
// character.
struct ErrorCase {
  const char* tune;
  size_t position;
  const char* reason;
};

// Lets the test framework show the tune when it prints a parameter, instead of the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) {
  return out << '"' << c.tune << '"';
}

class NotationErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(NotationErrorTest, SaysWhereAndWhy) {
  const ErrorCase& c = GetParam();
  // These differ from kStart in each field, so a reader that fell back on those settings would be
  // noticed. Tunes such as "O6 C >" change a setting before they fail, and that change must be
  // undone too.
  const PlaySettings before{200, 3, 8, false};
  const TuneResult result = ReadTune(c.tune, before);
  ASSERT_TRUE(result.error) << c.tune;
  EXPECT_EQ(*result.error, (NotationError{c.position, c.reason})) << c.tune;
  EXPECT_TRUE(result.tones.empty()) << c.tune;
  EXPECT_EQ(result.settings, before) << c.tune << ": a broken tune leaves the settings alone";
}

// The position names the part at fault: the first digit for a value out of range, the place where
// a missing number should stand, the sign for a forbidden sharp or flat, but the M itself for a
// bad articulation. The T with a long row of nines is too large for a signed 64-bit integer and
// must still give the range message, not a wrapped value.
INSTANTIATE_TEST_SUITE_P(
    Notation, NotationErrorTest,
    ::testing::Values(
        ErrorCase{"X", 1, "unexpected \"X\""}, ErrorCase{"C D c", 5, "unexpected \"c\""},
        ErrorCase{"C\tD", 2, "unexpected character code 9"},
        ErrorCase{"L4 C4", 5, "unexpected \"4\""}, ErrorCase{"C.", 2, "unexpected \".\""},
        ErrorCase{"T", 2, "T needs a number"}, ErrorCase{"T  C", 4, "T needs a number"},
        ErrorCase{"T31", 2, "T must be 32 to 255"}, ErrorCase{"T 256", 3, "T must be 32 to 255"},
        ErrorCase{"T99999999999999999999", 2, "T must be 32 to 255"},
        ErrorCase{"O7", 2, "O must be 0 to 6"}, ErrorCase{"L0", 2, "L must be 1 to 64"},
        ErrorCase{"L65", 2, "L must be 1 to 64"}, ErrorCase{"N85", 2, "N must be 0 to 84"},
        ErrorCase{"N-1", 2, "N needs a number"}, ErrorCase{"C B#", 4, "B# is not a note"},
        ErrorCase{"B+", 2, "B+ is not a note"}, ErrorCase{"C-", 2, "C- is not a note"},
        ErrorCase{"E#", 2, "E# is not a note"}, ErrorCase{"F-", 2, "F- is not a note"},
        ErrorCase{"MS C", 1, "M must be followed by L or N"},
        ErrorCase{"M", 1, "M must be followed by L or N"},
        ErrorCase{"O6 C >", 6, "> goes above octave 6"},
        ErrorCase{"O0 <", 4, "< goes below octave 0"},
        ErrorCase{"C C # C", 5, "unexpected \"#\""}));

TEST(PlaySettingsTest, CarryOverToTheNextTune) {
  const TuneResult first = ReadTune("T200 O3 L8 MN", kStart);
  ASSERT_FALSE(first.error);
  EXPECT_EQ(first.settings, (PlaySettings{200, 3, 8, false}));
  const TuneResult second = ReadTune("C >", first.settings);
  // One note gives two tones because MN came over from the first tune. Together they last 240 /
  // (200 * 8) = 0.15 s.
  ASSERT_EQ(second.tones.size(), 2u);
  EXPECT_EQ(second.tones[0].frequency_hz, 523);
  EXPECT_DOUBLE_EQ(TotalSeconds(second.tones), 240.0 / (200 * 8));
  // The > stands after the note, so the C still sounds in octave 3 and the step shows just in the
  // settings handed on.
  EXPECT_EQ(second.settings.octave, 4);
}

TEST(NoteFrequencyTest, HalvesTheOctaveSixTableAndRounds) {
  const int octave_six[] = {4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902};
  for (int semitone = 0; semitone < 12; ++semitone) {
    EXPECT_EQ(NoteFrequency(6, semitone), octave_six[semitone]) << semitone;
    for (int octave = 0; octave < 6; ++octave) {
      // One octave down halves the frequency, so octave 5 divides by 2 and octave 0 by 64. The
      // division is done from the top octave in one step; halving an already rounded note again
      // and again could drift further than 0.5 from this value.
      const double exact = octave_six[semitone] / static_cast<double>(1 << (6 - octave));
      EXPECT_LE(std::abs(NoteFrequency(octave, semitone) - exact), 0.5)
          << "octave " << octave << " semitone " << semitone;
    }
  }
  // Exact halves go to the even neighbour: 1046.5 and 2217.5.
  EXPECT_EQ(NoteFrequency(4, 0), 1046);
  EXPECT_EQ(NoteFrequency(5, 1), 2218);
}

// The jingles as the player reads them after "T150 O2".
TuneResult ReadJingle(int index) {
  // The checks in this helper are EXPECT and not ASSERT, because ASSERT returns without a value
  // and works just in void functions.
  const TuneResult start = ReadTune(kJingleStart, PlaySettings{});
  EXPECT_FALSE(start.error);
  EXPECT_TRUE(start.tones.empty());
  EXPECT_EQ(start.settings.tempo, 150);
  EXPECT_EQ(start.settings.octave, 2);
  return ReadTune(Jingle(index), start.settings);
}

struct JingleCase {
  int index;
  // The note lengths added up, in whole notes, and the tune's tempo.
  double whole_notes;
  // The tempo in force when the jingle ends, which is also the one used for its whole length.
  // Jingles 3 and 4 end at the 150 of the start string, the others at a tempo of their own.
  int tempo;
};

TEST(JingleTest, EachLastsItsNoteLengthsAtItsTempoAndEndsInOctaveTwo) {
  const JingleCase cases[] = {
      {1, 17.0 / 6, 120},   {2, 17.0 / 6, 208},    {3, 1447.0 / 480, 150},
      {4, 115.0 / 48, 150}, {5, 493.0 / 168, 140},
  };
  for (const JingleCase& c : cases) {
    const TuneResult result = ReadJingle(c.index);
    ASSERT_FALSE(result.error) << "jingle " << c.index << ": " << Describe(*result.error);
    // A whole note lasts 240 / tempo seconds. Jingle 4 gives 115 / 48 * 240 / 150, about 3.83 s.
    // The rests that close normal notes are in the total, so articulation does not change it.
    EXPECT_NEAR(TotalSeconds(result.tones), c.whole_notes * 240 / c.tempo, 1e-9)
        << "jingle " << c.index;
    EXPECT_EQ(result.settings.octave, 2) << "jingle " << c.index;
    EXPECT_EQ(result.settings.tempo, c.tempo) << "jingle " << c.index;
  }
}

TEST(JingleTest, TuneOneLastsTwoAndFiveSixthsWholeNotesAtTempo120) {
  // 17 / 6 whole notes of 2 s each; the tolerance allows for the four decimals written here.
  EXPECT_NEAR(TotalSeconds(ReadJingle(1).tones), 5.6667, 1e-4);
}

TEST(JingleTest, TuneFourRestsOneSixteenthNote) {
  const TuneResult result = ReadJingle(4);
  // Four normal notes (a tone and its closing rest each), then N0 under L16.
  ASSERT_GT(result.tones.size(), 9u);
  // The four notes fill entries 0 to 7, so the rest is entry 8 and the next note entry 9. At tempo
  // 150 a sixteenth lasts 240 / (150 * 16) = 0.1 s.
  EXPECT_EQ(result.tones[8].frequency_hz, 0);
  EXPECT_NEAR(result.tones[8].seconds, 0.1, 1e-12);
  EXPECT_EQ(result.tones[9].frequency_hz, 440);
}

TEST(JingleTest, OnlyTheFiveExist) {
  EXPECT_TRUE(Jingle(0).empty());
  EXPECT_TRUE(Jingle(6).empty());
  // Together with the empty answer for 6, this also fails if kJingleCount grows past the jingles
  // that exist.
  for (int k = 1; k <= kJingleCount; ++k) EXPECT_FALSE(Jingle(k).empty()) << k;
}

}  // namespace
}  // namespace vordane
