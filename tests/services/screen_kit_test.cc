/*
 * Checks the drawing helpers shared by the screens by running them on a TextScreen in memory and
 * reading back its cells, colours and border. A helper draws through a Console, and the tests look
 * both at the cells it changed and at the colours or cursor it leaves for the next caller. Rows
 * and columns count from 1, and an expected Cell lists character, foreground, background and
 * blink. The option bar is tested with the texts and menu keys of the registered kinds.
 */
#include "services/screen_kit.h"

#include <gtest/gtest.h>

#include "services/text_screen.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"

namespace vordane {
namespace {

TEST(ColourSchemesTest, SetForegroundBackgroundAndBorder) {
  struct Case {
    const char* name;
    void (*scheme)(Console&);
    int foreground, background, border;
  };
  const Case cases[] = {
      {"WhiteOnBlue", WhiteOnBlue, 15, 1, 1}, {"YellowOnBlue", YellowOnBlue, 14, 1, 1},
      {"YellowOnRed", YellowOnRed, 14, 4, 1}, {"BlueOnGrey", BlueOnGrey, 1, 7, 1},
      {"BlackOnGrey", BlackOnGrey, 0, 7, 1},  {"DarkGreyOnGrey", DarkGreyOnGrey, 8, 7, 9},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    Console console(screen);
    // Border 9 is a marker: a scheme that sets the border turns it to 1, while DarkGreyOnGrey must
    // leave it at 9.
    console.Color(0, 0, 9);
    c.scheme(console);
    EXPECT_EQ(console.foreground(), c.foreground) << c.name;
    EXPECT_EQ(console.background(), c.background) << c.name;
    EXPECT_EQ(screen.border(), c.border) << c.name;
  }
}

// The expected columns equal 40 less half the length, rounded down. A text of 13 starts at 40 - 6
// = 34 and ends at 46, with 33 blanks before it and 34 after.
TEST(CentredColumnTest, PutsTheExtraCharacterRightOfTheMiddle) {
  EXPECT_EQ(CentredColumn(0), 40);
  EXPECT_EQ(CentredColumn(13), 34);
  EXPECT_EQ(CentredColumn(54), 13);
  EXPECT_EQ(CentredColumn(79), 1);
  EXPECT_EQ(CentredColumn(80), 0);
}

// console_ is built on screen_, so screen_ has to be declared first: members are initialised in
// the order of declaration.
class ScreenKitTest : public ::testing::Test {
 protected:
  TextScreen screen_;
  Console console_{screen_};
};

TEST_F(ScreenKitTest, DrawPanelIsGreyWithAShadowBelowRowSix) {
  WhiteOnBlue(console_);
  console_.Cls();
  DrawPanel(console_);
  // The second call shows that drawing over an existing panel, with the colours the first call
  // left, gives the same picture.
  DrawPanel(console_);
  for (int row = 6; row <= 12; ++row) {
    for (int column = 10; column <= 49; ++column) {
      ASSERT_EQ(screen_.at(row, column), (Cell{' ', 0, 7, false})) << row << "," << column;
    }
    const Cell shadow = screen_.at(row, 50);
    // The shadow is the black column right of the panel and starts one row down, so row 6 still
    // shows the blue behind it.
    EXPECT_EQ(shadow.background, row == 6 ? 1 : 0) << "row " << row;
  }
  EXPECT_EQ(screen_.at(13, 10).background, 1);
  EXPECT_EQ(screen_.at(6, 9).background, 1);
  // The panel leaves black on grey set, ready for text written on it.
  EXPECT_EQ(console_.foreground(), 0);
  EXPECT_EQ(console_.background(), 7);
}

TEST_F(ScreenKitTest, DrawOptionBarShowsTheKindsChoices) {
  // Each kind's own texts, as the job draws them.
  struct Case {
    int menu_choice;
    const char* choices;
    int menu_key;
    const char* key;
  };
  const Case cases[] = {
      {1, "  1  Whole    2  Integral    3  Fraction    4  Decimal ", 5, "  5  "},
      {2, "  1  Whole    2  Integral    3  Fraction    4  Complex ", 5, "  5  "},
      {3, "  1   Integral       2   Fractional       3   Decimal ", 4, "  4  "},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    Console console(screen);
    const KindSettings& kind = KindForMenuChoice(c.menu_choice)->settings();
    EXPECT_EQ(kind.option_bar, c.choices);
    EXPECT_EQ(kind.menu_key, c.menu_key);
    DrawOptionBar(console, kind.option_bar, kind.menu_key, "Roots are:");
    const std::string row = screen.Text(1);
    // Text is indexed from 0 but columns count from 1, so the heading fills columns 1 to 11, the
    // choices start at column 12, and index 67 is column 68, where the red part begins.
    EXPECT_EQ(row.substr(0, 11), " Roots are:") << c.menu_choice;
    EXPECT_EQ(row.substr(11, std::string(c.choices).size()), c.choices) << c.menu_choice;
    EXPECT_EQ(row.substr(67, 5), c.key);
    EXPECT_EQ(row.substr(72, 8), "  Menu  ");
    EXPECT_EQ(screen.at(1, 2).foreground, 0);
    EXPECT_EQ(screen.at(1, 12).foreground, 1);
    EXPECT_EQ(screen.at(1, 67).background, 7);
    EXPECT_EQ(screen.at(1, 68).background, 4);
    EXPECT_EQ(screen.at(1, 80).background, 4);
    EXPECT_EQ(console.background(), 4);
  }
  // The systems choices are one character shorter: columns 66-67 stay grey.
  TextScreen screen;
  Console console(screen);
  // These choices have 54 characters and end at column 65, where the other two kinds' 55 reach
  // column 66.
  DrawOptionBar(console, cases[2].choices, 4, "Roots are:");
  EXPECT_EQ(screen.at(1, 66), (Cell{' ', 1, 7, false}));
  EXPECT_EQ(screen.at(1, 67), (Cell{' ', 1, 7, false}));
}

TEST_F(ScreenKitTest, ShowWorkingDrawsARedBoxWithBlinkingText) {
  ShowWorking(console_);
  for (int row = 18; row <= 23; ++row) {
    EXPECT_EQ(screen_.at(row, 20).background, 4);
    EXPECT_EQ(screen_.at(row, 58).background, 4);
    EXPECT_EQ(screen_.at(row, 59).background, 0);
  }
  EXPECT_EQ(screen_.Text(20, 34, 45), " WORKING... ");
  EXPECT_EQ(screen_.at(20, 35), (Cell{'W', 14, 4, true}));
  // 30 is 14 + 16: the added 16 makes the text blink, which the cell stores as colour 14 with its
  // blink flag set.
  EXPECT_EQ(console_.foreground(), 30);
}

TEST_F(ScreenKitTest, DrawFractionBarAdvancesByTheBarAndTwoBlanks) {
  console_.Locate(10, 28);
  DrawFractionBar(console_, 6);
  // From column 28, six bar characters and two blanks take columns 28 to 35, so the cursor stands
  // at 28 + 6 + 2 = 36.
  EXPECT_EQ(console_.column(), 36);
  EXPECT_EQ(screen_.Text(10, 28, 35), "\xC4\xC4\xC4\xC4\xC4\xC4  ");
}

}  // namespace
}  // namespace vordane
