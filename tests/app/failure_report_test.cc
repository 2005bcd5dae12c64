/*
 * Checks how a failure, a signal and a normal end inside RunReportingFailures turn into an exit
 * status, an error line and a report on the screen. The tests of a run pass the program's body as
 * a lambda, type a key beforehand where a report will wait for one, and read the screen rows back
 * afterwards. Text put on the screen earlier shows which rows the report touched. DetailRows,
 * which splits the detail into rows, has its own test and also helps to work out where the prompt
 * belongs.
 */
#include "app/failure_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::TestMachine;

// 95 characters, too long for one row: it breaks at the blank before the file name, into rows of
// 60 and 34.
constexpr const char* kTwoRows =
    "cannot run lp: No such file or directory; the job is kept as "
    "worksheet-0433-20261221-042048.pdf";

// A screen row: the text, then blanks to column 80.
std::string Row(std::string_view text) {
  // Comparing the full width also proves that older text to the right of the message was blanked.
  std::string row(text);
  row.resize(kScreenColumns, ' ');
  return row;
}

class FailureReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.console.Color(14, 1);
    t_.console.Cls();
    // Leaves the cursor in the middle of row 5, so a report is expected from row 6 on.
    t_.console.Locate(5, 10);
    t_.console.Print("half a line");
  }

  TestMachine t_;
};

TEST_F(FailureReportTest, ShowsTheMessageWaitsForAKeyAndEndsWithStatusOne) {
  // Two keys are typed and one must be left over. They have to be there before the run, which
  // waits for a key.
  t_.keyboard.Type("xy");
  t_.printer.BeginJob({"  17", "Linear"});
  // The lambda names its return type because its body has no return statement, and int could not
  // be deduced.
  const RunOutcome outcome =
      RunReportingFailures(t_.machine, [&]() -> int { Fail(kFileNotFound, "CDE.DAT"); });
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.error, "vordane: File not found: CDE.DAT\n");
  EXPECT_EQ(t_.Text(5, 10, 20), "half a line");
  EXPECT_EQ(t_.Text(6), Row("File not found"));
  EXPECT_EQ(t_.Text(7), Row("CDE.DAT"));
  EXPECT_EQ(t_.Text(8, 1, 32), "Hit any key to return to system ");
  EXPECT_EQ(t_.at(8, 1), (Cell{'H', 14, 1, false}));
  EXPECT_EQ(t_.keyboard.pending(), 1u) << "exactly one key is read";
  EXPECT_TRUE(t_.printer.jobs.back().abandoned);
}

// Where the report stands and what it leaves: it starts on the row after
// the cursor's, blanks every row it writes, and moves up rather than scroll.
TEST_F(FailureReportTest, TheReportStandsBelowTheCursorAndNeverScrolls) {
  struct Case {
    const char* name;
    int cursor_row;
    int cursor_column;
    const char* detail;
    int message_row;  // then the detail rows, then "Hit any key"
  };
  // The expected row is the one below the cursor, or 24 less the number of detail rows if that is
  // smaller. On row 25 this gives 24 without a detail, 23 with one row and 22 with two.
  const Case cases[] = {
      {"mid-screen", 10, 30, "the detail", 11},
      {"at column 1 a row is left free", 10, 1, "the detail", 11},
      {"on row 23", 23, 1, "the detail", 23},
      {"on row 24, a status line above", 24, 1, "the detail", 23},
      {"on the bottom row", 25, 40, "the detail", 23},
      {"without a detail, on the bottom row", 25, 40, "", 24},
      {"a detail of two rows, on the bottom row", 25, 40, kTwoRows, 22},
      {"from the top of an empty screen", 1, 1, "the detail", 2},
  };
  for (const Case& c : cases) {
    TestMachine t;
    t.console.Color(15, 1);
    t.console.Cls();
    // Stale texts on every row: a status line, a file's name.
    for (int row = 1; row <= kScreenRows; ++row) {
      t.console.Locate(row, 1);
      // 79 characters stop short of column 80, so filling the bottom row does not run past the end
      // of the screen.
      t.console.Print(std::string(79, 'x'));
    }
    t.console.Locate(c.cursor_row, c.cursor_column);
    t.keyboard.Type("k");
    RunReportingFailures(t.machine, [&]() -> int { Fail(kDeviceTimeout, c.detail); });
    // The expected rows come from DetailRows itself, so this test judges only where they stand;
    // how they are split is checked separately below.
    const std::vector<std::string> detail = DetailRows(c.detail);
    int row = c.message_row;
    EXPECT_EQ(t.Text(row++), Row("Device timeout")) << c.name;
    for (const std::string& line : detail) EXPECT_EQ(t.Text(row++), Row(line)) << c.name;
    EXPECT_EQ(t.Text(row), Row("Hit any key to return to system")) << c.name;
    EXPECT_EQ(row, std::min(kScreenRows, c.message_row + static_cast<int>(detail.size()) + 1));
    EXPECT_EQ(t.at(row, 1).background, 1) << c.name;
    // Nothing scrolled: the rows above the report are as they were.
    for (int above = 1; above < c.message_row; ++above) {
      EXPECT_EQ(t.Text(above), Row(std::string(79, 'x'))) << c.name << ", row " << above;
    }
  }
}

TEST(FailureDetailRowsTest, BreaksAtBlanksIntoRowsOfEightyAtMostFour) {
  const std::string long_name(90, 'n');
  struct Case {
    std::string detail;
    std::vector<std::string> rows;
  };
  // The blank at a break is dropped. The 500 letters show the limit: three rows of 80, then 77
  // letters and three dots, with the rest left out.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"short", {"short"}},
      {std::string(80, 'a'), {std::string(80, 'a')}},
      {std::string(80, 'a') + " b", {std::string(80, 'a'), "b"}},
      {std::string(70, 'a') + " " + std::string(20, 'b'),
       {std::string(70, 'a'), std::string(20, 'b')}},
      // A word longer than a row is cut at column 80.
      {long_name, {std::string(80, 'n'), std::string(10, 'n')}},
      {std::string(500, 'z'),
       {std::string(80, 'z'), std::string(80, 'z'), std::string(80, 'z'),
        std::string(77, 'z') + "..."}},
      // A UTF-8 name is shown in its CP437 characters.
      {"CDE.DAT in /home/t/Sch\xC3\xBCle", {"CDE.DAT in /home/t/Sch\x81le"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DetailRows(c.detail), c.rows) << c.detail;
}

TEST_F(FailureReportTest, AFailureWithoutDetailHasAShorterLine) {
  t_.keyboard.Type(" ");
  const RunOutcome outcome =
      RunReportingFailures(t_.machine, [&]() -> int { Fail(kIllegalFunctionCall); });
  EXPECT_EQ(outcome.error, "vordane: Illegal function call\n");
}

TEST_F(FailureReportTest, ASignalEndsTheRunWith128PlusItsNumber) {
  // No key is typed here, since a signal must end the run without waiting for one. 128 + 15 gives
  // the 143 expected below.
  const RunOutcome outcome =
      RunReportingFailures(t_.machine, [&]() -> int { throw Interrupted(15); });
  EXPECT_EQ(outcome.status, 143);
  EXPECT_EQ(outcome.error, "");
  // Row 6 is where a report would have begun after SetUp.
  EXPECT_EQ(t_.Text(6), std::string(80, ' ')) << "no report on the screen";
}

TEST_F(FailureReportTest, ANormalEndKeepsTheProgramsStatus) {
  const RunOutcome outcome = RunReportingFailures(t_.machine, [] { return 0; });
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.error, "");
}

}  // namespace
}  // namespace vordane
