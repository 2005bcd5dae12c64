/*
 * Checks the sample equation that the options screen shows for each quadratic root type. Most
 * tests script the random draws, let the fixture paint the row 4 rule and the sample, and then
 * compare text and colours separately. The draws must be listed in the order in which the sample
 * takes them, magnitude before sign, since a swapped pair would yield other roots. One last test
 * skips the draws and hands a ready-made sample to the drawing function.
 */
#include "worksheets/quadratic/quadratic_sample.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "services/cp437.h"
#include "services/screen_kit.h"
#include "tests/support/screen_picture.h"
#include "tests/support/test_machine.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_kind.h"

namespace vordane {
namespace {

using testing::DrawFor;

// A sign is taken from a draw out of 10, where 1 gives minus and 2 gives plus.
double SignDraw(int sign) { return DrawFor(sign < 0 ? 1 : 2, 10); }

// Rows `first` to `last` of a whole-screen picture.
std::string Rows(const std::string& picture, int first, int last) {
  // Rows count from 1 and both ends are included. Each kept row gets its newline back, so an empty
  // screen row appears as a bare "\n" in the expected text.
  std::istringstream in(picture);
  std::string line, rows;
  for (int row = 1; std::getline(in, line); ++row) {
    if (row >= first && row <= last) rows += line + "\n";
  }
  return rows;
}

class QuadraticSampleScreenTest : public ::testing::Test {
 protected:
  // The options screen after the level: row 4 and the sample, drawn from
  // the scripted draws, on the job's blue screen.
  void Show(int root_type, int level, std::vector<double> draws) {
    WhiteOnBlue(m_.console);
    // Clearing first lets a test call Show twice without leftovers of the first sample in the
    // second comparison.
    m_.console.Cls();
    m_.random.Script(std::move(draws));
    const JobOptions options{root_type, level, 0};
    kind_.DrawLevelRule(m_.console, options);
    kind_.ShowSample(m_.machine, options);
  }

  std::string Text(int first, int last) const {
    return Rows(testing::ScreenText(m_.screen), first, last);
  }
  // The colour picture has one letter for each cell, so it also catches wrong colours on blank
  // cells, which the text can't show.
  std::string Colours(int first, int last) const {
    return Rows(testing::ColourMap(m_.screen), first, last);
  }

  testing::TestMachine m_;
  QuadraticClassic kind_;
};

// The panel's colours on rows 6 to 12: grey from column 10 to 49, its
// shadow at column 50 from row 7, the blue screen around it.
const std::string kPanelColours =
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n"
    "WWWWWWWWWKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n";

// The draws 3 and 4 are the roots themselves, with no sign draw, because whole roots are positive:
// b = -(3 + 4) = -7 and c = 12.
TEST_F(QuadraticSampleScreenTest, WholeRootsShowTheEquationAndBothRoots) {
  Show(kQuadraticWholeRoots, 1, {DrawFor(3, 10), DrawFor(4, 10)});
  EXPECT_EQ(Text(4, 12),
            " ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄\n"
            "\n"
            "\n"
            "                 x² - 7x + 12 = 0\n"
            "\n"
            "\n"
            "                   x = 3  or  4\n"
            "\n"
            "\n");
  EXPECT_EQ(Colours(4, 4), "W" + std::string(76, 'Y') + "WWW\n");
  EXPECT_EQ(Colours(6, 12), kPanelColours);
  EXPECT_EQ(m_.at(7, 19).code, kSuperscriptTwo);
}

TEST_F(QuadraticSampleScreenTest, IntegerRootsWriteTheirSigns) {
  // Each root takes a magnitude and then a sign, giving 3 and -5, so b = 2 and c = -15. The minus
  // takes the place of the blank that stands before a positive second root.
  Show(kQuadraticIntegerRoots, 1, {DrawFor(3, 10), SignDraw(+1), DrawFor(5, 10), SignDraw(-1)});
  EXPECT_EQ(Text(7, 10),
            "                 x² + 2x - 15 = 0\n"
            "\n"
            "\n"
            "                   x = 3  or -5\n");
  EXPECT_EQ(Colours(4, 4), "W" + std::string(76, 'Y') + "WWW\n");
  EXPECT_EQ(Colours(6, 12), kPanelColours);
}

// The real part is drawn before the imaginary part, each with its sign: -4 and -7 give b = 8 and c
// = 16 + 49 = 65. A negative imaginary part puts the minus member first, and the second call shows
// the opposite order. The sample keeps the 1 in "1i", whereas the printed key writes a bare i.
TEST_F(QuadraticSampleScreenTest, ComplexRootsShowThePairInTheOrderOfImsSign) {
  Show(kQuadraticComplexRoots, 1, {DrawFor(4, 10), SignDraw(-1), DrawFor(7, 10), SignDraw(-1)});
  EXPECT_EQ(Text(7, 10),
            "                 x² + 8x + 65 = 0\n"
            "\n"
            "\n"
            "              x = (-4 - 7i)  or (-4 + 7i)\n");
  EXPECT_EQ(Colours(6, 12), kPanelColours);
  Show(kQuadraticComplexRoots, 1, {DrawFor(2, 10), SignDraw(+1), DrawFor(1, 10), SignDraw(+1)});
  EXPECT_EQ(Text(7, 10),
            "                 x² - 4x + 5 = 0\n"
            "\n"
            "\n"
            "              x = (2 + 1i)  or (2 - 1i)\n");
}

// Both numerators are drawn before the denominators, and only the second of each pair takes a
// sign. The sample doesn't reduce, so -12 over -4 stays as it is instead of becoming 3.
TEST_F(QuadraticSampleScreenTest, FractionalRootsAreTwoStackedUnreducedFractions) {
  // u = 7, v = −12, s = 3, t = −4: (−4x + 12)(3x − 7) = −12x² + 64x − 84.
  Show(kQuadraticFractionalRoots, 5,
       {DrawFor(7, 50), DrawFor(12, 50), SignDraw(-1), DrawFor(3, 10), DrawFor(4, 10),
        SignDraw(-1)});
  EXPECT_EQ(Text(4, 12),
            " ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n"
            "\n"
            "\n"
            "                -12x² + 64x - 84 = 0\n"
            "\n"
            "                      7              -12\n"
            "                 x = ──────       x = ──────\n"
            "                      3               -4\n"
            "\n");
  // Each number in a "####" field at column 20 or 37, the bars after
  // "x = " at columns 18 and 35.
  const std::string bar = "x = " + std::string(6, static_cast<char>(kHorizontalLine)) + "  ";
  // Numbers stand at the right of their four columns, so 7 has three blanks before it and -12 has
  // one.
  EXPECT_EQ(m_.Text(9, 20, 23), "   7");
  EXPECT_EQ(m_.Text(10, 18, 29), bar);
  EXPECT_EQ(m_.Text(11, 20, 23), "   3");
  EXPECT_EQ(m_.Text(9, 37, 40), " -12");
  EXPECT_EQ(m_.Text(10, 35, 46), bar);
  EXPECT_EQ(m_.Text(11, 37, 40), "  -4");
  // This root type has the shorter rule: 1 blank cell, 50 of rule and 29 after it make up the 80
  // columns.
  EXPECT_EQ(Colours(4, 4), "W" + std::string(50, 'Y') + std::string(29, 'W') + "\n");
  EXPECT_EQ(Colours(6, 12), kPanelColours);
}

// The middle coefficient is -(2·1 + 1·(-2)) = 0. On the sample both the leading 1 and the 0 are
// written out, and the 0 is padded to two places, while the printed sheet drops a leading 1.
TEST_F(QuadraticSampleScreenTest, FractionalCoefficientsOfOneAndZeroAreWrittenAsNumbers) {
  // u = 2, v = −2, s = 1, t = 1: (x + 2)(x − 2) = x² + 0x − 4.
  Show(kQuadraticFractionalRoots, 1,
       {DrawFor(2, 10), DrawFor(2, 10), SignDraw(-1), DrawFor(1, 2), DrawFor(1, 2), SignDraw(+1)});
  EXPECT_EQ(Text(7, 11),
            "                 1x² +  0x - 4 = 0\n"
            "\n"
            "                      2               -2\n"
            "                 x = ──────       x = ──────\n"
            "                      1                1\n");
}

// A root part too wide for its "####" field is written in full, with no
// mark before it; no sample reaches one, but the rule is the templates'.
TEST_F(QuadraticSampleScreenTest, ARootPartTooWideForItsFieldIsWrittenInFull) {
  QuadraticSample sample;
  sample.a = 1;
  sample.root1 = -1234;
  sample.root1_denominator = 10000;
  sample.root2 = 7;
  sample.root2_denominator = 3;
  // Drawn directly from the filled-in sample, since it needs numbers beyond those the draws give.
  // "-1234" and "10000" have five characters, so they run past the field at columns 20 to 23 into
  // column 24, while the 7 still fits its own field.
  ShowQuadraticSample(m_.console, kQuadraticFractionalRoots, sample);
  EXPECT_EQ(m_.Text(9, 20, 24), "-1234");
  EXPECT_EQ(m_.Text(11, 20, 24), "10000");
  EXPECT_EQ(m_.Text(9, 37, 40), "   7");
}

}  // namespace
}  // namespace vordane
