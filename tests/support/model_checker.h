#ifndef VORDANE_TESTS_SUPPORT_MODEL_CHECKER_H_
#define VORDANE_TESTS_SUPPORT_MODEL_CHECKER_H_

#include <string>
#include <vector>

#include "tests/support/rational.h"
#include "worksheets/math/math_model.h"

namespace vordane::testing {

// Proves the problem model's answers in exact arithmetic of its own: it
// reads only the fields of the model's numbers (numerator, denominator,
// places) and never calls the model's operators, so a fault in them cannot
// hide a fault in an answer.

// An exact complex number with rational parts.
struct Gaussian {
  Rational re, im;
  friend bool operator==(const Gaussian&, const Gaussian&) = default;
};
Gaussian operator+(Gaussian a, Gaussian b);
Gaussian operator-(Gaussian a, Gaussian b);
Gaussian operator*(Gaussian a, Gaussian b);
// b must not be 0.
Gaussian operator/(Gaussian a, Gaussian b);
std::string ToString(Gaussian x);

// The exact value a model number stands for: its value for an exact number,
// and for a decimal the decimal as written (the value rounded half away
// from zero to its places).
Rational WrittenValue(const vordane::Number& number);
// The model number's exact value itself.
Rational ExactValue(const vordane::Number& number);

// One equation's coefficients, summed term by term: the left side's x², x,
// y and constant, then the right side's (as PrintedJobCheck's
// printed_equations).
std::vector<Rational> Coefficients(const vordane::Equation& equation);

// What a problem is solved by, read from its answer: the one or two values
// of x (complex roots as two conjugates), or the pair (x, y) as {x, y}
// with y in the real part of the second entry.
std::vector<Gaussian> AnswerValues(const vordane::Answer& answer);

// Every fault of one problem of `sheet`: an answer that does not solve its
// equations exactly, is not all of their solutions (with multiplicity), or
// has not the form the sheet's kind, root type and places promise.
std::vector<std::string> CheckModelProblem(const vordane::SheetModel& sheet,
                                           const vordane::MathProblem& problem);

// Every fault of a sheet: each problem's, numbers 1 to count in turn.
std::vector<std::string> CheckSheetModel(const vordane::SheetModel& sheet);

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_MODEL_CHECKER_H_
