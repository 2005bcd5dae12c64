/*
 * Draws one sample problem and lays it out at fixed positions in the panel. Whole and integer
 * roots print the equation as one string; the other root types put each number in a field of fixed
 * width, then show a reduced fraction or a decimal.
 */
#include "worksheets/linear/linear_sample.h"

#include <cstdlib>
#include <string>

#include "services/number_text.h"
#include "services/screen_kit.h"
#include "worksheets/linear/linear_text.h"

namespace vordane {
namespace {

std::string Digits(int value) {
  std::string digits;
  AppendDigits(digits, value);
  return digits;
}

}  // namespace

void ShowLinearSample(Console& console, LinearRootType root_type, const LinearSample& s) {
  DrawPanel(console);
  BlackOnGrey(console);
  if (root_type == kLinearWholeRoots || root_type == kLinearIntegerRoots) {
    const std::string equation = LinearEquationText(
        static_cast<float>(s.a), static_cast<float>(s.b), static_cast<float>(s.c), " ");
    console.Locate(8, 23);
    console.Print(equation);
    // The draw accepts only a difference that a divides, so nothing is cut off: a = 3, b = 4, c =
    // 19 gives 5.
    const int x = (s.c - s.b) / s.a;
    console.Locate(10, 28);
    console.Print("x = " + std::string(x < 0 ? "-" : "") + Digits(x));
    return;
  }

  console.Locate(7, 18);
  // The sign of a is not shown, and both answers below divide by its magnitude as well, so they
  // solve the equation on the screen: a = -4, b = 3, c = 9 appears as 4x + 3 = 9 with the root 3/2
  // or 1.5.
  console.Print(FormatUsing("###", std::abs(s.a)) + "x" + (s.b < 0 ? " - " : " + "));
  // The text before fills columns 18 to 24; this field begins on its trailing blank.
  console.Locate(7, 24);
  console.Print(FormatUsing("###", std::abs(s.b)) + " = ");
  console.Locate(7, 30);
  console.Print(FormatUsing("###", s.c));

  if (root_type == kLinearFractionalRoots) {
    int16_t numerator = static_cast<int16_t>(s.c - s.b);
    int16_t denominator = static_cast<int16_t>(std::abs(s.a));
    // Kept apart because the numerator is printed without its sign, which goes beside the bar.
    const bool negative = s.c - s.b < 0;
    ReduceFraction(numerator, denominator);
    console.Locate(9, 29);
    console.Print(FormatUsing("####", std::abs(numerator)));
    console.Locate(10, 23);
    console.Print(negative ? "x = - " : "x = ");
    console.Locate(10, 28);
    DrawFractionBar(console, 6);
    console.Locate(11, 30);
    console.Print(FormatUsing("###", std::abs(denominator)));
  } else {
    const float x = static_cast<float>(s.c - s.b) / static_cast<float>(std::abs(s.a));
    console.Locate(9, 26);
    console.Print("x = " + FormatUsing("##.####", x));
  }
}

void GenerateLinearSample(Machine& machine, LinearRootType root_type, int level) {
  ShowLinearSample(machine.console, root_type, DrawLinearSample(machine.random, root_type, level));
}

}  // namespace vordane
