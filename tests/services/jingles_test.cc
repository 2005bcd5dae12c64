/*
 * Checks PlayJingle and PlayTune on a test machine whose random source, clock, speaker and
 * keyboard can be scripted or inspected. A tune string is read into tones and settings, the tones
 * go to the speaker as one batch, and the clock advances by their scaled length. The play settings
 * stay in the machine from one tune to the next, so a tune starts from what the last one left.
 */
#include "services/jingles.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "services/failure.h"
#include "services/tune.h"
#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::DrawFor;
using testing::TestMachine;

// Jingle k's tones as they sound after "T150 O2".
std::vector<Tone> JingleTones(int k) {
  // The start string is read first, since its tempo and octave must be in force when the jingle's
  // own notes are read.
  return ReadTune(Jingle(k), ReadTune(kJingleStart, PlaySettings{}).settings).tones;
}

// Which jingle the tones are, 0 when none.
int WhichJingle(const std::vector<Tone>& tones) {
  // The first match wins, so this tells jingles apart only while their tones differ.
  for (int k = 1; k <= kJingleCount; ++k) {
    if (tones == JingleTones(k)) return k;
  }
  return 0;
}

TEST(PlayJingleTest, ReseedsDrawsOnceAndPlaysTheDrawnTuneToItsEnd) {
  for (int k = 1; k <= kJingleCount; ++k) {
    TestMachine t;
    t.random.Script({DrawFor(k, kJingleCount)});
    const double start = t.clock.elapsed();
    PlayJingle(t.machine);
    EXPECT_EQ(t.random.clock_reseeds, 1) << "jingle " << k;
    EXPECT_EQ(t.random.draws, 1) << "jingle " << k;
    ASSERT_EQ(t.speaker.tunes.size(), 1u) << "jingle " << k << ": \"T150 O2\" sounds nothing";
    EXPECT_EQ(WhichJingle(t.speaker.tunes[0]), k);
    EXPECT_NEAR(t.clock.elapsed() - start, TotalSeconds(JingleTones(k)), 1e-9) << "jingle " << k;
    EXPECT_EQ(t.machine.play_settings.octave, 2) << "jingle " << k;
  }
}

TEST(PlayJingleTest, ChoosesEachTuneAboutEquallyOften) {
  TestMachine t;
  constexpr int kCalls = 5000;
  std::array<int, kJingleCount + 1> chosen{};
  for (int call = 0; call < kCalls; ++call) {
    PlayJingle(t.machine);
    ++chosen[WhichJingle(t.speaker.tunes.back())];
    t.speaker.tunes.clear();
  }
  EXPECT_EQ(chosen[0], 0) << "every tune played is one of the five";
  // 1000 expected each; the standard deviation is about 28.
  for (int k = 1; k <= kJingleCount; ++k) {
    // The margin of 150 is more than five standard deviations, so chance alone should hardly ever
    // fail the test.
    EXPECT_NEAR(chosen[k], kCalls / kJingleCount, 150) << "jingle " << k;
  }
}

TEST(PlayJingleTest, KeysPressedWhileItPlaysStayPendingAndDoNotCutItShort) {
  TestMachine t;
  t.random.Script({DrawFor(1, kJingleCount)});
  t.keyboard.TypeAfter(1.0, "X");
  const double start = t.clock.elapsed();
  PlayJingle(t.machine);
  EXPECT_NEAR(t.clock.elapsed() - start, TotalSeconds(JingleTones(1)), 1e-9);
  // The key can still be polled after the tune, so the wait took nothing from the keyboard.
  EXPECT_EQ(t.keyboard.Poll(), 'X');
}

TEST(PlayTuneTest, TheTimeScaleStretchesBothTheSoundAndTheWait) {
  TestMachine t;
  t.machine.time_scale = 0.5;
  t.machine.play_settings = PlaySettings{120, 2, 4, true};
  const double start = t.clock.elapsed();
  PlayTune(t.machine, "C L2 D");
  // At tempo 120 a quarter note lasts 0.5 s and a half note 1 s. Scaled by 0.5 they last 0.25 s
  // and 0.5 s, together 0.75 s.
  EXPECT_NEAR(t.clock.elapsed() - start, 0.75, 1e-12);
  ASSERT_EQ(t.speaker.tunes.size(), 1u);
  EXPECT_EQ(t.speaker.tunes[0], (std::vector<Tone>{{262, 0.25}, {294, 0.5}}));

  t.machine.time_scale = 0;
  const double before = t.clock.elapsed();
  PlayTune(t.machine, "C");
  EXPECT_EQ(t.clock.elapsed(), before);
  EXPECT_EQ(t.speaker.tunes[1], (std::vector<Tone>{{262, 0}}));
}

TEST(PlayTuneTest, KeepsTheSettingsForTheNextTune) {
  TestMachine t;
  PlayTune(t.machine, "T200 O3 L8 ML");
  EXPECT_TRUE(t.speaker.tunes.empty());
  PlayTune(t.machine, "C");
  ASSERT_EQ(t.speaker.tunes.size(), 1u);
  // A whole note lasts 240 / tempo seconds, so an eighth at tempo 200 lasts 240 / 1600 = 0.15 s.
  EXPECT_EQ(t.speaker.tunes[0], (std::vector<Tone>{{523, 240.0 / (200 * 8)}}));
}

TEST(PlayTuneTest, ATuneOutsideTheNotationIsAnIllegalFunctionCall) {
  TestMachine t;
  const PlaySettings before = t.machine.play_settings;
  const double start = t.clock.elapsed();
  try {
    PlayTune(t.machine, "T150 C H");
    FAIL() << "no failure";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.message(), kIllegalFunctionCall);
    EXPECT_EQ(failure.detail(), "tune \"T150 C H\" at character 8: unexpected \"H\"");
  }
  // The valid C before the H is not sounded and the T150 is not kept: the whole string has to be
  // read before anything takes effect.
  EXPECT_TRUE(t.speaker.tunes.empty());
  EXPECT_EQ(t.clock.elapsed(), start);
  EXPECT_EQ(t.machine.play_settings, before);
}

}  // namespace
}  // namespace vordane
