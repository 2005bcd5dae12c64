/*
 * Puts the sample problem and the rule under the level prompt on the options screen.
 * GenerateQuadraticSample draws the sample and passes it straight to ShowQuadraticSample, which
 * writes the equation and then the roots, as stacked fractions or as one line of text. Positions
 * are fixed screen rows and columns, so the texts must fit the room between them.
 */
#include "worksheets/quadratic/quadratic_sample.h"

#include <string>

#include "services/cp437.h"
#include "services/number_text.h"
#include "services/screen_kit.h"
#include "worksheets/quadratic/quadratic_text.h"

namespace vordane {
namespace {

// One unreduced, signed fraction: "x = " and the bar at `row`, `column`,
// the numerator above and the denominator below, each in four columns.
void ShowStackedFraction(Console& console, int row, int column, int numerator, int denominator) {
  // With row 10 and column 18 the numerator goes to row 9 and the denominator to row 11, both from
  // column 20.
  console.Locate(row - 1, column + 2);
  console.Print(FormatUsing("####", numerator));
  console.Locate(row, column);
  console.Print("x = ");
  DrawFractionBar(console, 6);
  console.Locate(row + 1, column + 2);
  console.Print(FormatUsing("####", denominator));
}

}  // namespace

void DrawQuadraticLevelRule(Console& console, QuadraticRootType root_type) {
  YellowOnBlue(console);
  console.Locate(4, 2);
  if (root_type == kQuadraticFractionalRoots) {
    console.Print(std::string(50, static_cast<char>(kUpperHalfBlock)));
  } else {
    console.Print(std::string(76, static_cast<char>(kLowerHalfBlock)));
  }
}

void ShowQuadraticSample(Console& console, QuadraticRootType root_type,
                         const QuadraticSample& sample) {
  DrawPanel(console);
  BlackOnGrey(console);
  console.Locate(7, 17);
  console.Print(QuadraticSampleEquationText(root_type, sample));
  if (root_type == kQuadraticFractionalRoots) {
    ShowStackedFraction(console, 10, 18, sample.root1, sample.root1_denominator);
    ShowStackedFraction(console, 10, 35, sample.root2, sample.root2_denominator);
  } else {
    // Complex roots start further left because their text is longer: "x = (-4 - 7i)  or (-4 + 7i)"
    // fills columns 15 to 41.
    console.Locate(10, root_type == kQuadraticComplexRoots ? 15 : 20);
    console.Print(QuadraticSampleRootsText(root_type, sample));
  }
}

void GenerateQuadraticSample(Machine& machine, QuadraticRootType root_type, int level) {
  ShowQuadraticSample(machine.console, root_type,
                      DrawQuadraticSample(machine.random, root_type, level));
}

}  // namespace vordane
