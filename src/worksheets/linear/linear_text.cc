/*
 * Builds the text of linear equations and their answers and sets it into printed rows, problem k
 * in the left half and k + 1 in the right. The equation builder also serves the screen's sample,
 * which passes a different mark for positive numbers.
 */
#include "worksheets/linear/linear_text.h"

#include <cmath>
#include <cstdlib>

#include "services/number_text.h"
#include "worksheets/row_line.h"

namespace vordane {
namespace {

std::string Digits(float value) {
  std::string digits;
  AppendDigits(digits, static_cast<long>(value));
  return digits;
}

}  // namespace

std::string LinearEquationText(float a, float b, float c, std::string_view positive_mark) {
  std::string text(a < 0 ? "-" : positive_mark);
  // For 1 and -1 only the sign and the x remain: a = 1, b = -6, c = 2 reads x - 6 = 2 with an
  // empty mark.
  if (std::abs(a) != 1) text += Digits(a);
  text += "x";
  text += b < 0 ? " - " : " + ";
  text += Digits(b);
  text += " = ";
  text += c < 0 ? "-" : positive_mark;
  text += Digits(c);
  return text;
}

std::string LinearProblemText(const LinearProblem& p) {
  return LinearEquationText(p.a, p.b, p.c, "");
}

std::string LinearAnswerText(const LinearProblem& p, LinearRootType root_type, RowColumn column) {
  if (root_type != kLinearFractionalRoots) return "x = " + NumberItem(p.root);

  const std::string positive_mark = column == RowColumn::kLeft ? " " : "";
  // Handled before the sign test, which would take 0 over a negative denominator for a negative
  // root and print a minus.
  if (p.root == 0) return "x = " + positive_mark + "0";
  int16_t numerator = static_cast<int16_t>(std::abs(p.root));
  int16_t denominator = static_cast<int16_t>(std::abs(p.denominator));
  ReduceFraction(numerator, denominator);
  // Unequal signs make the root negative. For 6 over -4 the magnitudes reduce to 3 and 2, and the
  // minus goes in front.
  const bool negative = (p.root < 0) != (p.denominator < 0);
  std::string text = "x = " + (negative ? std::string("-") : positive_mark);
  text += NumText(numerator);
  if (denominator != 1) text += "/" + NumText(denominator);
  return text;
}

void PrintLinearProblemRow(LinePrinter& printer, const LinearProblemTable& problems, int k) {
  RowLine line(printer);
  line.Number(2, k);
  line.At(9) += LinearProblemText(problems[static_cast<size_t>(k - 1)]);
  line.Number(42, k + 1);
  // Problem k + 1 stands at index k, so the table must hold at least k + 1 problems.
  line.At(48) += LinearProblemText(problems[static_cast<size_t>(k)]);
  line.End();
}

void PrintLinearAnswerRow(LinePrinter& printer, const LinearProblemTable& problems,
                          LinearRootType root_type, int k) {
  // In the left half a fractional answer has a blank or a minus after "x = ", so starting at
  // column 10 puts its first digit at column 15 with either sign.
  const int left_text_column = root_type == kLinearFractionalRoots ? 10 : 11;
  RowLine line(printer);
  line.Number(2, k);
  line.At(left_text_column) +=
      LinearAnswerText(problems[static_cast<size_t>(k - 1)], root_type, RowColumn::kLeft);
  line.Number(42, k + 1);
  line.At(48) += LinearAnswerText(problems[static_cast<size_t>(k)], root_type, RowColumn::kRight);
  line.End();
}

}  // namespace vordane
