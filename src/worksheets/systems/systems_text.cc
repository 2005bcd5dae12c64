/*
 * Builds the text of systems equations and solutions and prints them as rows of two problems side
 * by side. The Append helpers write onto the end of a caller's string, so the row printers can
 * build a line in place, while the public string functions wrap the same helpers and give
 * identical text. Signs are written apart from magnitudes throughout the equations, and the root
 * type decides how constants and solutions are formatted.
 */
#include "worksheets/systems/systems_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/number_text.h"
#include "worksheets/row_line.h"

namespace vordane {
namespace {

// The index is not checked. Row printers also ask for k + 1, which the generator's count + 3
// entries keep in range even when k is the last problem.
const SystemsProblem& Entry(const SystemsProblemTable& table, int k) {
  return table[static_cast<size_t>(k)];
}

// Writes no sign, which the caller has already added, and nothing at all for 1 or -1, so that x
// appears instead of 1x.
void AppendCoefficientText(std::string& out, float coefficient) {
  if (std::abs(coefficient) != 1) AppendNumText(out, std::abs(coefficient));
}

// With a = 1, b = -5 and c = 12 this gives " x - 5y    = 12". For decimal roots the constant fills
// a six-character field instead, so 6.04 ends the line as " =   6.04".
void AppendEquation(std::string& out, float a, float b, float c, SystemsRootType root_type) {
  out += XSignText(a);
  AppendCoefficientText(out, a);
  out += 'x';
  out += YSignText(b);
  AppendCoefficientText(out, b);
  out += 'y';
  if (root_type == kSystemsDecimalRoots) {
    // The constant's text is its exact decimal of at most two places, so
    // its numeric value through "###.##" is the constant's own.
    out += " = ";
    AppendFormatUsing(out, "###.##", c);
  } else {
    out += "   ";
    out += " = ";
    AppendNumText(out, c);
  }
}

void AppendFraction(std::string& out, float numerator, float denominator) {
  // The sign comes from the two stored signs and only magnitudes are written after it: 6 and -4
  // give -3/2, while -6 and -4 give 3/2.
  if ((numerator < 0) != (denominator < 0)) out += '-';
  int16_t n = static_cast<int16_t>(numerator);
  int16_t d = static_cast<int16_t>(denominator);
  // Reduces both parts in place. A denominator that comes down to 1 is dropped below, so 8/4 is
  // written as 2.
  ReduceFraction(n, d);
  AppendNumText(out, static_cast<float>(std::abs(n)));
  if (std::abs(d) != 1) {
    out += '/';
    AppendNumText(out, static_cast<float>(std::abs(d)));
  }
}

void AppendAnswerValue(std::string& out, const SystemsProblem& problem, SystemsRootType root_type,
                       bool for_y) {
  if (root_type == kSystemsFractionalRoots) {
    if (for_y) {
      AppendFraction(out, problem.Y, problem.YDen);
    } else {
      AppendFraction(out, problem.X, problem.XDen);
    }
    return;
  }
  // This form keeps a sign position in front and a blank behind, as in " 7 " or "-3 ".
  AppendNumberItem(out, for_y ? problem.Y : problem.X);
}

}  // namespace

std::string XSignText(float coefficient) { return coefficient < 0 ? "-" : " "; }

// The minus serves as the operator between the terms, so the y coefficient must follow as a
// magnitude: -5 becomes " - 5y".
std::string YSignText(float coefficient) { return coefficient < 0 ? " - " : " + "; }

std::string CoefficientText(float coefficient) {
  std::string text;
  AppendCoefficientText(text, coefficient);
  return text;
}

std::string SystemsEquationText(float a, float b, float c, SystemsRootType root_type) {
  std::string text;
  AppendEquation(text, a, b, c, root_type);
  return text;
}

std::string FractionAnswerText(float numerator, float denominator) {
  std::string text;
  AppendFraction(text, numerator, denominator);
  return text;
}

std::string SystemsAnswerValue(const SystemsProblem& problem, SystemsRootType root_type,
                               bool for_y) {
  std::string text;
  AppendAnswerValue(text, problem, root_type, for_y);
  return text;
}

// Only the first line carries the problem numbers. The second uses the same columns, 9 and 48, so
// each problem's equations stand one under the other. The first line is ended before the second
// begins, as both go to the same printer.
void PrintSystemsProblemRow(LinePrinter& printer, const SystemsProblemTable& table,
                            SystemsRootType root_type, int k) {
  const SystemsProblem& left = Entry(table, k);
  const SystemsProblem& right = Entry(table, k + 1);
  RowLine first(printer);
  first.Number(2, k);
  AppendEquation(first.At(9), left.A1, left.B1, left.C1, root_type);
  first.Number(42, k + 1);
  AppendEquation(first.At(48), right.A1, right.B1, right.C1, root_type);
  first.End();
  RowLine second(printer);
  AppendEquation(second.At(9), left.A2, left.B2, left.C2, root_type);
  AppendEquation(second.At(48), right.A2, right.B2, right.C2, root_type);
  second.End();
}

void PrintSystemsAnswerRow(LinePrinter& printer, const SystemsProblemTable& table,
                           SystemsRootType root_type, int k) {
  const SystemsProblem& left = Entry(table, k);
  const SystemsProblem& right = Entry(table, k + 1);
  RowLine first(printer);
  first.Number(2, k);
  first.At(11) += "x = ";
  // Continues directly after the "x = " just placed, on the same line text.
  AppendAnswerValue(first.text(), left, root_type, false);
  first.Number(42, k + 1);
  first.At(48) += "x = ";
  AppendAnswerValue(first.text(), right, root_type, false);
  first.End();
  RowLine second(printer);
  second.At(11) += "y = ";
  AppendAnswerValue(second.text(), left, root_type, true);
  second.At(48) += "y = ";
  AppendAnswerValue(second.text(), right, root_type, true);
  second.End();
}

}  // namespace vordane
