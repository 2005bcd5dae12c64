/*
 * Checks what the title screen draws and what it takes to leave it. ShowTitleScreen centres
 * SiteLine on row 9, then reads lines after the prompt on row 23 until one is empty. Keys are
 * scripted before the call; a script that runs out inside it throws ScriptEnded, which leaves the
 * screen and cursor to be inspected. The cursor's row then tells how far the reading went.
 */
#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "services/failure.h"
#include "tests/support/screen_picture.h"
#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::ColourMap;
using testing::Picture;
using testing::ScreenText;
using testing::ScriptEnded;
using testing::TestMachine;

class TitleScreenTest : public ::testing::Test {
 protected:
  // Shows the title screen for `site_line`, leaving after the first RETURN.
  void Show(std::string site_line) {
    state_.SiteLine = std::move(site_line);
    // Queued before the call, since the screen waits for a line and would otherwise end in
    // ScriptEnded.
    t_.keyboard.Type("\r");
    ShowTitleScreen(t_.machine, state_);
  }

  TestMachine t_;
  ProgramState state_;
};

TEST_F(TitleScreenTest, DrawsTheTitleSiteLineCreditLineAndMakersBox) {
  Show("HCMS0417Hillcrest Middle School");
  // The site line has 31 characters and is centred from column 40 - 31 / 2 = 25.
  EXPECT_EQ(ScreenText(t_.screen), Picture(R"(




            ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀

                                  VORDANE 1.0

                        HCMS0417Hillcrest Middle School

            ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
                  Written by E. M. Ashworth (C) 1989 Talvorin




                                   TALVORIN
                                P.O. Box 4172
                             Santa Rosa, CA 95402



                           Press RETURN to continue


)"));
  // The S strip follows the G box one row down and one column right, so row 16 has no S at its
  // right end and row 21 starts one column further in.
  EXPECT_EQ(ColourMap(t_.screen), Picture(R"(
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
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGYYYYYYYYYYYYYYY
YYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYY
YYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYY
YYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYY
YYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYY
YYYYYYYYYYYYYYSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
)"));
  EXPECT_EQ(t_.screen.border(), 1);
  EXPECT_FALSE(t_.screen.cursor_visible());
  // The console must be left in yellow on blue, whatever the box used; a later test expects typed
  // text in the same pair.
  EXPECT_EQ(t_.console.foreground(), 14);
  EXPECT_EQ(t_.console.background(), 1);
}

TEST_F(TitleScreenTest, SiteLinesOfAnyLengthFitOnRowNine) {
  struct Case {
    const char* name;
    std::string site_line;
    int column;  // where row 9 shows it
    std::string shown;
  };
  // The start is column 40 - n / 2, but not below 1: 3 characters give 39, 79 give 1, and 80 would
  // give 0. The 103 characters lose their last 23, END among them.
  const std::string long_line = "HCMS0417" + std::string(92, 'x') + "END";
  const Case cases[] = {
      {"empty", "", 1, ""},
      {"odd length", "ABC", 39, "ABC"},
      {"79 characters", std::string(79, 'y'), 1, std::string(79, 'y')},
      {"80 characters", std::string(79, 'y') + "Z", 1, std::string(79, 'y') + "Z"},
      {"103 characters", long_line, 1, long_line.substr(0, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case keeps the screen and keys of the one before out of it.
    TestMachine t;
    ProgramState state;
    state.SiteLine = c.site_line;
    t.keyboard.Type("\r");
    ShowTitleScreen(t.machine, state);
    std::string row9(80, ' ');
    row9.replace(static_cast<size_t>(c.column - 1), c.shown.size(), c.shown);
    EXPECT_EQ(t.Text(9), row9);
    EXPECT_EQ(t.Text(10), std::string(80, ' ')) << "nothing wraps onto row 10";
    EXPECT_EQ(t.at(9, 80).background, 1);
  }
}

TEST(TitleScreenWaitTest, OnlyAnEmptyLineContinues) {
  struct Case {
    const char* name;
    const char* keys;  // typed before the sentinel key X
    bool continues;
    int end_row;  // where the cursor is after the last line read
  };
  // Unquoted blanks leave the line empty, while quoted ones count as text. RETURN takes the cursor
  // from the prompt's row 23 to row 24, and after hello the second RETURN takes it to 25. After
  // a,b the message fills row 24, so the next read is already on row 25 and the cursor is still
  // there when it ends.
  const Case cases[] = {
      {"RETURN", "\r", true, 24},
      {"blanks and RETURN", "   \r", true, 24},
      {"escape empties the line", "abc\x1B\r", true, 24},
      {"text, then RETURN", "hello\r\r", true, 25},
      {"a comma, then RETURN", "a,b\r\r", true, 25},
      {"text alone does not continue", "hello\r", false, 24},
      {"quoted blanks are text", "\"  \"\r", false, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine t;
    ProgramState state;
    t.keyboard.Type(c.keys);
    if (c.continues) {
      // One key left pending proves that nothing past the last RETURN was taken. In the other
      // cases X would be read as more text, so there the end of the script is the proof.
      t.keyboard.Type("X");
      ShowTitleScreen(t.machine, state);
      EXPECT_EQ(t.keyboard.pending(), 1u) << "the key after the last RETURN stays unread";
      EXPECT_FALSE(t.screen.cursor_visible()) << "hidden again after the line is read";
    } else {
      EXPECT_THROW(ShowTitleScreen(t.machine, state), ScriptEnded);
    }
    EXPECT_EQ(t.console.row(), c.end_row);
    EXPECT_EQ(t.console.column(), 1);
  }
}

// Each read starts where the one before ended its line: the start of the
// next row.
TEST(TitleScreenWaitTest, TextIsReadAgainOnTheNextRow) {
  TestMachine t;
  ProgramState state;
  // The prompt ends in column 51, so hello starts in 52. The prompt is not printed again, which
  // puts world at column 1 of row 24, and a third read is waiting on row 25 when the keys run out.
  t.keyboard.Type("hello\rworld\r");
  EXPECT_THROW(ShowTitleScreen(t.machine, state), ScriptEnded);
  EXPECT_EQ(t.Text(23, 28, 56), "Press RETURN to continuehello");
  EXPECT_EQ(t.Text(24, 1, 6), "world ");
  EXPECT_EQ(t.at(24, 1).foreground, 14);
  EXPECT_EQ(t.at(24, 1).background, 1);
  EXPECT_EQ(t.console.row(), 25);
  EXPECT_EQ(t.console.column(), 1);
}

TEST(TitleScreenWaitTest, ACommaIsAnsweredByRedoFromStart) {
  TestMachine t;
  ProgramState state;
  // A comma gets the line refused with a message on row 24, where plain text such as hello is
  // passed over silently. The new read starts at column 1 of row 25, again without a prompt.
  t.keyboard.Type("a,b\r");
  EXPECT_THROW(ShowTitleScreen(t.machine, state), ScriptEnded);
  EXPECT_EQ(t.Text(23, 52, 55), "a,b ");
  EXPECT_EQ(t.Text(24, 1, 16), "Redo from start ");
  EXPECT_EQ(t.console.row(), 25);
  EXPECT_EQ(t.console.column(), 1);
}

}  // namespace
}  // namespace vordane
