/*
 * Runs whole worksheet jobs from typed keys to paper. The keys answer the prompts in order: root
 * type, level, number of problems, then SPACE or ESC at the printer prompt. The tests then look at
 * what is left on the screen, the recorded printer jobs, the stored state and the time passed on
 * the machine's clock. Run() comes back false in the tests whose keys end at a prompt, so those
 * see the screen as the waiting prompt left it. Keys left unread matter too, because a pending key
 * ends a pause.
 */
#include "worksheets/worksheet_job.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "services/program_state.h"
#include "tests/support/job_test.h"
#include "tests/support/printed_stream.h"
#include "tests/support/test_machine.h"
#include "worksheets/linear/linear_classic.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::PrintedPages;
using testing::TestMachine;

using WorksheetJobTest = testing::JobTest<1>;

// The x and the 9 are passed over without a beep, and 5 leaves for the menu. The option bar is
// still in its colours and row 3 is blank, so the level was never asked.
TEST_F(WorksheetJobTest, TheMenuKeyLeavesBeforeAnythingElseIsAsked) {
  m_.keyboard.Type("x95");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(m_.printer.jobs.empty());
  EXPECT_EQ(m_.speaker.beeps, 0);
  EXPECT_EQ(m_.Text(1, 2, 11), "Roots are:");
  EXPECT_EQ(m_.at(1, 2).foreground, 0);
  EXPECT_EQ(m_.at(1, 2).background, 7);
  EXPECT_EQ(m_.Text(3, 2, 30), std::string(29, ' '));
}

TEST_F(WorksheetJobTest, AChosenRootTypeCoversTheOptionBar) {
  m_.keyboard.Type("3");
  EXPECT_FALSE(Run());
  // The chosen line is 25 characters long and is filled with blanks to column 80; otherwise the
  // rest of the option bar would show behind it.
  EXPECT_EQ(m_.Text(1), "      3. Fractional Roots" + std::string(80 - 25, ' '));
  EXPECT_EQ(m_.at(1, 80).background, 4);
  EXPECT_EQ(m_.at(1, 80).foreground, 14);
  EXPECT_EQ(m_.Text(3, 2, 30), "Level of difficulty: (1 - 5) ");
  EXPECT_EQ(state_.RootType, 3);
}

// The 1 picks the root type and the 7 is refused as a level. Unlike a wrong key at the root type,
// this one beeps.
TEST_F(WorksheetJobTest, ALevelOutOfRangeIsEchoedAndBeepedThenCleared) {
  m_.keyboard.Type("17");
  EXPECT_FALSE(Run());
  EXPECT_EQ(m_.speaker.beeps, 1);
  // The next prompt has blanked the cell again before waiting.
  EXPECT_EQ(m_.Text(3, 34, 36), "   ");
  EXPECT_EQ(m_.at(3, 34).background, 4);
}

// The refused entries cover zero, an empty line, odd numbers, one above 100, a negative and a
// fraction. Each must lead back to the same question, or the later entries would be taken as
// answers to the printer prompt.
TEST_F(WorksheetJobTest, RefusedCountsAreAskedAgainWithoutASound) {
  m_.keyboard.Type("12");
  for (const char* refused : {"0\r", "\r", "1\r", "3\r", "102\r", "-4\r", "2.5\r"}) {
    m_.keyboard.Type(refused);
  }
  // With two problems the job ends by waiting for a key. The ESC is already pending, so it ends
  // that wait at once; the printing was settled by the SPACE.
  m_.keyboard.Type("2\r \x1b");  // accepted; SPACE ... but ESC never read
  ASSERT_TRUE(Run());
  EXPECT_EQ(m_.speaker.beeps, 0);
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  const auto pages = PrintedPages(m_.printer.jobs[0].bytes);
  // Two problems: one worksheet page, one key page, the job's end.
  EXPECT_EQ(pages.size(), 3u);
}

// The x is ignored and ESC gives up the printing. Both the job list and the raw bytes are checked,
// so a stray code sent outside a job would show as well.
TEST_F(WorksheetJobTest, EscapeAtThePrinterPromptPrintsNothing) {
  m_.keyboard.Type("12").Type("20\r").Type("x\x1b");
  ASSERT_TRUE(Run());
  EXPECT_TRUE(m_.printer.jobs.empty());
  EXPECT_TRUE(m_.printer.all_bytes.empty());
  EXPECT_EQ(m_.Text(19, 23, 55), " Make sure your printer is on... ");
}

TEST_F(WorksheetJobTest, AWholeJobPrintsTheWorksheetAndKeyAndPausesBetween) {
  m_.keyboard.Type("12").Type("20\r").Type(" ");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  // The jingle, then the two pauses: 20 × 0.8 and 20 / 2.4 seconds.
  const double jingle = m_.speaker.played_seconds();
  EXPECT_GT(jingle, 3);
  // 20 / 2.4 is 8.33, yet the pause is 8 whole seconds. The tolerance is tight enough that keeping
  // the fraction, or any other delay in the job, would fail here.
  EXPECT_NEAR(m_.clock.elapsed() - start, jingle + 16 + 8, 1e-9);
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  const auto& job = m_.printer.jobs[0];
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.info.sheet_number, state_.SheetNumber);
  EXPECT_EQ(job.info.title, "LINEAR EQUATIONS - WHOLE ROOTS");
  // The ending is seven bytes: ESC, P, CR, LF, form feed, CR, LF. The size is asserted first
  // because the subtraction would wrap round on a shorter job.
  ASSERT_GE(job.bytes.size(), 10u);
  EXPECT_EQ(job.bytes.substr(job.bytes.size() - 7), "\x1bP\r\n\f\r\n");

  const auto pages = PrintedPages(job.bytes);
  // Twenty problems take two worksheet pages and one key page, and the rest after the last form
  // feed is the fourth, so the key is at index 2.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0][0], std::string(28, ' ') + "Hillcrest Middle School");
  EXPECT_EQ(pages[0][6], "SHEET # " + state_.SheetNumber + " - LEVEL: 2");
  EXPECT_EQ(pages[2][5], std::string(27, ' ') + "ANSWER KEY - WHOLE ROOTS");

  EXPECT_EQ(m_.Text(23, 27, 51), "RETURNING TO MAIN MENU...");
  EXPECT_EQ(m_.at(23, 27).background, 4);
  EXPECT_EQ(m_.Text(13, 12, 33), "Generating exercise # ");
  EXPECT_EQ(m_.Text(13, 35, 36), "20");
  EXPECT_EQ(m_.Text(13, 40, 45), " DONE ");
}

// A printer that typesets its jobs gets the sheet as mathematics, document
// by document, and no printer bytes are made for it; the job's screens and
// pauses are the same.
TEST_F(WorksheetJobTest, ATypesettingPrinterGetsTheSheetAndNoBytes) {
  m_.printer.typesets = true;
  m_.keyboard.Type("12").Type("20\r").Type(" ");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  // The same 16 and 8 seconds as for a job sent as bytes.
  EXPECT_NEAR(m_.clock.elapsed() - start, m_.speaker.played_seconds() + 16 + 8, 1e-9);
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  const auto& job = m_.printer.jobs[0];
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.bytes, "");
  EXPECT_EQ(job.documents,
            (std::vector<JobDocument>{JobDocument::kWorksheet, JobDocument::kAnswerKey}));
  // The sheet is asserted before the lines below reach through it.
  ASSERT_TRUE(job.sheet);
  // Both documents must name the same sheet, or the key would not belong to its worksheet.
  EXPECT_EQ(job.document_sheets,
            (std::vector<int>{job.sheet->sheet_number, job.sheet->sheet_number}));
  EXPECT_EQ(job.sheet->kind, "linear");
  EXPECT_EQ(job.sheet->level, 2);
  EXPECT_EQ(job.sheet->count, 20);
  EXPECT_EQ(job.sheet->heading, "Hillcrest Middle School");
  // The sheet holds its number as an integer and the state as four characters of text, so they are
  // compared through the field.
  EXPECT_EQ(SheetNumberField(job.sheet->sheet_number), state_.SheetNumber);
  EXPECT_EQ(job.sheet->problems.size(), 20u);
  EXPECT_EQ(m_.Text(23, 27, 51), "RETURNING TO MAIN MENU...");
}

// ESC stops the printing, yet the progress has reached 100: the problems are generated before the
// printer prompt. The third digit takes column 37, still in the field's colour, and column 38 is
// already outside it.
TEST_F(WorksheetJobTest, AHundredProblemsShowTheLastProgressNumberInFull) {
  m_.keyboard.Type("11").Type("100\r").Type("\x1b");
  ASSERT_TRUE(Run());
  // Three digits through "##": written in full, no mark, in the red field.
  EXPECT_EQ(m_.Text(13, 34, 38), " 100 ");
  EXPECT_EQ(m_.at(13, 37).background, 4);
  EXPECT_EQ(m_.at(13, 38).background, 7);
}

// The bottom row says where the job is going while it prints, and where it
// went only once it is there.
TEST_F(WorksheetJobTest, TheBottomRowTellsWhereTheJobGoesAndThenWhereItWent) {
  // The note is 76 characters, 77 with the blank before it, so it nearly fills the row. The later
  // note needs only 15, and any cell it failed to cover would still show a p.
  const std::string printing = "Printing to " + std::string(60, 'p') + ".pdf";
  m_.printer.where = printing;
  m_.printer.delivered = "Saved as w.pdf";
  std::vector<std::string> while_printing;
  // The row is captured at each write and once more as the job ends, because after Run() only the
  // final note can be seen.
  m_.printer.on_write = [&] { while_printing.push_back(m_.Text(25)); };
  std::string at_the_end;
  m_.printer.on_end = [&] { at_the_end = m_.Text(25); };
  m_.keyboard.Type("11").Type("4\r").Type(" ");
  ASSERT_TRUE(Run());
  const std::string printing_row = " " + printing + std::string(80 - 1 - printing.size(), ' ');
  ASSERT_FALSE(while_printing.empty());
  for (const std::string& row : while_printing) EXPECT_EQ(row, printing_row);
  EXPECT_EQ(at_the_end, printing_row) << "not saved before the job has ended";
  // The shorter note covers the longer one whole.
  EXPECT_EQ(m_.Text(25), " Saved as w.pdf" + std::string(80 - 15, ' '));
  EXPECT_EQ(m_.at(25, 2), (Cell{'S', 15, 1, false}));
  EXPECT_EQ(m_.at(25, 79).background, 1);
}

TEST_F(WorksheetJobTest, APrinterWithNothingToSayLeavesTheBottomRowBlank) {
  m_.keyboard.Type("11").Type("4\r").Type(" ");
  ASSERT_TRUE(Run());
  EXPECT_EQ(m_.Text(25), std::string(80, ' '));
}

TEST_F(WorksheetJobTest, TwoProblemsPauseOneSecondThenWaitForAKey) {
  m_.keyboard.Type("11").Type("2\r").Type(" ").TypeAfter(500, "z");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  // The total is exactly the moment of the key, so the jingle and the short pause lie inside the
  // 500 seconds and the wait has no limit of its own before then.
  EXPECT_DOUBLE_EQ(m_.clock.elapsed() - start, 500);
  // The key that ended the wait is left for the next read.
  EXPECT_EQ(m_.keyboard.pending(), 1u);
}

TEST_F(WorksheetJobTest, AKeyCuttingAPauseShortStaysPendingAndEndsTheNextPause) {
  // The key comes after the jingle (at most a few seconds), during the
  // 80-second pause after the worksheet.
  m_.keyboard.Type("11").Type("100\r").Type(" ").TypeAfter(30, "q");
  const double start = m_.clock.elapsed();
  ASSERT_TRUE(Run());
  // The first pause ends at 30 seconds and the second takes no time, since the q is still there.
  // Had the first pause used the key up, the second would have added about 41 seconds.
  EXPECT_DOUBLE_EQ(m_.clock.elapsed() - start, 30);
  EXPECT_EQ(m_.keyboard.pending(), 1u);
  ASSERT_EQ(m_.printer.jobs.size(), 1u);
  EXPECT_TRUE(m_.printer.jobs[0].ended);
}

TEST_F(WorksheetJobTest, EveryJobDrawsASheetNumberAndReseedsForIt) {
  m_.keyboard.Type("11").Type("2\r").Type("\x1b");
  ASSERT_TRUE(Run());
  EXPECT_EQ(state_.SheetNumber.size(), 4u);
  EXPECT_EQ(state_.SheetNumber[0], ' ');
  // After the level, before the sheet number, and the jingle's own.
  EXPECT_EQ(m_.random.clock_reseeds, 3);
  EXPECT_EQ(m_.random.key_reseeds, 1);
  JobOptions options;
  options.root_type = 1;
  options.level = 1;
  // The key is rebuilt from the options, the count and the drawn number. A change to what goes
  // into it, or in which order, changes the problems that a given sheet number stands for.
  EXPECT_EQ(m_.random.last_key, SheetKey(1, options, 2, state_.SheetNumber));
}

// The plain text has a blank on both sides and is then filled or cut to four: " 7 " gains a blank,
// " 999 " loses its last one, and " 1000 " keeps only " 100".
TEST(SheetNumberFieldTest, IsThePlainTextCutToFourCharacters) {
  EXPECT_EQ(SheetNumberField(7), " 7  ");
  EXPECT_EQ(SheetNumberField(57), " 57 ");
  EXPECT_EQ(SheetNumberField(999), " 999");
  EXPECT_EQ(SheetNumberField(1000), " 100");
}

// The refused values break different rules: 3 is odd, 2.5 is not whole, 0 and -4 are even but too
// small, and 102 and 1e9 are even but too large.
TEST(IsAcceptedCountTest, AcceptsEvenWholeNumbersTwoToAHundred) {
  for (float n : {2.0f, 4.0f, 20.0f, 98.0f, 100.0f}) EXPECT_TRUE(IsAcceptedCount(n)) << n;
  for (float n : {0.0f, 1.0f, 3.0f, 2.5f, -4.0f, 102.0f, 101.0f, 1e9f}) {
    EXPECT_FALSE(IsAcceptedCount(n)) << n;
  }
}

}  // namespace
}  // namespace vordane
