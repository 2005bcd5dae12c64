#include "platform/sound/audio_speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace vordane {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Sends whatever is written to file descriptors 1 and 2 into a scratch file
// until Take(), which gives it back.
class CapturedOutput {
 public:
  CapturedOutput() {
    std::fflush(stdout);
    std::fflush(stderr);
    scratch_ = std::tmpfile();
    saved_out_ = dup(1);
    saved_err_ = dup(2);
    dup2(fileno(scratch_), 1);
    dup2(fileno(scratch_), 2);
  }
  ~CapturedOutput() { Take(); }

  std::string Take() {
    if (scratch_ == nullptr) return taken_;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_out_, 1);
    dup2(saved_err_, 2);
    close(saved_out_);
    close(saved_err_);
    std::rewind(scratch_);
    char buffer[512];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, scratch_)) > 0) taken_.append(buffer, got);
    std::fclose(scratch_);
    scratch_ = nullptr;
    return taken_;
  }

 private:
  std::FILE* scratch_ = nullptr;
  int saved_out_ = -1;
  int saved_err_ = -1;
  std::string taken_;
};

const std::vector<Tone> kShortTune = {{440, 0.05}, {0, 0.01}, {523, 0.05}};

struct DeviceCase {
  const char* name;
  const char* driver;       // SDL_AUDIODRIVER
  const char* alsa_device;  // AUDIODEV
  bool opens;
};

std::ostream& operator<<(std::ostream& out, const DeviceCase& c) { return out << c.name; }

class AudioDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(AudioDeviceTest, PlaysOrStaysSilentWithoutWritingToTheTerminal) {
  const DeviceCase& c = GetParam();
  ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
  ScopedEnv device("AUDIODEV", c.alsa_device);
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  struct sigaction during {};
  CapturedOutput output;
  bool opened = false;
  bool unavailable = false;
  {
    AudioSpeaker speaker(nullptr, /*mute=*/false);
    speaker.Play(kShortTune);
    // Let the tune drain while the device (if any) runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    speaker.Play(kShortTune);
    sigaction(SIGINT, nullptr, &during);
    opened = speaker.device_open();
    unavailable = speaker.device_unavailable();
  }
  const std::string written = output.Take();
  EXPECT_EQ(written, "") << c.name;
  EXPECT_EQ(during.sa_handler, before.sa_handler) << c.name << ": SIGINT stays the program's";
  EXPECT_EQ(opened, c.opens) << c.name;
  EXPECT_EQ(unavailable, !c.opens) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, AudioDeviceTest,
    ::testing::Values(DeviceCase{"Dummy", "dummy", nullptr, true},
                      DeviceCase{"NoSuchDriver", "vordane-no-such-driver", nullptr, false},
                      DeviceCase{"AlsaWithoutTheDevice", "alsa", "vordane_no_such_pcm", false}),
    [](const ::testing::TestParamInfo<DeviceCase>& param) {
      return std::string(param.param.name);
    });

TEST(AudioSpeakerTest, BeepsThroughTheBell) {
  int bells = 0;
  AudioSpeaker speaker([&bells] { ++bells; }, /*mute=*/false);
  speaker.Beep();
  speaker.Beep();
  EXPECT_EQ(bells, 2);
}

TEST(AudioSpeakerTest, MutedNeitherBeepsNorOpensTheDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  int bells = 0;
  AudioSpeaker speaker([&bells] { ++bells; }, /*mute=*/true);
  speaker.Beep();
  speaker.Play(kShortTune);
  EXPECT_EQ(bells, 0);
  EXPECT_FALSE(speaker.device_open());
  EXPECT_FALSE(speaker.device_unavailable());
}

TEST(AudioSpeakerTest, RestsAndTonesWithoutTimeOpenNothing) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSpeaker speaker(nullptr, /*mute=*/false);
  speaker.Play(std::vector<Tone>{{0, 0.5}, {440, 0}});
  EXPECT_FALSE(speaker.device_open());
  EXPECT_FALSE(speaker.device_unavailable());
  speaker.Beep();  // no bell given: nothing happens
}

}  // namespace
}  // namespace vordane

namespace vordane {
namespace {

// SDL's "disk" driver writing into /dev/full: the device opens, then fails
// at its first write and is lost, as a USB headset pulled out mid-tune.
TEST(AudioSpeakerTest, ADeviceThatGoesAwayLeavesTheRestSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", "/dev/full");
  CapturedOutput output;
  {
    AudioSpeaker speaker(nullptr, /*mute=*/false);
    speaker.Play(kShortTune);
    EXPECT_TRUE(speaker.device_open());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Tunes after the loss are queued to nothing; nothing fails or blocks.
    for (int i = 0; i < 3; ++i) speaker.Play(kShortTune);
  }
  EXPECT_EQ(output.Take(), "");
}

}  // namespace
}  // namespace vordane
