/*
 * Drives a Console over a TextScreen and checks the cells it writes along with the cursor position
 * it keeps. Each test builds its own pair, so no state passes between them. Rows run from 1 to 25
 * and columns from 1 to 80, and printing, line ends and zone steps all move the same cursor.
 */
#include "services/console.h"

#include <gtest/gtest.h>

#include "services/failure.h"
#include "services/text_screen.h"

namespace vordane {
namespace {

TEST(ConsoleTest, WritesTextInTheCurrentColoursAndAdvancesTheCursor) {
  TextScreen screen;
  Console console(screen);
  // Foreground 30 is 14 plus 16: the 16 comes back as the true flag in the cell, and the colour
  // stored is 14.
  console.Color(14 + 16, 4, 1);
  console.Locate(3, 10);
  console.Print("AB");
  EXPECT_EQ(screen.at(3, 10), (Cell{'A', 14, 4, true}));
  EXPECT_EQ(screen.at(3, 11), (Cell{'B', 14, 4, true}));
  EXPECT_EQ(screen.border(), 1);
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 12);
}

TEST(ConsoleTest, ClearFillsTheBackgroundAndHomesTheCursor) {
  TextScreen screen;
  Console console(screen);
  console.Color(14, 1);
  console.Locate(7, 7);
  console.Cls();
  EXPECT_EQ(screen.at(25, 80), (Cell{' ', 14, 1, false}));
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 1);
}

TEST(ConsoleTest, AnEightyColumnLineFollowedByALineEndAdvancesOneRow) {
  TextScreen screen;
  Console console(screen);
  console.Locate(1, 1);
  // The eightieth x must not take the cursor to row 2 by itself, or the line end would then go on
  // to row 3.
  console.PrintLine(std::string(80, 'x'));
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.column(), 1);
  console.Print("y");
  EXPECT_EQ(screen.at(2, 1).code, 'y');
}

TEST(ConsoleTest, TextPastColumnEightyWrapsToTheNextRow) {
  TextScreen screen;
  Console console(screen);
  console.Locate(4, 79);
  console.Print("abc");
  EXPECT_EQ(screen.Text(4, 79, 80), "ab");
  EXPECT_EQ(screen.at(5, 1).code, 'c');
}

TEST(ConsoleTest, ALineEndOnTheBottomRowScrolls) {
  TextScreen screen;
  Console console(screen);
  console.Locate(2, 1);
  console.Print("second");
  console.Locate(25, 1);
  console.Print("last");
  console.EndLine();
  // The scroll moves row 2 to row 1 and row 25 to row 24, while the cursor stays on row 25.
  EXPECT_EQ(screen.Text(1, 1, 6), "second");
  EXPECT_EQ(screen.Text(24, 1, 4), "last");
  EXPECT_EQ(console.row(), 25);
}

TEST(ConsoleTest, NextZoneMovesToTheNextFourteenColumnZone) {
  struct Case {
    int from;
    int expected_row;
    int expected_column;
  };
  // Zones start at columns 1, 15, 29, 43, 57 and 71. From 14 the next start is 15, but from 15 it
  // is 29. From 71 it would be 85, past the edge, so the cursor goes to column 1 of the next row.
  for (const Case& c : {Case{1, 1, 15}, Case{14, 1, 15}, Case{15, 1, 29}, Case{56, 1, 57},
                        Case{70, 1, 71}, Case{71, 2, 1}}) {
    TextScreen screen;
    Console console(screen);
    console.Locate(1, c.from);
    console.NextZone();
    EXPECT_EQ(console.row(), c.expected_row) << "from column " << c.from;
    EXPECT_EQ(console.column(), c.expected_column) << "from column " << c.from;
  }
}

TEST(ConsoleTest, PositionsAndColoursOutOfRangeAreIllegalFunctionCalls) {
  TextScreen screen;
  Console console(screen);
  struct Case {
    int row, column;
  };
  for (const Case& c : {Case{0, 1}, Case{26, 1}, Case{1, 0}, Case{1, 81}, Case{-3, 40}}) {
    try {
      console.Locate(c.row, c.column);
      ADD_FAILURE() << "LOCATE " << c.row << ", " << c.column << " was accepted";
    } catch (const PlatformFailure& failure) {
      EXPECT_EQ(failure.message(), kIllegalFunctionCall);
    }
  }
  // Each call breaks one limit: foreground 32, background 8 or border 16.
  EXPECT_THROW(console.Color(32, 1), PlatformFailure);
  EXPECT_THROW(console.Color(1, 8), PlatformFailure);
  EXPECT_THROW(console.Color(1, 1, 16), PlatformFailure);
}

}  // namespace
}  // namespace vordane
