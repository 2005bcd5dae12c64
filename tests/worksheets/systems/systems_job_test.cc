// The whole worksheet job run with the systems kind, on the test machine.
#include <gtest/gtest.h>

#include <string>

#include "services/program_state.h"
#include "tests/support/answer_checker.h"
#include "tests/support/job_test.h"
#include "tests/support/printed_stream.h"
#include "tests/support/test_machine.h"
#include "worksheets/sheet.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

using testing::PrintedPages;
using testing::TestMachine;

using SystemsJobTest = testing::JobTest<3>;

// Keys that choose nothing are passed over without a beep here, unlike wrong answers to the level
// and places questions.
TEST_F(SystemsJobTest, TheRootTypeIsPolledAndKeyFourReturnsAtOnce) {
  // Nothing is pressed for 5 seconds, then a key that chooses nothing, 0,
  // and the Menu key.
  m_.keyboard.TypeAfter(5, "x04");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  // The clock moves only by the wait for the keys; the menu adds no pause of its own.
  EXPECT_DOUBLE_EQ(m_.clock.elapsed() - start, 5);
  EXPECT_EQ(state_.RootType, 4);
  EXPECT_TRUE(m_.printer.jobs.empty());
  EXPECT_EQ(m_.speaker.beeps, 0);
  EXPECT_EQ(m_.Text(1, 1, 65), " Roots are:  1   Integral       2   Fractional       3   Decimal ");
  EXPECT_EQ(m_.Text(1, 68, 80), "  4    Menu  ");
  // These 29 columns are where the level question would stand, so blanks show that the job
  // returned before asking it.
  EXPECT_EQ(m_.Text(3, 2, 30), std::string(29, ' '));
}

TEST_F(SystemsJobTest, DecimalRootsAskThePlacesAndPrintAWholeJob) {
  // In order: 5 chooses no root type, 3 takes decimal; 4 is refused as a level, 2 is taken; 3 is
  // refused as places, 1 is taken; then 10 problems.
  m_.keyboard.Type("5").Type("3").Type("42").Type("31").Type("10\r").Type(" ");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  EXPECT_EQ(m_.Text(1), "      3. Decimal Roots" + std::string(80 - 22, ' '));
  EXPECT_EQ(m_.at(1, 1).background, 4);
  EXPECT_EQ(m_.Text(3, 2, 30), "Level of difficulty: (1 - 3) ");
  EXPECT_EQ(m_.Text(3, 35, 35), "2");
  EXPECT_EQ(m_.Text(3, 46, 69), "Decimal places: (1 - 2) ");
  EXPECT_EQ(m_.Text(3, 73, 73), "1");
  // Level 4 and places 3 beep.
  EXPECT_EQ(m_.speaker.beeps, 2);
  // The sample: both equations and the solution in the panel.
  EXPECT_NE(m_.Text(7, 18, 49).find(" = "), std::string::npos);
  EXPECT_NE(m_.Text(9, 18, 49).find(" = "), std::string::npos);
  EXPECT_EQ(m_.Text(11, 20, 23), "x = ");
  // The pauses: 10 × 0.7 gives 6 seconds, 10 / 2.4 gives 4.
  EXPECT_NEAR(m_.clock.elapsed() - start, m_.speaker.played_seconds() + 6 + 4, 1e-9);

  // Asserted, not expected, because jobs[0] is read next.
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  const auto& job = m_.printer.jobs[0];
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.info.title, "SYSTEMS OF EQUATIONS - DECIMAL ROOTS");
  const auto pages = PrintedPages(job.bytes);
  ASSERT_EQ(pages.size(), 3u);
  // The sheet number is read from the state after the run. The same line stands one row lower on
  // the second page.
  EXPECT_EQ(pages[0][6], "SHEET # " + state_.SheetNumber + " - LEVEL: 2");
  EXPECT_EQ(pages[1][7], "SHEET # " + state_.SheetNumber + " - LEVEL: 2");
  const testing::PrintedJobCheck check = testing::CheckPrintedJob(job.bytes);
  EXPECT_TRUE(check.ok()) << check.Report();
  EXPECT_EQ(check.problems, 10);

  // The random source must have been reseeded with the key of exactly what was typed and printed:
  // root type 3, level 2, 1 place, 10 problems and this sheet number. A choice left out of the key
  // or mixed up would show here.
  JobOptions options;
  options.root_type = 3;
  options.level = 2;
  options.places = 1;
  EXPECT_EQ(m_.random.last_key, SheetKey(3, options, 10, state_.SheetNumber));
}

// The expected pauses are whole seconds with the fraction cut off: 100 / 2.4 is 41.67 and counts
// as 41. The 69 in place of 70 fits a 0.7 held in single precision, which lies just below 0.7.
// Time spent playing sounds is added apart from the pauses.
TEST_F(SystemsJobTest, IntegerRootsAskNoPlacesAndPauseByTheirFactor) {
  // No key is typed for places. Were the question asked, it would swallow the 1 of 100 and the job
  // would not have 100 problems.
  m_.keyboard.Type("1").Type("3").Type("100\r").Type(" ");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  EXPECT_EQ(m_.Text(3, 40, 80), std::string(41, ' '));
  // 100 × 0.7 gives 69 seconds, 100 / 2.4 gives 41.
  EXPECT_NEAR(m_.clock.elapsed() - start, m_.speaker.played_seconds() + 69 + 41, 1e-9);
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  const testing::PrintedJobCheck check = testing::CheckPrintedJob(m_.printer.jobs[0].bytes);
  EXPECT_TRUE(check.ok()) << check.Report();
  EXPECT_EQ(check.problems, 100);
  EXPECT_EQ(m_.Text(13, 34, 38), " 100 ");
}

TEST_F(SystemsJobTest, FractionalRootsShowTheirSampleAndPrint) {
  m_.keyboard.Type("2").Type("1").Type("2\r").Type(" ").TypeAfter(30, "q");
  ASSERT_TRUE(Run());
  EXPECT_EQ(m_.Text(1, 1, 25), "      2. Fractional Roots");
  // The sample's numbers are drawn, so only the equals signs, at fixed columns for fractional
  // roots, are compared.
  EXPECT_EQ(m_.Text(7, 32, 34), " = ");
  EXPECT_EQ(m_.Text(9, 32, 34), " = ");
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  EXPECT_EQ(m_.printer.jobs[0].info.title, "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS");
  const testing::PrintedJobCheck check = testing::CheckPrintedJob(m_.printer.jobs[0].bytes);
  EXPECT_TRUE(check.ok()) << check.Report();
}

}  // namespace
}  // namespace vordane
