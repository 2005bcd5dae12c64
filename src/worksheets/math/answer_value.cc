/*
 * Decides whether two answers mean the same thing and whether they may stand side by side as
 * choices. Both questions start from the family of the answer's form, so forms that answer the
 * same kind of question can be compared. SameAnswerValue then picks a comparison for the family:
 * unordered for solutions in x, ordered for pairs, triples and slopes, and by value for sets,
 * lines and expressions. Comparisons of plain numbers go through SameNumber.
 */
#include "worksheets/math/answer_value.h"

#include <vector>

#include "worksheets/math/interval_sets.h"
#include "worksheets/math/polynomial.h"

namespace vordane {
namespace {

// The families of answer forms that may stand side by side as choices.
enum class Family { kValuesOfX, kPair, kTriple, kSolutionSet, kSlope, kLine, kExpression };

Family FamilyOf(AnswerForm form) {
  switch (form) {
    case AnswerForm::kRoot:
    case AnswerForm::kTwoRoots:
    case AnswerForm::kComplexRoots:
    case AnswerForm::kNoSolution:
    case AnswerForm::kAllReals:
      return Family::kValuesOfX;
    case AnswerForm::kPair:
      return Family::kPair;
    case AnswerForm::kTriple:
      return Family::kTriple;
    case AnswerForm::kSolutionSet:
      return Family::kSolutionSet;
    case AnswerForm::kSlope:
      return Family::kSlope;
    case AnswerForm::kLine:
      return Family::kLine;
    case AnswerForm::kExpression:
    case AnswerForm::kPrime:
      return Family::kExpression;
  }
  return Family::kExpression;
}

// The real solutions an answer in x names (none for complex roots and for
// every real number, which are compared apart).
std::vector<Number> RealRoots(const Answer& answer) {
  switch (answer.form) {
    case AnswerForm::kRoot:
      return {answer.values[0]};
    case AnswerForm::kTwoRoots:
      return answer.values;
    default:
      return {};
  }
}

// Every number of `a` is one of `b`.
bool Within(const std::vector<Number>& a, const std::vector<Number>& b) {
  for (const Number& x : a) {
    bool found = false;
    for (const Number& y : b) found = found || SameNumber(x, y);
    if (!found) return false;
  }
  return true;
}

// Position matters here, unlike in Within: the pairs (1, 2) and (2, 1) differ.
bool SameValues(const std::vector<Number>& a, const std::vector<Number>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!SameNumber(a[i], b[i])) return false;
  }
  return true;
}

// Two lines are equal when their coefficients are proportional, tested by cross products to avoid
// dividing by zero. x + 2y = 3 and 2x + 4y = 6 give 4 = 4, 6 = 6 and 12 = 12. The third product is
// needed for horizontal lines: y = 1 and y = 2 agree in the first two. Neither line may have all
// coefficients zero, as that would match anything.
bool SameLine(const Line& p, const Line& q) {
  return p.a * q.b == p.b * q.a && p.a * q.c == p.c * q.a && p.b * q.c == p.c * q.b;
}

}  // namespace

// Equality here is not transitive: 7/3 shown to four places equals both the exact 7/3 and the
// decimal 2.3333, yet those two differ. Do not use it to sort or group numbers.
bool SameNumber(const Number& a, const Number& b) {
  if (a.value == b.value) return true;
  return a.is_decimal() && b.is_decimal() && a.places == b.places &&
         a.ScaledDecimal() == b.ScaledDecimal();
}

bool SameAnswerForm(const Answer& answer, const Answer& candidate) {
  if (FamilyOf(answer.form) != FamilyOf(candidate.form)) return false;
  if (answer.form == AnswerForm::kLine) return answer.line.form == candidate.line.form;
  return true;
}

bool SameAnswerValue(const Answer& a, const Answer& b) {
  if (FamilyOf(a.form) != FamilyOf(b.form)) return false;
  switch (FamilyOf(a.form)) {
    case Family::kValuesOfX: {
      const bool complex_a = a.form == AnswerForm::kComplexRoots;
      const bool complex_b = b.form == AnswerForm::kComplexRoots;
      // Complex roots and every real number are settled before the root sets are compared, because
      // RealRoots returns an empty list for both and they would otherwise equal no solution.
      if (complex_a || complex_b) return complex_a && complex_b && SameValues(a.values, b.values);
      const bool all_a = a.form == AnswerForm::kAllReals;
      const bool all_b = b.form == AnswerForm::kAllReals;
      if (all_a || all_b) return all_a && all_b;
      const std::vector<Number> x = RealRoots(a);
      const std::vector<Number> y = RealRoots(b);
      // Both directions are needed. An empty list lies within any list, so no solution would match
      // a root if one direction were enough; two empty lists do match, and roots 3 and 3 match the
      // single root 3.
      return Within(x, y) && Within(y, x);
    }
    case Family::kPair:
    case Family::kTriple:
    case Family::kSlope:
      return SameValues(a.values, b.values);
    case Family::kSolutionSet:
      return SameSet(a.intervals, b.intervals);
    case Family::kLine:
      return SameLine(a.line, b.line);
    case Family::kExpression: {
      // A prime shares the family of expressions, so it can be offered beside them, but it does
      // not equal one.
      if (a.form != b.form) return false;
      // By their canonical forms: 2x(x − 3) is 2x² − 6x, √72 is 6√2.
      const std::optional<Polynomial> p = ValueOf(a.expression);
      const std::optional<Polynomial> q = ValueOf(b.expression);
      if (p && q) return *p == *q;
      // When either side has no polynomial value, the trees must match node for node.
      return a.expression == b.expression;
    }
  }
  return false;
}

}  // namespace vordane
