// The real program under abuse: a long random stream of keys, raw bytes,
// escape sequences and pasted text; stop signals at every stage; a terminal
// resized many times a second, shrunk below 80×25 in the middle of a job,
// and hung up.

#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "tests/e2e/terminal_session.h"
#include "tests/support/answer_checker.h"
#include "tests/support/test_files.h"

namespace vordane::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) { return testing::ReadWholeFile(path); }

void ExpectRestored(const TerminalSession& session, const std::string& what) {
  EXPECT_FALSE(session.alternate_screen()) << what;
  EXPECT_TRUE(session.cursor_visible()) << what;
  const termios modes = session.Modes();
  EXPECT_TRUE(modes.c_lflag & ECHO) << what;
  EXPECT_TRUE(modes.c_lflag & ICANON) << what;
}

// The complete jobs in a spool file (a job cut off by a stop is left out).
// Returns the number checked; every fault goes to the test's failures.
int CheckSpool(const std::string& spool, const std::string& what) {
  const std::string end = "\x1bP\r\n\f\r\n";
  int checked = 0;
  size_t start = 0;
  for (size_t at; (at = spool.find(end, start)) != std::string::npos; start = at + end.size()) {
    const testing::PrintedJobCheck check =
        testing::CheckPrintedJob(spool.substr(start, at + end.size() - start));
    EXPECT_TRUE(check.ok()) << what << ": " << check.Report();
    ++checked;
  }
  return checked;
}

bool Shows(const TerminalSession& session, int row, int column, std::string_view text) {
  return session.Text(row, column, column + static_cast<int>(text.size()) - 1) == text;
}

// What to type next, by what the screen shows; now and then anything.
std::string NextKeys(const TerminalSession& session, std::mt19937_64& random) {
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int pick = uniform(0, 99);
  if (pick < 8) {
    // Raw bytes, but not the terminal's own signal keys (Ctrl-C, Ctrl-\,
    // Ctrl-Z) nor flow control.
    std::string bytes;
    for (int i = uniform(1, 6); i > 0; --i) {
      int byte = uniform(0, 255);
      if (byte == 3 || byte == 26 || byte == 28 || byte == 17 || byte == 19) byte = 'q';
      bytes += static_cast<char>(byte);
    }
    return bytes;
  }
  if (pick < 14) {
    // clang-format off
    static const char* const kSequences[] = {
        "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOP", "\x1bOQ", "\x1b[15~", "\x1b[21~",
        "\x1b[H", "\x1b[F", "\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~", "\x1b[1;5C", "\x1b",
        "\x1b[999;999R", "\x1b]0;title\x07", "\x1b[?1049h", "\x1b\x63"};
    // clang-format on
    return kSequences[uniform(0, 19)];
  }
  if (pick < 17) {
    std::string pasted;
    for (int i = uniform(10, 120); i > 0; --i) pasted += static_cast<char>(uniform(32, 126));
    return pasted;
  }
  if (Shows(session, 23, 28, "Press RETURN to continue")) return "\r";
  if (Shows(session, 18, 25, "Enter your choice ")) {
    return std::string(1, "1231231239"[uniform(0, 9)]);
  }
  if (Shows(session, 20, 28, " then press SPACE BAR ")) return uniform(0, 4) == 0 ? "\x1b" : " ";
  if (Shows(session, 7, 52, "How many problems?")) {
    return std::to_string(2 * uniform(1, 12)) + "\r";
  }
  if (Shows(session, 3, 46, "Decimal places:")) return std::string(1, "12"[uniform(0, 1)]);
  if (Shows(session, 3, 2, "Level of difficulty:")) return std::to_string(uniform(1, 5));
  if (Shows(session, 1, 2, "Roots are:")) return std::to_string(uniform(1, 4));
  return std::string(1, "x 12"[uniform(0, 3)]);
}

// The random stream runs as two streams of 1,000 inputs, each its own test,
// so ctest runs them side by side.
class RandomStreamTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomStreamTest, KeysBytesAndSequencesBreakNothing) {
  TempFolder folder;
  const fs::path spool = folder.path() / "spool.prn";
  std::mt19937_64 random(20261221 + static_cast<uint64_t>(GetParam()));
  int steps = 0, sessions = 0;
  constexpr int kSteps = 1000;
  while (steps < kSteps) {
    ++sessions;
    TerminalSession session(
        StartIn(folder.path(), {"--seed", "11", "--time-scale", "0.01", "--printer", "spool.prn"}));
    std::optional<ExitStatus> ended;
    while (steps < kSteps && !(ended = session.WaitForExit(Timeout(0)))) {
      session.SendBytes(NextKeys(session, random));
      ++steps;
      // Let the program take the keys in, mostly, before the next ones.
      session.WaitUntil([] { return false; },
                        Timeout(std::uniform_int_distribution<int>(0, 12)(random)));
    }
    if (!ended) {
      session.Signal(SIGTERM);
      ended = session.WaitForExit();
      // A stop, or the menu's Quit just before it; or, once the program has
      // put the terminal back and is ending (slowly under the sanitizers),
      // the signal's own default end.
      EXPECT_TRUE(ended == ExitStatus::Exited(128 + SIGTERM) || ended == ExitStatus::Exited(0) ||
                  ended == ExitStatus::Killed(SIGTERM))
          << ::testing::PrintToString(*ended) << "\n"
          << session.ScreenText();
    } else {
      // Only the menu's Quit ends the program on its own.
      EXPECT_EQ(ended, ExitStatus::Exited(0)) << session.ScreenText();
    }
    EXPECT_EQ(session.error_output(), "") << "session " << sessions;
    ExpectRestored(session, "session " + std::to_string(sessions));
  }
  const int jobs = CheckSpool(ReadFile(spool), "random stream");
  std::cout << steps << " random inputs over " << sessions << " runs, " << jobs
            << " printed jobs checked\n";
  EXPECT_GT(jobs, 0);
}

INSTANTIATE_TEST_SUITE_P(AbuseTest, RandomStreamTest, ::testing::Range(0, 2));

// Keys that bring a job to the printer prompt of a linear job of 20
// problems (pauses of 16 and 8 seconds).
void ToThePrompt(TerminalSession& session) {
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type("1");
  ASSERT_TRUE(session.WaitForText(1, 2, "Roots are:")) << session.ScreenText();
  session.Type(
      "12"
      "20\r");
}

// A stage of the program and the stop signal that arrives there.
struct StopStage {
  const char* name;
  int signal_number;
  // The time scale of the run: small where timing is not the point, so the
  // waits before the stage (the menu mark, the jingle, the pauses) are short,
  // but long enough that the stop falls into the timed wait it is meant for.
  double time_scale;
  // Brings the program to the stage; false when it did not get there.
  std::function<bool(TerminalSession&)> reach;
};

const StopStage kStopStages[] = {
    {"title", SIGINT, 1,
     [](TerminalSession& s) { return s.WaitForText(23, 28, "Press RETURN to continue"); }},
    {"menu", SIGTERM, 1, [](TerminalSession& s) { return ReachMenu(s); }},
    {"menu mark", SIGHUP, 1,
     [](TerminalSession& s) {
       if (!ReachMenu(s)) return false;
       s.Type("2");
       return s.WaitUntil([&] { return s.CellAt(11, 26).background == 7; });
     }},
    {"root type", SIGTERM, 0.05,
     [](TerminalSession& s) {
       if (!ReachMenu(s)) return false;
       s.Type("3");
       return s.WaitForText(1, 2, "Roots are:");
     }},
    {"count", SIGINT, 0.05,
     [](TerminalSession& s) {
       if (!ReachMenu(s)) return false;
       s.Type("1");
       if (!s.WaitForText(1, 2, "Roots are:")) return false;
       s.Type(
           "23"
           "1");
       return s.WaitForText(7, 52, "How many problems?") && s.WaitForText(7, 72, "1");
     }},
    {"jingle", SIGTERM, 0.2,
     [](TerminalSession& s) {
       ToThePrompt(s);
       return s.WaitForText(13, 40, " DONE ");
     }},
    {"prompt", SIGHUP, 0.05,
     [](TerminalSession& s) {
       ToThePrompt(s);
       return s.WaitForText(20, 28, " then press SPACE BAR ", Timeout(20'000));
     }},
    {"pause after the worksheet", SIGINT, 0.1,
     [](TerminalSession& s) {
       ToThePrompt(s);
       if (!s.WaitForText(20, 28, " then press SPACE BAR ", Timeout(20'000))) return false;
       s.Type(" ");
       return s.WaitForText(23, 6, "Printing out worksheet...");
     }},
    // The pause after the key lasts 8 s × 0.15 here: room for the stop to
    // land in it on a busy machine. (A key to cut the first pause short
    // would cut this one too, and the job could end before the stop.)
    {"pause after the key", SIGTERM, 0.15,
     [](TerminalSession& s) {
       ToThePrompt(s);
       if (!s.WaitForText(20, 28, " then press SPACE BAR ", Timeout(20'000))) return false;
       s.Type(" ");
       return s.WaitForText(23, 6, "Printing out answer key...", Timeout(20'000));
     }},
    {"closing", SIGTERM, 0.05,
     [](TerminalSession& s) {
       if (!ReachMenu(s)) return false;
       s.Type("4");
       return s.WaitForText(5, 8, "Additional copies of our QUORBELS");
     }},
};

class StopAtStageTest : public ::testing::TestWithParam<StopStage> {};

// Each stage runs as its own test, so ctest runs them side by side.
TEST_P(StopAtStageTest, RestoresTheTerminalAndLeavesNoFile) {
  const StopStage& stage = GetParam();
  TempFolder folder;
  std::ostringstream scale;
  scale << stage.time_scale;
  TerminalSession session(StartIn(folder.path(), {"--mute", "--time-scale", scale.str()}));
  ASSERT_TRUE(stage.reach(session)) << stage.name << "\n" << session.ScreenText();
  session.Signal(stage.signal_number);
  EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(128 + stage.signal_number)) << stage.name;
  ExpectRestored(session, stage.name);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename() != "CDE.DAT") left.push_back(entry.path().filename());
  }
  EXPECT_TRUE(left.empty()) << stage.name << ": " << (left.empty() ? "" : left[0]);
}

INSTANTIATE_TEST_SUITE_P(AbuseTest, StopAtStageTest, ::testing::ValuesIn(kStopStages),
                         [](const ::testing::TestParamInfo<StopStage>& stage_info) {
                           std::string name;
                           for (const char c : std::string(stage_info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(AbuseTest, AResizeStormAndATooSmallTerminalInTheMiddleOfAJobLoseNothing) {
  TempFolder folder;
  TerminalSession session(StartIn(folder.path(), {"--time-scale", "0", "--printer", "spool.prn"}));
  ASSERT_TRUE(ReachMenu(session)) << session.ScreenText();
  session.Type("2");
  ASSERT_TRUE(session.WaitForText(1, 2, "Roots are:")) << session.ScreenText();
  session.Type("1");
  // Many sizes a second, some below 80×25, while the job waits for its level.
  const std::pair<int, int> kSizes[] = {{30, 100}, {24, 80}, {25, 79},  {10, 40},
                                        {50, 132}, {25, 80}, {60, 200}, {20, 60}};
  for (int i = 0; i < 200; ++i) {
    const auto [rows, columns] = kSizes[i % 8];
    session.Resize(rows, columns);
    session.ReadAvailable();
  }
  session.Resize(24, 70);
  ASSERT_TRUE(
      session.WaitForText(1, 1, "Vordane needs a terminal of at least 80 columns and 25 rows"))
      << session.ScreenText();
  // Keys still reach the job while the terminal is too small.
  session.Type(
      "3"
      "14\r");
  session.Resize(25, 80);
  ASSERT_TRUE(session.WaitForText(20, 28, " then press SPACE BAR ")) << session.ScreenText();
  EXPECT_EQ(session.Text(1, 7, 20), "1. Whole roots");
  EXPECT_EQ(session.Text(3, 35, 35), "3");
  session.Type(" ");
  ASSERT_TRUE(session.WaitUntil([&] { return MenuIsShown(session); })) << session.ScreenText();
  EXPECT_EQ(QuitFromMenu(session), ExitStatus::Exited(0));
  EXPECT_EQ(session.error_output(), "");
  EXPECT_EQ(CheckSpool(ReadFile(folder.path() / "spool.prn"), "after the storm"), 1);
}

}  // namespace
}  // namespace vordane::e2e
