/*
 * Recomputes the worksheet problems' answers with exact fractions and reports each disagreement as
 * a line of text. CheckSheetModel checks the problem count and numbering, then passes each problem
 * to CheckModelProblem, which runs a short-lived ProblemChecker on it. The checker inspects how
 * the equations are written, then branches on the sheet's kind, reduces the equations to
 * coefficient lists and tests the stored answer against them. Coefficients are taken as written
 * and answers at their exact value, so a problem is judged by the equation its numbers spell out.
 * Faults are collected, and a check stops early only where its later steps would have nothing
 * valid to work on.
 */
#include "tests/support/model_checker.h"

#include <cstdlib>
#include <numeric>
#include <sstream>

namespace vordane::testing {
namespace {

using vordane::AnswerForm;
using vordane::Variable;

// Gives 1 for zero or negative places; the result must fit int64_t, which holds up to 18 places.
int64_t PowerOfTen(int places) {
  int64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

// n/d rounded half away from zero, for d > 0.
int64_t Rounded(int64_t n, int64_t d) {
  // Adding half the divisor before the truncating division rounds halves up, and working on the
  // magnitude makes that away from zero for both signs: -5/2 gives (10 + 2) / 4 = 3, so -3.
  const int64_t magnitude = (std::llabs(n) * 2 + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

bool IsZero(Gaussian x) { return x.re == Rational(0) && x.im == Rational(0); }

// The coefficient positions of Coefficients().
enum Slot { kSquare = 0, kX = 1, kY = 2, kConstant = 3, kRight = 4 };

// left − right: the coefficients of x², x, y and the constant.
std::vector<Rational> OneSide(const vordane::Equation& equation) {
  // Entries 0 to 3 are the left side and 4 to 7 the right, so 3x + 2 = 11 becomes {0, 3, 0, -9},
  // read as 3x - 9 = 0.
  const std::vector<Rational> c = Coefficients(equation);
  return {c[0] - c[4], c[1] - c[5], c[2] - c[6], c[3] - c[7]};
}

// Holds references to the sheet and the problem, so both must outlive it. Faults add up in the
// object, so each check uses a fresh one.
class ProblemChecker {
 public:
  ProblemChecker(const vordane::SheetModel& sheet, const vordane::MathProblem& problem)
      : sheet_(sheet), problem_(problem) {}

  std::vector<std::string> Run() {
    for (const vordane::Equation& e : problem_.equations) CheckWritten(e);
    if (sheet_.kind == "linear") {
      Linear();
    } else if (sheet_.kind == "quadratic") {
      Quadratic();
    } else if (sheet_.kind == "systems") {
      Systems();
    } else {
      Fault("unknown kind " + sheet_.kind);
    }
    return faults_;
  }

 private:
  void Fault(const std::string& what) {
    std::ostringstream out;
    out << "problem " << problem_.number << " (" << sheet_.kind << " " << sheet_.root_type
        << " level " << sheet_.level << "): " << what;
    faults_.push_back(out.str());
  }

  // Every number in a problem's equations is its exact value, in lowest
  // terms, and every term has a power of 1 or 2.
  void CheckWritten(const vordane::Equation& e) {
    // Both sides are walked because a term may stand on either. A constant's power is not looked
    // at, as it has no variable to raise.
    for (const vordane::Expression* side : {&e.left, &e.right}) {
      for (const vordane::Term& t : side->terms) {
        CheckReduced(t.coefficient.value);
        if (t.coefficient.approximate) Fault("an approximate coefficient in a problem");
        if (t.variable != Variable::kNone && t.power != 1 && t.power != 2) Fault("a bad power");
        if (t.variable == Variable::kY && t.power != 1) Fault("a power of y");
      }
    }
  }

  void CheckReduced(const vordane::Rational& r) {
    // Since gcd(0, d) is d, zero passes only as 0/1; 0/2 is reported. The sign must be in the
    // numerator.
    if (r.denominator <= 0 || std::gcd(std::llabs(r.numerator), r.denominator) != 1) {
      Fault("a number not in lowest terms: " + std::to_string(r.numerator) + "/" +
            std::to_string(r.denominator));
    }
  }

  // Returns the condition so that a caller can stop when later lines depend on it, such as an
  // index or a divisor. Where the result is ignored, checking goes on and one problem can report
  // several faults.
  bool Expect(bool condition, const std::string& what) {
    if (!condition) Fault(what);
    return condition;
  }

  void Linear() {
    if (!Expect(problem_.equations.size() == 1, "not one equation")) return;
    if (!Expect(problem_.answer.form == AnswerForm::kRoot && problem_.answer.values.size() == 1,
                "not one root"))
      return;
    const std::vector<Rational> p = OneSide(problem_.equations[0]);
    // The nonzero x coefficient also guards the division by it below.
    if (!Expect(p[kSquare] == Rational(0) && p[kY] == Rational(0) && !(p[kX] == Rational(0)),
                "not an equation ax + b = c"))
      return;
    const Rational root = -p[kConstant] / p[kX];
    const vordane::Number& answer = problem_.answer.values[0];
    CheckReduced(answer.value);
    // The unrounded value is compared, so a decimal answer for 1/3 must still carry 1/3 and not
    // 3333/10000.
    if (!(ExactValue(answer) == root))
      Fault("the answer's value is not the root " + root.ToString());
    if (sheet_.root_type == "decimal") {
      Expect(answer.places == 4, "a decimal root not written to 4 places");
      // 1/3 written as 0.3333 differs from the root and must be marked approximate; 1/4 written as
      // 0.2500 equals it and must not be.
      Expect(answer.approximate == !(WrittenValue(answer) == root),
             "≈ does not mark exactly the inexact decimals");
    } else {
      Expect(answer.places == -1, "an exact root written as a decimal");
      Expect(!answer.approximate, "an exact root marked approximate");
    }
    // Zero counts as an integer root but not as a whole one.
    if (sheet_.root_type == "whole") Expect(root.is_integer() && Rational(0) < root, "not whole");
    if (sheet_.root_type == "integer") Expect(root.is_integer(), "not an integer");
  }

  void Quadratic() {
    if (!Expect(problem_.equations.size() == 1, "not one equation")) return;
    const std::vector<Rational> c = Coefficients(problem_.equations[0]);
    const Rational a = c[0] - c[4], b = c[1] - c[5], k = c[3] - c[7];
    if (!Expect(!(a == Rational(0)) && c[2] == Rational(0) && c[6] == Rational(0),
                "not an equation ax² + bx + c = 0"))
      return;
    const vordane::Answer& answer = problem_.answer;
    const bool complex = sheet_.root_type == "complex";
    // Both forms hold two values, but the complex form holds one real and one imaginary part.
    // Either way AnswerValues then yields two roots, which the indexing below relies on.
    if (!Expect(answer.form == (complex ? AnswerForm::kComplexRoots : AnswerForm::kTwoRoots) &&
                    answer.values.size() == 2,
                "not the answer form of the root type"))
      return;
    for (const vordane::Number& v : answer.values) {
      CheckReduced(v.value);
      Expect(!v.is_decimal() && !v.approximate, "a quadratic root not exact");
    }
    const std::vector<Gaussian> roots = AnswerValues(answer);
    // Substitution alone would accept a root given twice: in x² - 5x + 6 = 0 the answer 2, 2 gives
    // 0 both times. The sum, 4 instead of 5, exposes it below.
    for (const Gaussian& r : roots) {
      const Gaussian value = Gaussian{a, 0} * r * r + Gaussian{b, 0} * r + Gaussian{k, 0};
      Expect(IsZero(value), ToString(r) + " is not a root");
    }
    // a(x − r1)(x − r2) = ax² − a(r1 + r2)x + a·r1·r2: the two roots with
    // multiplicity.
    const Gaussian sum = roots[0] + roots[1];
    const Gaussian product = roots[0] * roots[1];
    Expect(sum.im == Rational(0) && product.im == Rational(0) && b == -(a * sum.re) &&
               k == a * product.re,
           "the answer is not both roots");
    // For a complex answer these are the real and imaginary parts, not two roots.
    const Rational first = ExactValue(answer.values[0]);
    const Rational second = ExactValue(answer.values[1]);
    if (sheet_.root_type == "whole") {
      Expect(
          first.is_integer() && second.is_integer() && Rational(0) < first && Rational(0) < second,
          "roots not whole");
    } else if (sheet_.root_type == "integer") {
      Expect(first.is_integer() && second.is_integer(), "roots not integers");
    } else if (sheet_.root_type == "fractional") {
      // Only the first root is held to a sign; the second may be negative or zero.
      Expect(Rational(0) < first, "the first fractional root is not positive");
    } else if (complex) {
      Expect(first.is_integer() && second.is_integer() && Rational(0) < second,
             "complex parts not integers with im > 0");
    }
  }

  void Systems() {
    if (!Expect(problem_.equations.size() == 2, "not two equations")) return;
    const vordane::Answer& answer = problem_.answer;
    if (!Expect(answer.form == AnswerForm::kPair && answer.values.size() == 2, "not a pair")) {
      return;
    }
    const Rational x = ExactValue(answer.values[0]);
    const Rational y = ExactValue(answer.values[1]);
    std::vector<std::vector<Rational>> rows;
    for (const vordane::Equation& e : problem_.equations) {
      const std::vector<Rational> p = OneSide(e);
      Expect(p[kSquare] == Rational(0), "an x² in a system");
      Expect(p[kX] * x + p[kY] * y + p[kConstant] == Rational(0),
             "(" + x.ToString() + ", " + y.ToString() + ") does not solve an equation");
      rows.push_back(p);
    }
    // A zero determinant means the two lines are parallel or the same. The pair (1, 2) solves both
    // x + y = 3 and 2x + 2y = 6, yet 1·2 - 1·2 = 0, so it is not the only solution.
    Expect(!(rows[0][kX] * rows[1][kY] - rows[0][kY] * rows[1][kX] == Rational(0)),
           "the system has no single solution");
    for (const vordane::Number& v : answer.values) {
      CheckReduced(v.value);
      Expect(!v.approximate, "an approximate solution");
      if (sheet_.root_type == "decimal") {
        Expect(v.places == sheet_.places, "a solution not written to the sheet's places");
        // Unlike a linear root, a system's decimal may not be rounded: it must terminate within
        // the sheet's places.
        Expect(WrittenValue(v) == ExactValue(v), "a decimal that is not its value");
      } else {
        Expect(v.places == -1, "a solution written as a decimal");
      }
      if (sheet_.root_type == "integer") Expect(ExactValue(v).is_integer(), "not an integer");
    }
  }

  const vordane::SheetModel& sheet_;
  const vordane::MathProblem& problem_;
  std::vector<std::string> faults_;
};

}  // namespace

Gaussian operator+(Gaussian a, Gaussian b) { return {a.re + b.re, a.im + b.im}; }
Gaussian operator-(Gaussian a, Gaussian b) { return {a.re - b.re, a.im - b.im}; }
Gaussian operator*(Gaussian a, Gaussian b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// Multiplies by the conjugate of b, which leaves the real divisor |b|²: (1 + i) / (1 - i) is 2i /
// 2 = i.
Gaussian operator/(Gaussian a, Gaussian b) {
  const Rational norm = b.re * b.re + b.im * b.im;
  const Gaussian product = a * Gaussian{b.re, -b.im};
  return {product.re / norm, product.im / norm};
}

// The sign is printed between the parts, so the imaginary part goes in as its absolute value. A
// real number shows no imaginary part.
std::string ToString(Gaussian x) {
  if (x.im == Rational(0)) return x.re.ToString();
  return x.re.ToString() + (x.im < Rational(0) ? " - " : " + ") + Abs(x.im).ToString() + "i";
}

// Copies the model's numerator and denominator into the tests' own fraction type, where the
// arithmetic of the checks is done.
Rational ExactValue(const vordane::Number& number) {
  return Rational(number.value.numerator, number.value.denominator);
}

// For 2/3 at 4 places, 20000/3 rounds to 6667 and the result is 6667/10000. Negative places mean
// the number is not a decimal. The scaled numerator, doubled again in Rounded, must fit int64_t.
Rational WrittenValue(const vordane::Number& number) {
  if (number.places < 0) return ExactValue(number);
  const int64_t scale = PowerOfTen(number.places);
  return Rational(Rounded(number.value.numerator * scale, number.value.denominator), scale);
}

std::vector<Rational> Coefficients(const vordane::Equation& equation) {
  std::vector<Rational> c(8);
  for (int side = 0; side < 2; ++side) {
    const vordane::Expression& e = side == 0 ? equation.left : equation.right;
    for (const vordane::Term& t : e.terms) {
      int slot = kConstant;
      if (t.variable == Variable::kX) slot = t.power == 2 ? kSquare : kX;
      if (t.variable == Variable::kY) slot = kY;
      // Terms of the same kind add up, so x + 2x gives 3, and a slot without terms stays at its
      // initial value. An x on the right lands at 1 + 4 = 5.
      Rational& target = c[static_cast<size_t>(slot + side * kRight)];
      target = target + WrittenValue(t.coefficient);
    }
  }
  return c;
}

// The complex form needs both values present; the checker confirms the form and the size before it
// calls this.
std::vector<Gaussian> AnswerValues(const vordane::Answer& answer) {
  std::vector<Gaussian> values;
  switch (answer.form) {
    case AnswerForm::kRoot:
    case AnswerForm::kTwoRoots:
    case AnswerForm::kPair:
      for (const vordane::Number& v : answer.values) values.push_back({ExactValue(v), 0});
      break;
    case AnswerForm::kComplexRoots: {
      const Rational re = ExactValue(answer.values[0]), im = ExactValue(answer.values[1]);
      values = {{re, im}, {re, -im}};
      break;
    }
    default:
      // The three kinds this checker knows have no other answers.
      break;
  }
  return values;
}

std::vector<std::string> CheckModelProblem(const vordane::SheetModel& sheet,
                                           const vordane::MathProblem& problem) {
  return ProblemChecker(sheet, problem).Run();
}

std::vector<std::string> CheckSheetModel(const vordane::SheetModel& sheet) {
  std::vector<std::string> faults;
  // A wrong count is reported without stopping, so the problems that are there still get checked.
  if (static_cast<int>(sheet.problems.size()) != sheet.count) {
    faults.push_back("the sheet has " + std::to_string(sheet.problems.size()) + " problems for " +
                     std::to_string(sheet.count));
  }
  for (size_t i = 0; i < sheet.problems.size(); ++i) {
    const vordane::MathProblem& problem = sheet.problems[i];
    if (problem.number != static_cast<int>(i) + 1) {
      faults.push_back("problem " + std::to_string(i + 1) + " is numbered " +
                       std::to_string(problem.number));
    }
    for (std::string& fault : CheckModelProblem(sheet, problem)) faults.push_back(fault);
  }
  return faults;
}

}  // namespace vordane::testing
