#include "worksheets/quadratic/quadratic_text.h"

#include <cstdlib>

#include "services/number_text.h"
#include "worksheets/row_line.h"

namespace vordane {
namespace {

// Every value written on paper is a whole number, so its texts are its
// decimal digits with at most a sign or blank before them and a blank after
// them. The texts are appended to the line being built, which keeps the
// hundred problems of a sheet quick to lay out.

// The digits of |v|, a whole number.
void AppendWhole(std::string& out, float value) { AppendDigits(out, static_cast<long>(value)); }

// The digits of |v|, or nothing when they are "1".
void AppendDigitsOrNothingForOne(std::string& out, float value) {
  if (value != 1 && value != -1) AppendWhole(out, value);
}

// A blank (v ≥ 0) or "-" (v < 0), then the digits.
void AppendStandardText(std::string& out, float value) {
  out += value < 0 ? '-' : ' ';
  AppendWhole(out, value);
}

void AppendSignText(std::string& out, float value) { out += value < 0 ? " - " : " + "; }

void AppendProblemText(std::string& out, const QuadraticProblem& p) {
  if (p.a < 0) out += '-';
  AppendDigitsOrNothingForOne(out, p.a);
  out += 'x';
  out += kSquare;
  AppendSignText(out, p.b);
  AppendDigitsOrNothingForOne(out, p.b);
  out += 'x';
  AppendSignText(out, p.c);
  AppendWhole(out, p.c);
  out += " = 0";
}

void AppendFractionalAnswer(std::string& out, float numerator, float denominator,
                            RowColumn column) {
  const bool positive = numerator != 0 && (numerator > 0) == (denominator > 0);
  out += "x = ";
  if (!positive) {
    out += '-';
  } else if (column == RowColumn::kLeft) {
    out += ' ';
  }
  auto reduced_numerator = static_cast<int16_t>(std::abs(static_cast<int>(numerator)));
  auto reduced_denominator = static_cast<int16_t>(std::abs(static_cast<int>(denominator)));
  ReduceFraction(reduced_numerator, reduced_denominator);
  AppendWhole(out, reduced_numerator);
  if (reduced_denominator == 1) {
    out += ' ';
  } else {
    out += '/';
    AppendWhole(out, reduced_denominator);
  }
}

void AppendAnswerText(std::string& out, const QuadraticProblem& p, QuadraticRootType root_type,
                      int root, RowColumn column) {
  const RootRecord& r = p.r;
  switch (root_type) {
    case kQuadraticWholeRoots:
    case kQuadraticIntegerRoots:
      // "x =" and the root as a number item: a blank or "-", the digits and
      // a trailing blank.
      out += "x =";
      AppendStandardText(out, root == 1 ? r[1] : r[2]);
      out += ' ';
      return;
    case kQuadraticFractionalRoots:
      if (root == 1) {
        AppendFractionalAnswer(out, r[1], r[2], column);
      } else {
        AppendFractionalAnswer(out, r[3], r[4], column);
      }
      return;
    default:
      out += "x = ";
      AppendStandardText(out, r[1]);
      out += root == 1 ? " + " : " - ";
      AppendDigitsOrNothingForOne(out, r[2]);
      out += 'i';
      return;
  }
}

const QuadraticProblem& ProblemAt(const QuadraticProblemTable& problems, int k) {
  return problems[static_cast<size_t>(k - 1)];
}

}  // namespace

std::string QuadraticProblemText(const QuadraticProblem& problem) {
  std::string text;
  AppendProblemText(text, problem);
  return text;
}

std::string QuadraticAnswerText(const QuadraticProblem& problem, QuadraticRootType root_type,
                                int root, RowColumn column) {
  std::string text;
  AppendAnswerText(text, problem, root_type, root, column);
  return text;
}

void PrintQuadraticProblemRow(LinePrinter& printer, const QuadraticProblemTable& problems, int k) {
  RowLine line(printer);
  line.Number(1, k);
  AppendProblemText(line.At(7), ProblemAt(problems, k));
  line.Number(40, k + 1);
  AppendProblemText(line.At(46), ProblemAt(problems, k + 1));
  line.End();
}

void PrintQuadraticAnswerRow(LinePrinter& printer, const QuadraticProblemTable& problems,
                             QuadraticRootType root_type, int k) {
  const QuadraticProblem& left = ProblemAt(problems, k);
  const QuadraticProblem& right = ProblemAt(problems, k + 1);
  RowLine first(printer);
  first.Number(1, k);
  AppendAnswerText(first.At(10), left, root_type, 1, RowColumn::kLeft);
  first.Number(40, k + 1);
  AppendAnswerText(first.At(48), right, root_type, 1, RowColumn::kRight);
  first.End();
  RowLine second(printer);
  AppendAnswerText(second.At(10), left, root_type, 2, RowColumn::kLeft);
  AppendAnswerText(second.At(48), right, root_type, 2, RowColumn::kRight);
  second.End();
}

std::string QuadraticSampleEquationText(QuadraticRootType root_type, const QuadraticSample& s) {
  const auto a = static_cast<float>(std::abs(s.a));
  const auto b = static_cast<float>(std::abs(s.b));
  const auto c = static_cast<float>(std::abs(s.c));
  std::string text = s.a < 0 ? "-" : " ";
  if (root_type == kQuadraticFractionalRoots) {
    // Number texts: 1 is written, 0 is a blank and 0.
    text += NumText(a) + "x" + kSquare;
    AppendSignText(text, static_cast<float>(s.b));
    text += NumText(b) + "x";
    AppendSignText(text, static_cast<float>(s.c));
    text += NumText(c);
  } else {
    AppendDigitsOrNothingForOne(text, a);
    text += 'x';
    text += kSquare;
    AppendSignText(text, static_cast<float>(s.b));
    AppendWhole(text, b);
    text += 'x';
    AppendSignText(text, static_cast<float>(s.c));
    AppendWhole(text, c);
  }
  return text + " = 0";
}

std::string QuadraticSampleRootsText(QuadraticRootType root_type, const QuadraticSample& s) {
  const auto first = static_cast<float>(s.root1);
  const auto second = static_cast<float>(s.root2);
  if (root_type != kQuadraticComplexRoots) {
    return "x =" + NumberItem(first) + " or " + NumberItem(second);
  }
  // The sign of im decides which of the pair is shown first.
  const std::string re_text = NumText(first);
  const std::string im_text = NumText(std::abs(second));
  const bool im_not_negative = s.root2 >= 0;
  const std::string sign1 = im_not_negative ? " + " : " - ";
  const std::string sign2 = im_not_negative ? " - " : " + ";
  return "x = (" + re_text + sign1 + im_text + "i)  or (" + re_text + sign2 + im_text + "i)";
}

}  // namespace vordane
