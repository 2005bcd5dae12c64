/*
 * Runs the program from site file to closing screen on a test machine, with a real CDE.DAT in a
 * temporary folder. A test writes the file, scripts the keys and calls RunProgram with a lambda in
 * place of the jobs. The order matters to the scripts: the file is read before anything is drawn,
 * then the title takes RETURN, the menu takes its choices, and the closing screen waits for time
 * or a key. Durations are read from the machine's clock.
 */
#include "shell/program.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/failure.h"
#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::TestMachine;

// A folder of its own for the site file, removed at the end.
class RunProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vordane-program-XXXXXX").string();
    // mkdtemp writes the real name over the X characters, so it needs a writable buffer, and the
    // folder's name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path SiteFile() const { return folder_ / "CDE.DAT"; }
  void WriteSiteFile(std::string_view bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // RunProgram opens the file. Binary mode keeps line ends as given.
    std::ofstream(SiteFile(), std::ios::binary) << bytes;
  }

  std::filesystem::path folder_;
  TestMachine t_;
  ProgramState state_;
};

TEST_F(RunProgramTest, TitleThenMenuWithTheHeadingThenQuitAndTheClosingScreen) {
  WriteSiteFile("HCMS0417Hillcrest Middle School\r\n");
  // Screen contents copied during the job, since the closing screen later draws over them.
  struct Seen {
    int choice;
    std::string menu_line;
    std::string heading_row;
    int heading_background;
  };
  std::vector<Seen> jobs;
  // Title: RETURN (seen at once); menu: 1, and after the job 4.
  t_.keyboard.Type("\r1").TypeAfter(5, "4");
  const int status = RunProgram(t_.machine, state_, SiteFile(), [&](int choice) {
    jobs.push_back({choice, t_.Text(9, 26, 54), t_.Text(1), t_.at(1, 29).background});
    return std::string();
  });

  EXPECT_EQ(status, 0);
  EXPECT_EQ(state_.Blank40, std::string(40, ' '));
  EXPECT_EQ(state_.EscChar, "\x1B");
  EXPECT_EQ(state_.SiteLine, "HCMS0417Hillcrest Middle School");
  EXPECT_EQ(state_.SiteHeading, "Hillcrest Middle School");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].choice, 1);
  EXPECT_EQ(jobs[0].menu_line, " 1.     Linear Equations     ");
  std::string heading_row(80, ' ');
  // For 23 characters this is 40 - 11 - 1 = 28 counted from zero, which is column 29, where the
  // job sampled the background.
  heading_row.replace(40 - 23 / 2 - 1, 23, "Hillcrest Middle School");
  EXPECT_EQ(jobs[0].heading_row, heading_row);
  EXPECT_EQ(jobs[0].heading_background, 4) << "the heading is yellow on red";
  // The closing screen is what stays.
  EXPECT_EQ(t_.Text(5, 8, 61), "Additional copies of our QUORBELS may be ordered from:");
  EXPECT_EQ(t_.keyboard.pending(), 0u);
}

TEST_F(RunProgramTest, TheClosingScreenWaitsTenSecondsAfterTheMenu) {
  WriteSiteFile("HCMS0417Hill\r\n");
  t_.keyboard.Type("\r4");
  const double start = t_.clock.elapsed();
  EXPECT_EQ(RunProgram(t_.machine, state_, SiteFile(),
                       [](int) -> std::string {
                         ADD_FAILURE() << "no job runs";
                         return {};
                       }),
            0);
  // 3 seconds with line 4 marked, then 10 on the closing screen.
  EXPECT_DOUBLE_EQ(t_.clock.elapsed() - start, 13.0);
  EXPECT_FALSE(t_.screen.cursor_visible());
}

TEST_F(RunProgramTest, AKeyOnTheClosingScreenEndsItAndStaysUnread) {
  WriteSiteFile("HCMS0417Hill\r\n");
  t_.keyboard.Type("\r4").TypeAfter(5, "x");
  const double start = t_.clock.elapsed();
  EXPECT_EQ(RunProgram(t_.machine, state_, SiteFile(), [](int) { return std::string(); }), 0);
  EXPECT_DOUBLE_EQ(t_.clock.elapsed() - start, 5.0);
  EXPECT_EQ(t_.keyboard.pending(), 1u);
}

TEST_F(RunProgramTest, AnEmptySiteFileLeavesTheTitleAndHeadingBlank) {
  WriteSiteFile("");
  t_.keyboard.Type("\r");
  // RETURN passes the title; the menu's first read then finds the script empty and throws.
  EXPECT_THROW(RunProgram(t_.machine, state_, SiteFile(), [](int) { return std::string(); }),
               testing::ScriptEnded);
  // Stopped at the menu's prompt.
  EXPECT_EQ(t_.Text(1), std::string(80, ' '));
  EXPECT_EQ(t_.at(1, 40).background, 1);
  EXPECT_EQ(t_.Text(18, 25, 42), "Enter your choice ");
}

TEST_F(RunProgramTest, AMissingSiteFileFailsBeforeAnythingIsDrawn) {
  t_.keyboard.Type("\r4");
  try {
    RunProgram(t_.machine, state_, SiteFile(), [](int) { return std::string(); });
    FAIL() << "RunProgram came back without CDE.DAT";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.message(), kFileNotFound);
    EXPECT_NE(failure.detail().find("CDE.DAT"), std::string::npos) << failure.detail();
    EXPECT_NE(failure.detail().find(folder_.string()), std::string::npos) << failure.detail();
  }
  EXPECT_EQ(t_.screen.generation(), 0u) << "the screen was drawn on";
  // Both scripted keys are still queued, so the failure came before the title asked for one.
  EXPECT_EQ(t_.keyboard.pending(), 2u) << "a key was read";
}

}  // namespace
}  // namespace vordane
