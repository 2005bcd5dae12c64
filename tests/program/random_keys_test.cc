// The whole program under long random key streams, on fakes and a virtual
// clock: no crash, no hang, and every printed job well formed with every
// answer checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "services/machine.h"
#include "services/program_state.h"
#include "services/random.h"
#include "shell/program.h"
#include "tests/support/answer_checker.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_speaker.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"
#include "tests/support/random_keyboard.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

using testing::RandomKeyboard;

// Keys per run: VORDANE_RANDOM_KEYS, or 100,000.
long KeyBudget() {
  const char* keys = std::getenv("VORDANE_RANDOM_KEYS");
  return keys != nullptr ? std::atol(keys) : 100000;
}

// Gives the program a real folder with a small CDE.DAT to read, made before the test and removed
// after it.
class RandomKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("vordane-random-keys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    // The unnamed stream closes at the end of this statement, so the data is on file before the
    // program opens it.
    std::ofstream(folder_ / "CDE.DAT", std::ios::binary) << "HCMS0417Hillcrest Middle School\r\n";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Checks one printed job; returns its faults.
  static std::string JobFaults(const std::string& bytes) {
    // Faults are gathered rather than returned at the first, so one failure message shows all that
    // is wrong with the job; an empty string means a good one.
    std::string faults;
    if (!testing::EveryLineEndsWithCrLf(bytes)) faults += "a line not ended by CR LF; ";
    for (const std::string& line : testing::PrintedLines(bytes)) {
      if (line.size() > 80) faults += "a line of " + std::to_string(line.size()) + "; ";
    }
    // The hex escape ends before P because P is not a hex digit, so these are the two bytes ESC
    // and P.
    if (!bytes.ends_with("\x1bP\r\n\f\r\n")) faults += "no pitch code and final form feed; ";
    const testing::PrintedJobCheck check = testing::CheckPrintedJob(bytes);
    if (!check.ok()) faults += check.Report();
    return faults;
  }

  std::filesystem::path folder_;
};

TEST_F(RandomKeysTest, TheWholeProgramSurvivesLongRandomKeyStreams) {
  // A fixed seed, shared by the keyboard and the problem generator, lets a failing run be repeated
  // with the same key budget.
  const uint64_t seed = 20261221;
  const long budget = KeyBudget();
  testing::FakeClock clock;
  TextScreen screen;
  Console console(screen);
  RandomKeyboard keyboard(clock, screen, seed, budget);
  Random random(seed);
  testing::FakeSpeaker speaker;
  testing::MemoryPrinter printer;
  Machine machine{console, keyboard, clock, random, speaker, printer, 1.0};

  long runs = 0, jobs_checked = 0, quits = 0;
  size_t jobs_seen = 0;
  bool spent = false;
  // A run ends either by RunProgram returning, which counts as a quit and starts the program again
  // with a new ProgramState, or by KeysSpent, which alone ends the loop. The machine and its fakes
  // live on across runs.
  while (!spent) {
    ProgramState state;
    try {
      RunProgram(machine, state, folder_ / "CDE.DAT",
                 [&](int choice) { return RunWorksheetJob(machine, state, choice); });
      ++quits;
    } catch (const testing::KeysSpent&) {
      spent = true;
    }
    ++runs;
    // Jobs are checked after the run is over, also when KeysSpent cut it short.
    for (; jobs_seen < printer.jobs.size(); ++jobs_seen) {
      const auto& job = printer.jobs[jobs_seen];
      if (!job.ended) continue;  // the run was cut off in the middle of it
      const std::string faults = JobFaults(job.bytes);
      ASSERT_TRUE(faults.empty()) << "seed " << seed << ", job " << jobs_seen << ": " << faults;
      ++jobs_checked;
    }
    // Dropping the checked output keeps memory small over long streams. jobs_seen has to return to
    // 0 with it, or the next run's first jobs would be passed over.
    printer.jobs.clear();
    printer.all_bytes.clear();
    jobs_seen = 0;
  }
  std::cout << keyboard.keys_typed() << " keys, " << runs << " runs (" << quits << " quit), "
            << jobs_checked << " printed jobs checked; screens " << keyboard.screens_seen() << "\n";
  EXPECT_GE(keyboard.keys_typed(), budget);
  // Surviving proves little if the keys never left the first menus, so these screens must have
  // been reached and at least one job checked.
  for (char reached : std::string("TMRLCKWZ")) {
    EXPECT_NE(keyboard.screens_seen().find(reached), std::string::npos) << "screen " << reached;
  }
  EXPECT_GT(jobs_checked, 0);
}

}  // namespace
}  // namespace vordane
