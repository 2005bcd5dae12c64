#include "app/tune_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "services/tune.h"

namespace vordane {
namespace {

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The real binary and the sox tools, run in a scratch folder.
class TuneCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vordane-tune-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  Ran Run(const std::string& command) {
    const std::string out = dir_ + "/stdout";
    const std::string err = dir_ + "/stderr";
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    Ran ran;
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ran.out = Slurp(out);
    ran.err = Slurp(err);
    return ran;
  }

  // `vordane tune K --wav DIR/tuneK.wav`; the file's path.
  std::string WriteTune(int k) {
    const std::string wav = dir_ + "/tune" + std::to_string(k) + ".wav";
    const Ran ran =
        Run(std::string(VORDANE_BINARY) + " tune " + std::to_string(k) + " --wav '" + wav + "'");
    EXPECT_EQ(ran.status, 0) << "tune " << k << ": " << ran.err;
    EXPECT_EQ(ran.out + ran.err, "") << "tune " << k;
    return wav;
  }

  std::string Soxi(const char* option, const std::string& wav) {
    Ran ran = Run(std::string("soxi ") + option + " '" + wav + "'");
    EXPECT_EQ(ran.status, 0) << ran.err;
    while (!ran.out.empty() && ran.out.back() == '\n') ran.out.pop_back();
    return ran.out;
  }

  // The samples from `start` for `seconds`, as sox decodes them.
  std::vector<int16_t> Decode(const std::string& wav, double start, double seconds) {
    const std::string raw = dir_ + "/piece.raw";
    const Ran ran = Run("sox '" + wav + "' -t raw -e signed-integer -b 16 -c 1 '" + raw +
                        "' trim " + std::to_string(start) + " " + std::to_string(seconds));
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::string bytes = Slurp(raw);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    }
    return samples;
  }

  std::string dir_;
};

// The frequency of a square wave from its sign changes: two a period.
double ZeroCrossingFrequency(const std::vector<int16_t>& samples, int sample_rate) {
  int changes = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
  }
  return changes / 2.0 / (static_cast<double>(samples.size()) / sample_rate);
}

struct LongNote {
  int tune;
  int frequency_hz;  // of the tune's first longest note
};

TEST_F(TuneCommandTest, EachTuneLastsItsLengthAndItsLongestNoteHasItsPitch) {
  const LongNote cases[] = {
      {1, 349},  // L2 F
      {2, 392},  // L2 G
      {3, 330},  // L2 E
      {4, 440},  // L2 A
      {5, 349},  // L2 F
  };
  for (const LongNote& c : cases) {
    const std::optional<std::vector<Tone>> tones = JingleTones(c.tune);
    ASSERT_TRUE(tones) << "tune " << c.tune;
    const std::string wav = WriteTune(c.tune);
    EXPECT_EQ(Soxi("-r", wav), "44100") << "tune " << c.tune;
    EXPECT_EQ(Soxi("-c", wav), "1") << "tune " << c.tune;
    EXPECT_EQ(Soxi("-b", wav), "16") << "tune " << c.tune;
    EXPECT_NEAR(std::stod(Soxi("-D", wav)), TotalSeconds(*tones), 1.0 / 44100) << "tune " << c.tune;

    // Where the longest sounding tone starts and how long it lasts.
    double start = 0, elapsed = 0;
    Tone longest;
    for (const Tone& tone : *tones) {
      if (tone.frequency_hz > 0 && tone.seconds > longest.seconds) {
        longest = tone;
        start = elapsed;
      }
      elapsed += tone.seconds;
    }
    EXPECT_EQ(longest.frequency_hz, c.frequency_hz) << "tune " << c.tune;
    const std::vector<int16_t> note = Decode(wav, start + 0.01, longest.seconds - 0.02);
    ASSERT_GT(note.size(), 10000u) << "tune " << c.tune;
    EXPECT_NEAR(ZeroCrossingFrequency(note, 44100), c.frequency_hz, 3) << "tune " << c.tune;
  }
}

TEST_F(TuneCommandTest, WithoutAWavFileTheTunePlaysOnTheSpeaker) {
  // SDL's dummy driver takes the sound and lets it pass in real time (a
  // tenth of the tune's 5 s here).
  const Ran played =
      Run("SDL_AUDIODRIVER=dummy " + std::string(VORDANE_BINARY) + " --time-scale 0.1 tune 5");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out, "");
  EXPECT_EQ(played.err, "");
  // With no sound device the command says how to get the tune instead.
  const Ran silent =
      Run("SDL_AUDIODRIVER=no-such-driver " + std::string(VORDANE_BINARY) + " tune 5");
  EXPECT_EQ(silent.status, 1);
  EXPECT_EQ(silent.err,
            "vordane tune: no sound device to play on; give --wav FILE to write the tune to a "
            "file\n");
}

// --time-scale before the subcommand stretches the tune as it does the
// program's jingles: the file is as the tune would sound.
TEST_F(TuneCommandTest, TheTimeScaleStretchesTheTune) {
  const std::optional<std::vector<Tone>> tones = JingleTones(1);
  ASSERT_TRUE(tones);
  for (const double scale : {0.5, 2.0}) {
    const std::string wav = dir_ + "/scaled.wav";
    std::ostringstream command;
    command << VORDANE_BINARY << " --time-scale " << scale << " tune 1 --wav '" << wav << "'";
    const Ran ran = Run(command.str());
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_NEAR(std::stod(Soxi("-D", wav)), TotalSeconds(*tones) * scale, 2.0 / 44100) << scale;
  }
}

TEST_F(TuneCommandTest, AFileThatCannotBeWrittenIsOneLineOnStderrAndStatusOne) {
  const std::string wav = dir_ + "/no-such-folder/tune.wav";
  const Ran ran = Run(std::string(VORDANE_BINARY) + " tune 2 --wav '" + wav + "'");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "vordane: cannot write " + wav + ": No such file or directory\n");
}

TEST(JingleTonesTest, StartFromTempo150AndOctave2AndExistOnlyForOneToFive) {
  // Tune 1 sets its tempo but not its octave: its first note is middle C.
  const std::optional<std::vector<Tone>> first = JingleTones(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->front(), (Tone{262, 0.5}));
  EXPECT_FALSE(JingleTones(0));
  EXPECT_FALSE(JingleTones(6));
}

}  // namespace
}  // namespace vordane
