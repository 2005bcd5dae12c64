// The worksheet job run with the quadratic kind, against the fake machine.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "services/cp437.h"
#include "services/program_state.h"
#include "tests/support/answer_checker.h"
#include "tests/support/job_test.h"
#include "tests/support/printed_stream.h"
#include "tests/support/test_machine.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/worksheet_job.h"

namespace vordane {
namespace {

using testing::PrintedPages;
using testing::TestMachine;

using QuadraticJobTest = testing::JobTest<2>;

// The keys before the 5 (x, 0, 6 and 9) choose no root type, so they must neither beep nor print.
// Row 3 staying blank shows that the job left before it asked for a level.
TEST_F(QuadraticJobTest, KeyFiveReturnsAtOnceOtherKeysAreIgnored) {
  m_.keyboard.Type("x0695");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(m_.printer.jobs.empty());
  EXPECT_EQ(m_.speaker.beeps, 0);
  EXPECT_EQ(m_.Text(1, 2, 11), "Roots are:");
  EXPECT_EQ(m_.Text(3, 2, 30), std::string(29, ' '));
}

// The 4 is the only key supplied, so the run ends unfinished with the level question on row 3. The
// banner and RootType must already be set by then. The banner takes 22 characters, 6 blanks and 16
// of text, and the rest of the 80 columns must be blank.
TEST_F(QuadraticJobTest, TheRootTypeIsReadByPollingUntilAKeyComes) {
  m_.keyboard.TypeAfter(5, "4");
  EXPECT_FALSE(Run());
  EXPECT_EQ(m_.Text(1), "      4. Complex roots" + std::string(80 - 22, ' '));
  EXPECT_EQ(m_.at(1, 1).background, 4);
  EXPECT_EQ(m_.Text(3, 2, 30), "Level of difficulty: (1 - 5) ");
  EXPECT_EQ(state_.RootType, 4);
}

TEST_F(QuadraticJobTest, EachRootTypeShowsItsRuleAndSampleAndPrintsACheckedJob) {
  struct Case {
    char key;
    const char* banner;
    const char* title;
    int rule_length;
    uint8_t rule_code;
    int roots_row, roots_column;
    const char* roots_start;
  };
  const Case cases[] = {
      {'1', "      1. Whole roots", "QUADRATIC EQUATIONS - WHOLE ROOTS", 76, kLowerHalfBlock, 10,
       20, "x ="},
      {'2', "      2. Integer roots", "QUADRATIC EQUATIONS - INTEGER ROOTS", 76, kLowerHalfBlock,
       10, 20, "x ="},
      {'3', "      3. Fractional roots", "QUADRATIC EQUATIONS - FRACTIONAL ROOTS", 50,
       kUpperHalfBlock, 10, 18, "x = "},
      {'4', "      4. Complex roots", "QUADRATIC EQUATIONS - COMPLEX ROOTS", 76, kLowerHalfBlock,
       10, 15, "x = ("},
  };
  // Each case gets a new machine and state, so no printed job, clock time or screen text carries
  // over from one root type to the next.
  for (const Case& c : cases) {
    TestMachine m;
    ProgramState state;
    InitializeProgramState(state);
    state.MenuChoice = 2;
    state.SiteHeading = "Hillcrest Middle School";
    // The keys answer in order: the root type, level 3, 14 problems closed by Return, and one last
    // blank.
    m.keyboard.Type(std::string(1, c.key)).Type("3").Type("14\r").Type(" ");
    // Taken before the job so that only the job's own time is measured. The pauses count in whole
    // seconds: 14 × 0.8 = 11.2 gives 11 and 14 / 2.4 = 5.83 gives 5.
    const double start = m.clock.elapsed();
    WorksheetJob(m.machine, state, *KindForMenuChoice(2));
    SCOPED_TRACE(c.title);

    // Options screen: the banner, row 4, the sample, row 16.
    EXPECT_EQ(m.Text(1, 1, 30), std::string(c.banner) + std::string(30 - strlen(c.banner), ' '));
    // The rule fills columns 2 to 1 + rule_length, so 76 characters end at column 77 and the 50 of
    // root type 3 end at column 51. The blank expected right after it catches a rule that is too
    // long.
    EXPECT_EQ(m.Text(4, 2, 1 + c.rule_length),
              std::string(static_cast<size_t>(c.rule_length), static_cast<char>(c.rule_code)));
    EXPECT_EQ(m.at(4, 2 + c.rule_length).code, ' ');
    EXPECT_EQ(m.at(4, 2).foreground, 14);
    EXPECT_EQ(m.at(7, 10).background, 7);
    const size_t roots_length = strlen(c.roots_start);
    EXPECT_EQ(
        m.Text(c.roots_row, c.roots_column, c.roots_column + static_cast<int>(roots_length) - 1),
        c.roots_start);
    EXPECT_NE(m.Text(7, 17, 48).find(static_cast<char>(kSuperscriptTwo)), std::string::npos);
    EXPECT_EQ(m.Text(16, 2, 77), std::string(76, static_cast<char>(kLowerHalfBlock)));

    // The jingle, then 14 × 0.8 and 14 / 2.4 seconds of pauses.
    EXPECT_NEAR(m.clock.elapsed() - start, m.speaker.played_seconds() + 11 + 5, 1e-9);
    ASSERT_EQ(m.printer.jobs.size(), 1u);
    const auto& job = m.printer.jobs[0];
    EXPECT_EQ(job.info.title, c.title);
    EXPECT_TRUE(job.bytes.ends_with("\x1bP\r\n\f\r\n"));
    const auto pages = PrintedPages(job.bytes);
    // Two worksheet pages, one key page, and the job's own end.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0][5], c.title);
    EXPECT_EQ(pages[0][6], "SHEET # " + state.SheetNumber + " - LEVEL: 3");
    // substr(19) drops "QUADRATIC EQUATIONS" and keeps the suffix. For whole roots the key title
    // has 10 + 14 = 24 characters, so 39 - 12 = 27 blanks stand before it.
    const std::string key_title = "ANSWER KEY" + std::string(c.title).substr(19);
    EXPECT_EQ(pages[2][1], std::string(39 - key_title.size() / 2, ' ') + key_title);
    EXPECT_EQ(pages[2][3], "SHEET # " + state.SheetNumber);
    const testing::PrintedJobCheck check = testing::CheckPrintedJob(job.bytes);
    EXPECT_TRUE(check.ok()) << check.Report();
    // The count matters beside ok(): it shows that the checker really read all 14 problems.
    EXPECT_EQ(check.problems, 14);
  }
}

}  // namespace
}  // namespace vordane
