#ifndef VORDANE_WORKSHEETS_MATH_MATH_MODEL_H_
#define VORDANE_WORKSHEETS_MATH_MATH_MODEL_H_

#include <cstdint>
#include <string>
#include <vector>

namespace vordane {

// The problems of a sheet and their answers as mathematics, made from the
// very values a kind's generator drew for the printed page. Every face other
// than the printer stream (the typeset PDF, the web page's MathML, the quiz
// files' LaTeX, plain text and exact values) renders this model; none of
// them reads a problem back from printed text. Pure data: no device, no
// library.

// An exact rational number, always in lowest terms with a positive
// denominator (0 is 0/1).
struct Rational {
  int64_t numerator = 0;
  int64_t denominator = 1;

  // n/d reduced, the sign carried by the numerator. `d` must not be 0.
  static Rational Of(int64_t n, int64_t d = 1);

  bool is_integer() const { return denominator == 1; }
  bool is_zero() const { return numerator == 0; }
  bool is_negative() const { return numerator < 0; }
  Rational Negated() const { return Rational{-numerator, denominator}; }
  Rational Abs() const { return Rational{numerator < 0 ? -numerator : numerator, denominator}; }

  friend bool operator==(const Rational&, const Rational&) = default;
};

// Exact arithmetic on rationals (the values of a sheet are small; the
// products stay far inside 64 bits).
Rational operator+(const Rational& a, const Rational& b);
Rational operator-(const Rational& a, const Rational& b);
Rational operator*(const Rational& a, const Rational& b);
Rational operator/(const Rational& a, const Rational& b);  // b must not be 0
bool operator<(const Rational& a, const Rational& b);

// A number as a sheet writes it: its exact value, and whether it is written
// exactly (a whole number or a fraction a/b) or as a decimal with a fixed
// number of places. A decimal that is not the exact value is its value
// rounded half away from zero to `places`, and is marked `approximate`
// (written with ≈ where it is an answer).
struct Number {
  Rational value;
  int places = -1;  // -1: exact form; 0 or more: a decimal with this many places
  bool approximate = false;

  static Number Exact(Rational value) { return Number{value, -1, false}; }
  static Number Integer(int64_t value) { return Exact(Rational::Of(value)); }
  // `value` written with `places` decimal places; approximate when the
  // rounded decimal differs from it.
  static Number Decimal(Rational value, int places);

  bool is_decimal() const { return places >= 0; }
  // Whether the number is written with a minus sign: a decimal by its
  // written digits (−0.001 to two places is written 0.00), else by its value.
  bool is_written_negative() const {
    return is_decimal() ? ScaledDecimal() < 0 : value.is_negative();
  }
  // The written decimal scaled by 10^places (rounded half away from zero),
  // for a decimal number: 2.3333 with 4 places is 23333.
  int64_t ScaledDecimal() const;

  friend bool operator==(const Number&, const Number&) = default;
};

// The unknowns of the problems.
enum class Variable : char { kNone = 0, kX = 'x', kY = 'y' };

// One term of a sum: coefficient · variable^power, or a constant when the
// variable is kNone. The coefficient carries the term's sign. A term whose
// coefficient is 0 is kept in the model (it is what was drawn); renderers
// leave it out (and write 0 for a side with nothing left).
struct Term {
  Number coefficient;
  Variable variable = Variable::kNone;
  int power = 1;  // 1 or 2; unused for a constant

  static Term Constant(Number value) { return Term{value, Variable::kNone, 1}; }
  friend bool operator==(const Term&, const Term&) = default;
};

// A sum of terms in the order they are written.
struct Expression {
  std::vector<Term> terms;
  friend bool operator==(const Expression&, const Expression&) = default;
};

// left = right.
struct Equation {
  Expression left;
  Expression right;
  friend bool operator==(const Equation&, const Equation&) = default;
};

// The shape of an answer, and how its values are read.
enum class AnswerForm {
  kRoot,          // values: {x}
  kTwoRoots,      // values: {x1, x2}, in the order the key writes them (may be equal)
  kComplexRoots,  // values: {re, im} with im > 0: x = re ± im·i
  kPair,          // values: {x, y}
};

struct Answer {
  AnswerForm form = AnswerForm::kRoot;
  std::vector<Number> values;
  friend bool operator==(const Answer&, const Answer&) = default;
};

// One problem of a sheet: one equation, or the two equations of a system.
struct MathProblem {
  int number = 0;  // 1 to the sheet's count
  std::vector<Equation> equations;
  Answer answer;
  friend bool operator==(const MathProblem&, const MathProblem&) = default;
};

// Everything that names a sheet, with its problems. Texts are UTF-8.
struct SheetModel {
  std::string kind;  // command-line name: "linear", "quadratic", "systems"
  std::string
      root_type;      // command-line name: "whole", "integer", "fractional", "decimal", "complex"
  std::string title;  // "Quadratic Equations — Fractional Roots"
  int level = 1;
  int places = 0;  // the decimal places of kinds that ask for them, else 0
  int count = 0;
  int sheet_number = 0;   // the printed sheet number, 1 to 999 (as printed: " 100" for 1000)
  bool distinct = false;  // every problem of the sheet differs from the others
  std::string heading;    // the school heading (the site file's, or --heading)
  std::vector<MathProblem> problems;
};

// Each sheet without its problems: what names it, for what is written
// before the sheets themselves.
std::vector<SheetModel> SheetHeaders(const std::vector<SheetModel>& sheets);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_MATH_MODEL_H_
