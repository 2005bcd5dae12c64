#include "app/failure_report.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::TestMachine;

class FailureReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.console.Color(14, 1);
    t_.console.Cls();
    t_.console.Locate(5, 10);
    t_.console.Print("half a line");
  }

  TestMachine t_;
};

TEST_F(FailureReportTest, ShowsTheMessageWaitsForAKeyAndEndsWithStatusOne) {
  t_.keyboard.Type("xy");
  t_.printer.BeginJob({"  17", "Linear"});
  const RunOutcome outcome =
      RunReportingFailures(t_.machine, [&]() -> int { Fail(kFileNotFound, "CDE.DAT"); });
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.error, "vordane: File not found: CDE.DAT\n");
  EXPECT_EQ(t_.Text(5, 10, 20), "half a line");
  EXPECT_EQ(t_.Text(6, 1, 14), "File not found");
  EXPECT_EQ(t_.Text(7, 1, 31), "Hit any key to return to system");
  EXPECT_EQ(t_.at(7, 1), (Cell{'H', 14, 1, false}));
  EXPECT_EQ(t_.keyboard.pending(), 1u) << "exactly one key is read";
  EXPECT_TRUE(t_.printer.jobs.back().abandoned);
}

TEST_F(FailureReportTest, AFailureWithoutDetailHasAShorterLine) {
  t_.keyboard.Type(" ");
  const RunOutcome outcome =
      RunReportingFailures(t_.machine, [&]() -> int { Fail(kIllegalFunctionCall); });
  EXPECT_EQ(outcome.error, "vordane: Illegal function call\n");
}

TEST_F(FailureReportTest, ASignalEndsTheRunWith128PlusItsNumber) {
  const RunOutcome outcome =
      RunReportingFailures(t_.machine, [&]() -> int { throw Interrupted(15); });
  EXPECT_EQ(outcome.status, 143);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(t_.Text(6), std::string(80, ' ')) << "no report on the screen";
}

TEST_F(FailureReportTest, ANormalEndKeepsTheProgramsStatus) {
  const RunOutcome outcome = RunReportingFailures(t_.machine, [] { return 0; });
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.error, "");
}

}  // namespace
}  // namespace vordane
