#include "worksheets/systems/systems_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/number_text.h"
#include "worksheets/systems/systems_number_text.h"

namespace vordane {
namespace {

const SystemsProblem& Entry(const ProblemTable& table, int k) {
  return table[static_cast<size_t>(k)];
}

void AppendCoefficientText(std::string& out, float coefficient) {
  if (std::abs(coefficient) != 1) AppendSheetNumText(out, std::abs(coefficient));
}

void AppendEquation(std::string& out, float a, float b, float c, int root_type) {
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
    AppendSheetTemplateText(out, c);
  } else {
    out += "   ";
    out += " = ";
    AppendSheetNumText(out, c);
  }
}

void AppendFraction(std::string& out, float numerator, float denominator) {
  if ((numerator < 0) != (denominator < 0)) out += '-';
  int16_t n = static_cast<int16_t>(numerator);
  int16_t d = static_cast<int16_t>(denominator);
  ReduceFraction(n, d);
  AppendSheetNumText(out, static_cast<float>(std::abs(n)));
  if (std::abs(d) != 1) {
    out += '/';
    AppendSheetNumText(out, static_cast<float>(std::abs(d)));
  }
}

void AppendAnswerValue(std::string& out, const SystemsProblem& problem, int root_type, bool for_y) {
  if (root_type == kSystemsFractionalRoots) {
    if (for_y) {
      AppendFraction(out, problem.Y, problem.YDen);
    } else {
      AppendFraction(out, problem.X, problem.XDen);
    }
    return;
  }
  AppendSheetNumberItem(out, for_y ? problem.Y : problem.X);
}

// One printed line, put together in memory and handed to the printer whole.
// Its tabs follow the printer's tab rule: blanks up to the column, and a
// column already passed goes to the printer itself, which starts a new line.
// A row's texts end well before the next item's column, so in practice each
// line reaches the printer in one piece.
class RowLine {
 public:
  explicit RowLine(LinePrinter& printer) : printer_(printer), start_(printer.column()) {
    text_.reserve(kPrinterWidth);
  }

  void Tab(int column) {
    const int at = start_ + static_cast<int>(text_.size());
    if (at <= column && column <= kPrinterWidth) {
      text_.append(static_cast<size_t>(column - at), ' ');
      return;
    }
    Flush();
    printer_.Tab(column);
    start_ = printer_.column();
  }
  // The problem number k and "." from `column`.
  void Number(int column, int k) {
    Tab(column);
    AppendSheetNumText(text_, static_cast<float>(k));
    text_ += '.';
  }
  std::string& text() { return text_; }
  void End() {
    Flush();
    printer_.EndLine();
  }

 private:
  void Flush() {
    printer_.Print(text_);
    text_.clear();
  }

  LinePrinter& printer_;
  int start_;
  std::string text_;
};

}  // namespace

std::string XSignText(float coefficient) { return coefficient < 0 ? "-" : " "; }

std::string YSignText(float coefficient) { return coefficient < 0 ? " - " : " + "; }

std::string CoefficientText(float coefficient) {
  std::string text;
  AppendCoefficientText(text, coefficient);
  return text;
}

std::string SystemsEquationText(float a, float b, float c, int root_type) {
  std::string text;
  AppendEquation(text, a, b, c, root_type);
  return text;
}

std::string FractionAnswerText(float numerator, float denominator) {
  std::string text;
  AppendFraction(text, numerator, denominator);
  return text;
}

std::string SystemsAnswerValue(const SystemsProblem& problem, int root_type, bool for_y) {
  std::string text;
  AppendAnswerValue(text, problem, root_type, for_y);
  return text;
}

void PrintSystemsProblemRow(LinePrinter& printer, const ProblemTable& table, int root_type, int k) {
  const SystemsProblem& left = Entry(table, k);
  const SystemsProblem& right = Entry(table, k + 1);
  RowLine first(printer);
  first.Number(2, k);
  first.Tab(9);
  AppendEquation(first.text(), left.A1, left.B1, left.C1, root_type);
  first.Number(42, k + 1);
  first.Tab(48);
  AppendEquation(first.text(), right.A1, right.B1, right.C1, root_type);
  first.End();
  RowLine second(printer);
  second.Tab(9);
  AppendEquation(second.text(), left.A2, left.B2, left.C2, root_type);
  second.Tab(48);
  AppendEquation(second.text(), right.A2, right.B2, right.C2, root_type);
  second.End();
}

void PrintSystemsAnswerRow(LinePrinter& printer, const ProblemTable& table, int root_type, int k) {
  const SystemsProblem& left = Entry(table, k);
  const SystemsProblem& right = Entry(table, k + 1);
  RowLine first(printer);
  first.Number(2, k);
  first.Tab(11);
  first.text() += "x = ";
  AppendAnswerValue(first.text(), left, root_type, false);
  first.Number(42, k + 1);
  first.Tab(48);
  first.text() += "x = ";
  AppendAnswerValue(first.text(), right, root_type, false);
  first.End();
  RowLine second(printer);
  second.Tab(11);
  second.text() += "y = ";
  AppendAnswerValue(second.text(), left, root_type, true);
  second.Tab(48);
  second.text() += "y = ";
  AppendAnswerValue(second.text(), right, root_type, true);
  second.End();
}

}  // namespace vordane
