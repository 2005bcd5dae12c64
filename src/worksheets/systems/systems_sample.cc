#include "worksheets/systems/systems_sample.h"

#include <cmath>
#include <cstdint>

#include "services/number_text.h"
#include "services/screen_kit.h"
#include "worksheets/classic_kind.h"
#include "worksheets/systems/systems_text.h"

namespace vordane {
namespace {

// Moves the cursor on to `column` of its row by writing blanks; a column
// already passed starts a new row first.
void TabTo(Console& console, int column) {
  if (console.column() > column) console.EndLine();
  if (console.column() < column) {
    console.Print(std::string(static_cast<size_t>(column - console.column()), ' '));
  }
}

std::string SampleEquation(float a, float b) { return SampleXTerm(a) + SampleYTerm(b); }

void ShowWholeOrDecimal(Console& console, const SystemsProblem& s) {
  console.Locate(7, 18);
  console.PrintLine(SampleEquation(s.A1, s.B1) + "   " + " = " + NumberItem(s.C1));
  console.Locate(9, 18);
  console.PrintLine(SampleEquation(s.A2, s.B2) + "   " + " = " + NumberItem(s.C2));
  console.Locate(11, 20);
  console.PrintLine("x = " + NumberItem(s.X) + "   y = " + NumberItem(s.Y));
  YellowOnBlue(console);
}

void ShowFractional(Console& console, const SystemsProblem& s) {
  console.Locate(7, 18);
  console.Print(SampleEquation(s.A1, s.B1));
  TabTo(console, 32);
  console.PrintLine(" = " + NumberItem(s.C1));
  console.Locate(9, 18);
  console.Print(SampleEquation(s.A2, s.B2));
  TabTo(console, 32);
  console.PrintLine(" = " + NumberItem(s.C2));
  // The answer parts are the same texts as on the answer key: the sign from
  // the two signs, then the reduced magnitudes.
  console.Locate(11, 20);
  console.PrintLine("x = " + FractionAnswerText(s.X, s.XDen) +
                    "   y = " + FractionAnswerText(s.Y, s.YDen));
  // The panel's last row, painted again with its shadow cell.
  DrawPanelRow(console, 12);
  YellowOnBlue(console);
}

}  // namespace

std::string SampleXTerm(float coefficient) {
  const std::string text = NumText(coefficient);
  if (text == "1") return "  x";
  if (text == "-1") return " -x";
  return text + "x";
}

std::string SampleYTerm(float coefficient) {
  const std::string magnitude = NumText(std::abs(coefficient));
  return YSignText(coefficient) + (magnitude == "1" ? " y" : magnitude + "y");
}

void ShowSystemsSample(Console& console, SystemsRootType root_type, const SystemsProblem& sample) {
  DrawPanel(console);
  BlackOnGrey(console);
  if (root_type == kSystemsFractionalRoots) {
    ShowFractional(console, sample);
  } else {
    ShowWholeOrDecimal(console, sample);
  }
}

int AskDecimalPlaces(Machine& machine) {
  Console& console = machine.console;
  WhiteOnBlue(console);
  console.Locate(3, 46);
  console.Print("Decimal places: (1 - 2) ");
  const int places = ReadDigitChoice(machine, 3, 73, 1, 2);
  WhiteOnBlue(console);
  return places;
}

}  // namespace vordane
