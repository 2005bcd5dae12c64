/*
 * Checks the sample problem drawn on the screen for each root type, and the question about decimal
 * places that decimal roots add. The samples are drawn on a test machine's console and read back
 * from its screen, once as text and once as colours, so wording and panel are compared apart. The
 * prompt tests feed scripted keys to the kind and look at the option it stores, the beeps and the
 * cells of row 3. Each test starts on a fresh machine, but a second sample within one test is
 * drawn over the first.
 */
#include "worksheets/systems/systems_sample.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_picture.h"
#include "tests/support/test_machine.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

using testing::ColourMap;
using testing::ScreenText;
using testing::TestMachine;

// The digit 1 is dropped but its place is kept: " +  y" is as wide as " + 3y". The y term also
// brings the operator, so a negative coefficient gives " - 5y" and the two terms can be joined
// directly.
TEST(SampleTermTest, ABlankStandsInPlaceOfACoefficientOfOne) {
  struct Case {
    float coefficient;
    const char* x_term;
    const char* y_term;
  };
  const Case cases[] = {
      {1, "  x", " +  y"},        {-1, " -x", " -  y"},    {3, "3x", " + 3y"},
      {-5, "-5x", " - 5y"},       {-12, "-12x", " - 12y"}, {30, "30x", " + 30y"},
      {-225, "-225x", " - 225y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SampleXTerm(c.coefficient), c.x_term) << c.coefficient;
    EXPECT_EQ(SampleYTerm(c.coefficient), c.y_term) << c.coefficient;
  }
}

// The screen from row 6 to row 13, each row cut after its last non-blank.
std::string PanelText(const TextScreen& screen) {
  std::string text = ScreenText(screen);
  size_t start = 0;
  // Rows count from 1, so passing five line ends puts start on the first character of row 6. The
  // second loop passes eight more, and the text returned includes the line end of row 13.
  for (int row = 1; row < 6; ++row) start = text.find('\n', start) + 1;
  size_t end = start;
  for (int row = 6; row <= 13; ++row) end = text.find('\n', end) + 1;
  return text.substr(start, end - start);
}

// The colour letters of rows 6 to 13, columns 9 to 51.
std::string PanelColours(const TextScreen& screen) {
  const std::string map = ColourMap(screen);
  std::string out;
  for (int row = 6; row <= 13; ++row) {
    // A row of the map is 80 letters and a line end, hence 81. Row 6, column 9 is at 5 * 81 + 8 =
    // 413, and columns 9 to 51 are 43 letters.
    out += map.substr(static_cast<size_t>((row - 1) * 81 + 8), 43) + "\n";
  }
  return out;
}

// K fills rows 6 to 12, columns 10 to 49. B stands in column 50 only, and starts one row lower, at
// row 7. Moving or resizing the panel changes this picture for every sample compared with it.
constexpr const char* kPanelColours =
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK??\n"
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKB?\n"
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKB?\n"
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKB?\n"
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKB?\n"
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKB?\n"
    "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKB?\n"
    "???????????????????????????????????????????\n";

class SystemsSampleScreenTest : public ::testing::Test {
 protected:
  TestMachine m_;
};

// A number keeps a place for its sign, so 4 is written "=  4" and -1 is written "= -1".
TEST_F(SystemsSampleScreenTest, IntegerSampleWritesBothEquationsAndTheSolution) {
  // 3x − 2y = 4, −x + y = −1 with x = 2, y = 1.
  ShowSystemsSample(m_.console, kSystemsIntegerRoots, {3, -2, 4, -1, 1, -1, 2, 1, 0, 0});
  EXPECT_EQ(PanelText(m_.screen),
            "\n"
            "                 3x - 2y    =  4\n"
            "\n"
            "                  -x +  y    = -1\n"
            "\n"
            "                   x =  2    y =  1\n"
            "\n"
            "\n");
  EXPECT_EQ(PanelColours(m_.screen), kPanelColours);
  // The printed numbers end with their blank.
  EXPECT_EQ(m_.Text(7, 29, 33), "=  4 ");
  // The colours the sample leaves behind are part of what is checked, since later writing on the
  // console starts from them.
  EXPECT_EQ(m_.console.foreground(), 14);
  EXPECT_EQ(m_.console.background(), 1);
}

TEST_F(SystemsSampleScreenTest, DecimalSampleWritesItsNumbersWithoutALeadingZero) {
  ShowSystemsSample(m_.console, kSystemsDecimalRoots,
                    {3, -2, -2.42f, -1, 1, 1.04f, -0.34f, 0.7f, 0, 0});
  EXPECT_EQ(PanelText(m_.screen),
            "\n"
            "                 3x - 2y    = -2.42\n"
            "\n"
            "                  -x +  y    =  1.04\n"
            "\n"
            "                   x = -.34    y =  .7\n"
            "\n"
            "\n");
  // The answers shown are the ones passed in, not worked out from the equations. This entry tries
  // a zero, a coefficient of -1 in y and two-digit coefficients, all on the rows of the sample
  // before it.
  ShowSystemsSample(m_.console, kSystemsDecimalRoots, {-12, -1, 0, 30, 30, 12, 0, 0.4f, 0, 0});
  EXPECT_EQ(m_.Text(7, 18, 35), "-12x -  y    =  0 ");
  EXPECT_EQ(m_.Text(9, 18, 35), "30x + 30y    =  12");
  EXPECT_EQ(m_.Text(11, 20, 36), "x =  0    y =  .4");
}

// The last four numbers are p, r, q and t in that order: x = -3/-5 loses both signs and becomes
// 3/5, and y = 3/-3 becomes the whole number -1.
TEST_F(SystemsSampleScreenTest, FractionalSampleTabsToTheEqualsSignAndReducesItsAnswer) {
  // p/q = −3/−5, r/t = 3/−3: −5x − 3y = 0, 10x − 3y = 9.
  ShowSystemsSample(m_.console, kSystemsFractionalRoots, {-5, -3, 0, 10, -3, 9, -3, 3, -5, -3});
  EXPECT_EQ(PanelText(m_.screen),
            "\n"
            "                 -5x - 3y       =  0\n"
            "\n"
            "                 10x - 3y       =  9\n"
            "\n"
            "                   x = 3/5   y = -1\n"
            "\n"
            "\n");
  EXPECT_EQ(PanelColours(m_.screen), kPanelColours);
  EXPECT_EQ(m_.Text(7, 32, 34), " = ");
  EXPECT_EQ(m_.console.foreground(), 14);
  EXPECT_EQ(m_.console.background(), 1);

  // The widest left side here, twelve characters, still leaves the equals sign in column 33, where
  // the shorter -5x - 3y had it. In the answer row the sign of 14/-15 moves to the front; the
  // columns read end at the -2, so nothing after it is compared.
  ShowSystemsSample(m_.console, kSystemsFractionalRoots,
                    {-225, 225, -150, 15, 15, 30, 14, -2, -15, 15});
  EXPECT_EQ(m_.Text(7, 18, 38), "-225x + 225y   = -150");
  EXPECT_EQ(m_.Text(11, 20, 38), "x = -14/15   y = -2");
}

class DecimalPlacesTest : public ::testing::Test {
 protected:
  TestMachine m_;
  SystemsClassic kind_;
};

// The keys 0, x and 3 are each refused with a beep, which makes three, and 2 is then accepted and
// stored. The answer field is three cells wide, 72 to 74, and the console goes back to 15 on 1
// afterwards.
TEST_F(DecimalPlacesTest, DecimalRootsAskForOneOrTwoPlaces) {
  m_.keyboard.Type("0x32");
  JobOptions options;
  options.root_type = kSystemsDecimalRoots;
  kind_.AskExtraOption(m_.machine, options);
  EXPECT_EQ(options.places, 2);
  EXPECT_EQ(m_.speaker.beeps, 3);
  EXPECT_EQ(m_.Text(3, 46, 69), "Decimal places: (1 - 2) ");
  EXPECT_EQ(m_.at(3, 46).foreground, 15);
  EXPECT_EQ(m_.at(3, 46).background, 1);
  EXPECT_EQ(m_.Text(3, 72, 74), " 2 ");
  for (int column = 72; column <= 74; ++column) {
    EXPECT_EQ(m_.at(3, column).foreground, 14) << column;
    EXPECT_EQ(m_.at(3, column).background, 4) << column;
  }
  EXPECT_EQ(m_.Text(3, 75, 80), std::string(6, ' '));
  EXPECT_EQ(m_.console.foreground(), 15);
  EXPECT_EQ(m_.console.background(), 1);
}

// A refused key makes the prompt ask again, so with no key left the script's end is thrown out of
// the second reading. The screen is therefore seen as that second prompt left it: field coloured,
// echo gone.
TEST_F(DecimalPlacesTest, AKeyOutOfRangeIsEchoedThenClearedByTheNextPrompt) {
  m_.keyboard.Type("9");
  JobOptions options;
  options.root_type = kSystemsDecimalRoots;
  EXPECT_THROW(kind_.AskExtraOption(m_.machine, options), testing::ScriptEnded);
  EXPECT_EQ(m_.speaker.beeps, 1);
  EXPECT_EQ(m_.Text(3, 72, 74), "   ");
  EXPECT_EQ(m_.at(3, 73).background, 4);
}

// The typed 1 would be a valid answer, so finding it still pending shows that no key was read, and
// the blank row 3 that no prompt was written.
TEST_F(DecimalPlacesTest, OtherRootTypesAskNothing) {
  m_.keyboard.Type("1");
  for (int root_type : {kSystemsIntegerRoots, kSystemsFractionalRoots}) {
    JobOptions options;
    options.root_type = root_type;
    kind_.AskExtraOption(m_.machine, options);
    EXPECT_EQ(options.places, 0) << root_type;
  }
  EXPECT_EQ(m_.keyboard.pending(), 1u);
  EXPECT_EQ(m_.Text(3), std::string(80, ' '));
}

}  // namespace
}  // namespace vordane
