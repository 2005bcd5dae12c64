/*
 * These tests run the closing screen on a test machine and check its picture, the colours it
 * leaves selected and how long it stays up. The screen is compared twice, once as characters and
 * once as a map of colour letters. Time is read from the machine's own clock before and after
 * ShowClosingScreen, and key presses are scheduled before the call because it returns after its
 * wait has ended.
 */
#include "shell/closing_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/screen_picture.h"
#include "tests/support/test_machine.h"

namespace vordane {
namespace {

using testing::ColourMap;
using testing::Picture;
using testing::ScreenText;
using testing::TestMachine;

TEST(ClosingScreenTest, DrawsTheOrderingInformation) {
  TestMachine t;
  ShowClosingScreen(t.machine);
  // The characters are compared without their colours, so a failure here means wrong text or a
  // wrong position. Row 1 is the first line inside the quotes, and the empty rows count: they hold
  // the text at its height on the screen.
  EXPECT_EQ(ScreenText(t.screen), Picture(R"(




       Additional copies of our QUORBELS may be ordered from:
      ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄



                                   TALVORIN
                                 P.O. Box 4172
                             Santa Rosa, CA 95402



      ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄

   Payment by check or money order for:  $49.95
                       to the order of:  Talvorin
              California residents add   7.75% Sales Tax

                  Send $5.00 for a DEMO disk of our Plinthor



)"));
  // One letter stands for the colours of one cell, so blank cells are checked as well as printed
  // ones. The G block lies behind the three address lines; the S cells run down its right side,
  // starting one row lower, and along its bottom edge as a shadow. A box moved by one column shows
  // here even if its text stayed in place.
  EXPECT_EQ(ColourMap(t.screen), Picture(R"(
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGSYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWDDDDDDDDYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWDDDDDDDDDDYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWWWWWWWWWWDDDDDDDDDDDDDDDDDYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY
)"));
  // The border lies outside the rows and columns of both pictures, so it needs a check of its own.
  EXPECT_EQ(t.screen.border(), 1);
  // Several other colours are used on the way, so this holds just if the screen goes back to white
  // on blue before it returns.
  EXPECT_EQ(t.console.foreground(), 15) << "WhiteOnBlue stays selected";
  EXPECT_EQ(t.console.background(), 1);
}

// The screen stays 10 seconds; a key press ends the wait at once and is left
// for whatever reads the keyboard next.
TEST(ClosingScreenTest, StaysTenSecondsOrUntilAKey) {
  // key_at counts seconds from the moment the key is scheduled, and nullopt means that no key
  // comes. 0.0 is a key that waits before the screen is drawn, so the screen is shown for no time
  // at all.
  struct Case {
    const char* name;
    std::optional<double> key_at;
    double shown_for;
  };
  const Case cases[] = {
      {"no key", std::nullopt, 10.0},      {"a key already waiting", 0.0, 0.0},
      {"a key after 4 seconds", 4.0, 4.0}, {"a key just before the end", 9.5, 9.5},
      {"a key after the end", 12.0, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new machine for each case keeps the clock, the waiting keys and the wait counts of one
    // case out of the next.
    TestMachine t;
    const double start = t.clock.elapsed();
    // This has to come before the call below, which does not return until the wait is over.
    if (c.key_at) t.keyboard.TypeAfter(*c.key_at, "q");
    ShowClosingScreen(t.machine);
    // The difference is compared almost exactly, which works because the test clock moves by the
    // time waited and not by the time the test takes to run.
    EXPECT_DOUBLE_EQ(t.clock.elapsed() - start, c.shown_for);
    // The key is still pending in both situations: when it ended the wait without being read, and
    // when it was due at 12 seconds, after the wait had run out at 10.
    EXPECT_EQ(t.keyboard.pending(), c.key_at ? 1u : 0u);
    // The wait leaves the key at the keyboard device (the terminal), where
    // the shell finds it once the program has ended.
    EXPECT_EQ(t.keyboard.unread_waits(), 1);
    // The total equals the count of waits that leave the key unread, so there was one wait and no
    // other kind beside it.
    EXPECT_EQ(t.keyboard.waits(), 1);
  }
}

TEST(ClosingScreenTest, TheWaitFollowsTheTimeScale) {
  TestMachine t;
  // The scale multiplies the wait, so 10 seconds become 5. It must be set before the screen is
  // shown.
  t.machine.time_scale = 0.5;
  const double start = t.clock.elapsed();
  ShowClosingScreen(t.machine);
  EXPECT_DOUBLE_EQ(t.clock.elapsed() - start, 5.0);
}

}  // namespace
}  // namespace vordane
