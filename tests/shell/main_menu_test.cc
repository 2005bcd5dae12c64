/*
 * Drives the main menu on a test machine whose scripted keyboard, clock, screen and speaker can be
 * inspected afterwards. A test sets up the heading, the note and the keys first, calls Run, and
 * then compares text, colours, beeps, elapsed time and the choices that reached the job callback.
 * The callback does no real work: it records the choice and hands back the fixture's note. A
 * script that runs dry throws ScriptEnded, which Run turns into false, so a test can stop the menu
 * at its prompt and look at the screen as it stood.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_picture.h"
#include "tests/support/test_machine.h"

namespace vordane {
namespace {

// Empty pieces are kept, so entry i is screen row i + 1: "a\n\nb" gives "a", "" and "b". Dropping
// blank lines would shift the rows that are compared by index below.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // The rest after the last line feed counts as a line even when it is empty, so an empty text
  // gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

using testing::ColourMap;
using testing::Picture;
using testing::ScreenText;
using testing::ScriptEnded;
using testing::TestMachine;

class MainMenuTest : public ::testing::Test {
 protected:
  // Runs the menu; returns whether it returned (choice 4) rather than
  // waiting for a key the script lacks.
  bool Run() {
    try {
      MainMenu(m_.machine, state_, [this](int choice) {
        jobs_.push_back(choice);
        // Copied while the job runs, because the menu sets MenuChoice back to 0 when it draws
        // itself again after the job.
        choice_during_job_ = state_.MenuChoice;
        return note_;
      });
      return true;
    } catch (const ScriptEnded&) {
      // The exception has unwound MainMenu, but the machine and the state belong to the fixture
      // and keep what the menu left in them.
      return false;
    }
  }

  TestMachine m_;
  ProgramState state_;
  std::vector<int> jobs_;
  int choice_during_job_ = 0;
  std::string note_;  // what each job says of where its printout went
};

TEST_F(MainMenuTest, DrawsTheMenuScreen) {
  state_.SiteHeading = "Hillcrest Middle School";
  // No key is scripted, so the menu draws itself once and stops at its first read.
  EXPECT_FALSE(Run());
  EXPECT_EQ(ScreenText(m_.screen), Picture(R"(
                            Hillcrest Middle School

                                  Vordane 1.0

                Select the type of equations to solve:
           ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄


                          1.     Linear Equations

                          2.     Quadratic Equations

                          3.     Systems of Equations

                          4.     Quit


                        Enter your choice  1 - 4

           ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
                   LINEAR        QUADRATIC        SYSTEMS
           ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄



)"));
  // Y yellow on blue, R yellow on red, G blue on grey.
  EXPECT_EQ(ColourMap(m_.screen), Picture(R"(
YYYYYYYYYYYYYYYYYYYYYYYYYYYYRRRRRRRRRRRRRRRRRRRRRRRYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYRRRRRRRRRRRRRYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYRRRRRRRYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
)"));
  EXPECT_EQ(m_.screen.border(), 1);
  EXPECT_EQ(state_.MenuChoice, 0);
}

TEST_F(MainMenuTest, AnEmptyHeadingLeavesRowOneBlue) {
  EXPECT_FALSE(Run());
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(m_.at(1, column), (Cell{' ', 14, 1, false})) << column;
  }
}

TEST_F(MainMenuTest, ALongHeadingStartsAtColumnOneCutAtEighty) {
  // Five characters more than a row holds: the blank second row checked below shows that the
  // excess is cut and not wrapped.
  state_.SiteHeading = std::string(85, 'h');
  EXPECT_FALSE(Run());
  EXPECT_EQ(m_.Text(1), std::string(80, 'h'));
  EXPECT_EQ(m_.Text(2), std::string(80, ' '));
}

TEST_F(MainMenuTest, KeysOtherThanOneToFourBeepAndChangeNothing) {
  m_.keyboard.Type("0956a -,");
  m_.keyboard.Extended(72);  // an arrow: two reads, two beeps
  EXPECT_FALSE(Run());
  // Eight typed characters at one beep each, and two more for the arrow's two reads.
  EXPECT_EQ(m_.speaker.beeps, 10);
  EXPECT_TRUE(jobs_.empty());
  // Row 9 holds choice 1. Foreground 14 is the unmarked colour; a marked line has 8, as the Quit
  // test shows.
  EXPECT_EQ(m_.at(9, 26).foreground, 14);
}

TEST_F(MainMenuTest, AChoiceGreysItsLineForThreeSecondsThenRunsTheJob) {
  m_.keyboard.Type("2");
  // The clock is read after the key is queued, so the difference covers only what the menu itself
  // waits.
  const double start = m_.clock.elapsed();
  EXPECT_FALSE(Run());
  EXPECT_EQ(jobs_, std::vector<int>{2});
  EXPECT_EQ(choice_during_job_, 2);
  EXPECT_DOUBLE_EQ(m_.clock.elapsed() - start, 3);
  EXPECT_EQ(state_.MenuChoice, 0);  // drawn anew after the job
}

TEST_F(MainMenuTest, AKeyDuringTheMarkEndsItAndIsReadNext) {
  m_.keyboard.Type("1").TypeAfter(1, "4");
  const double start = m_.clock.elapsed();
  EXPECT_TRUE(Run());
  // The job (a stand-in here) did not read the key: the menu did.
  EXPECT_EQ(jobs_, std::vector<int>{1});
  // The 4 arrives after one second and cuts the first mark short; its own mark then runs the full
  // three seconds, which makes 4 in all.
  EXPECT_DOUBLE_EQ(m_.clock.elapsed() - start, 1 + 3);
}

TEST_F(MainMenuTest, AJobsNoteStaysOnTheBottomRowUntilTheNextKey) {
  note_ = "Saved as worksheet-0537-20261221-101500.pdf";
  state_.SiteHeading = "Hillcrest Middle School";
  m_.keyboard.Type("1");
  EXPECT_FALSE(Run());
  ASSERT_EQ(jobs_, std::vector<int>{1});
  // The note starts in column 2, so the expected row is one blank, the note, and blanks up to
  // column 80.
  std::string row = " " + note_;
  row.resize(80, ' ');
  EXPECT_EQ(m_.Text(25), row);
  for (int column = 2; column <= 79; ++column) {
    // The note's foreground is 15, where the rest of the blue screen has 14, so the colour tells a
    // note from ordinary menu text.
    ASSERT_EQ(m_.at(25, column).foreground, 15) << column;
    ASSERT_EQ(m_.at(25, column).background, 1) << column;
  }
  // The menu's other rows are as they always are (the prompt, row 18, is
  // the choice's).
  const std::vector<std::string> shown = SplitLines(ScreenText(m_.screen));
  // A second machine, drawn on without any key or job, supplies the rows to compare with, so the
  // picture need not be repeated here.
  TestMachine fresh;
  ProgramState state;
  state.SiteHeading = "Hillcrest Middle School";
  DrawMainMenu(fresh.machine, state);
  const std::vector<std::string> menu = SplitLines(ScreenText(fresh.screen));
  // An assertion that ends the test, because the loop below indexes the first 24 rows.
  ASSERT_GE(menu.size(), 24u);
  for (size_t row_index = 0; row_index < 24; ++row_index) {
    if (row_index + 1 == 18) continue;
    EXPECT_EQ(shown[row_index], menu[row_index]) << "row " << row_index + 1;
  }

  // The next key, even one that chooses nothing, takes the note away.
  m_.keyboard.Type("9");
  EXPECT_FALSE(Run());
  // The count covers both runs, so the single beep belongs to the 9 and the 1 typed earlier made
  // none.
  EXPECT_EQ(m_.speaker.beeps, 1);
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(m_.at(25, column), (Cell{' ', 14, 1, false})) << column;
  }
}

TEST_F(MainMenuTest, AJobThatPrintedNothingLeavesTheBottomRowBlank) {
  // note_ is left empty here, which is how a job says that it printed nothing.
  m_.keyboard.Type("3");
  EXPECT_FALSE(Run());
  ASSERT_EQ(jobs_, std::vector<int>{3});
  EXPECT_EQ(m_.Text(25), std::string(80, ' '));
}

TEST_F(MainMenuTest, QuitMarksItsLineAndReturnsWithoutAJob) {
  m_.keyboard.Type("4");
  EXPECT_TRUE(Run());
  EXPECT_TRUE(jobs_.empty());
  // Quit returns without another drawing, so the choice stays at 4 instead of going back to 0 as
  // it does after a job.
  EXPECT_EQ(state_.MenuChoice, 4);
  EXPECT_EQ(m_.at(15, 26), (Cell{' ', 8, 7, false}));
  // Columns 26 to 54 are the whole marked bar, 29 characters with its blanks.
  EXPECT_EQ(m_.Text(15, 26, 54), " 4.     Quit                 ");
}

}  // namespace
}  // namespace vordane
