#include "worksheets/systems/systems_text.h"

#include <cmath>
#include <cstdint>

#include "services/number_text.h"
#include "services/text_to_number.h"

namespace vordane {
namespace {

const SystemsProblem& Entry(const ProblemTable& table, int k) {
  return table[static_cast<size_t>(k)];
}

void PrintNumber(LinePrinter& printer, int column, int k) {
  printer.Tab(column);
  printer.Print(NumText(static_cast<float>(k)) + ".");
}

}  // namespace

std::string XSignText(float coefficient) { return coefficient < 0 ? "-" : " "; }

std::string YSignText(float coefficient) { return coefficient < 0 ? " - " : " + "; }

std::string CoefficientText(float coefficient) {
  const std::string text = NumText(std::abs(coefficient));
  return text == "1" ? std::string() : text;
}

std::string SystemsEquationText(float a, float b, float c, int root_type) {
  std::string text = XSignText(a) + CoefficientText(a) + "x" + YSignText(b) + CoefficientText(b) +
                     "y";
  const std::string constant = NumText(c);
  if (root_type == kSystemsDecimalRoots) {
    text += " = " + FormatUsing("###.##", Val(constant));
  } else {
    text += "   ";
    text += " = " + constant;
  }
  return text;
}

std::string FractionAnswerText(float numerator, float denominator) {
  const std::string sign = (numerator < 0) == (denominator < 0) ? "" : "-";
  int16_t n = static_cast<int16_t>(numerator);
  int16_t d = static_cast<int16_t>(denominator);
  ReduceFraction(n, d);
  std::string text = sign + NumText(static_cast<float>(std::abs(n)));
  const int reduced_denominator = std::abs(d);
  if (reduced_denominator != 1) text += "/" + NumText(static_cast<float>(reduced_denominator));
  return text;
}

std::string SystemsAnswerValue(const SystemsProblem& problem, int root_type, bool for_y) {
  if (root_type == kSystemsFractionalRoots) {
    return for_y ? FractionAnswerText(problem.Y, problem.YDen)
                 : FractionAnswerText(problem.X, problem.XDen);
  }
  return NumberItem(for_y ? problem.Y : problem.X);
}

void PrintSystemsProblemRow(LinePrinter& printer, const ProblemTable& table, int root_type,
                            int k) {
  const SystemsProblem& left = Entry(table, k);
  const SystemsProblem& right = Entry(table, k + 1);
  PrintNumber(printer, 2, k);
  printer.Tab(9);
  printer.Print(SystemsEquationText(left.A1, left.B1, left.C1, root_type));
  PrintNumber(printer, 42, k + 1);
  printer.Tab(48);
  printer.Print(SystemsEquationText(right.A1, right.B1, right.C1, root_type));
  printer.EndLine();
  printer.Tab(9);
  printer.Print(SystemsEquationText(left.A2, left.B2, left.C2, root_type));
  printer.Tab(48);
  printer.Print(SystemsEquationText(right.A2, right.B2, right.C2, root_type));
  printer.EndLine();
}

void PrintSystemsAnswerRow(LinePrinter& printer, const ProblemTable& table, int root_type,
                           int k) {
  const SystemsProblem& left = Entry(table, k);
  const SystemsProblem& right = Entry(table, k + 1);
  PrintNumber(printer, 2, k);
  printer.Tab(11);
  printer.Print("x = " + SystemsAnswerValue(left, root_type, false));
  PrintNumber(printer, 42, k + 1);
  printer.Tab(48);
  printer.Print("x = " + SystemsAnswerValue(right, root_type, false));
  printer.EndLine();
  printer.Tab(11);
  printer.Print("y = " + SystemsAnswerValue(left, root_type, true));
  printer.Tab(48);
  printer.Print("y = " + SystemsAnswerValue(right, root_type, true));
  printer.EndLine();
}

}  // namespace vordane
