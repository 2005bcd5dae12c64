/*
 * Draws quadratic equations, turns them into mathematical problems with their answers, and works
 * out the wrong answers that typical mistakes would give. DrawQuadraticSheet produces the raw
 * coefficients and roots, and QuadraticMathProblems converts them; Generate is the two in
 * sequence. ApplyMistake works the other way, recovering a, b and c from a finished problem and
 * misapplying the quadratic formula to them. It therefore relies on the term order and whole
 * coefficients that QuadraticMathProblems writes.
 */
#include "worksheets/quadratic/quadratic_kind.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"

namespace vordane {

const KindInfo& QuadraticKind::info() const {
  // The root types follow the numbering of QuadraticRootType from 1. The level texts restate
  // ValueRange and DenominatorRange, so level 3 reads 30 and 6; a change to those functions has to
  // be repeated here.
  static const KindInfo kInfo{
      .name = "quadratic",
      .words = N_("Quadratic Equations"),
      .root_types = {{"whole", N_("Whole Roots")},
                     {"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"complex", N_("Complex Roots")}},
      .levels = {"roots (and their numerators) up to 10, denominators up to 2",
                 "roots up to 20, denominators up to 4", "roots up to 30, denominators up to 6",
                 "roots up to 40, denominators up to 8", "roots up to 50, denominators up to 10"},
      .directions = N_("Solve each equation."),
      .sheet_key = 2,
  };
  return kInfo;
}

namespace {

// The mistakes of ax² + bx + c = 0, in the order a multiple-choice problem
// offers them; the first and third apply to rational roots, the second and
// last to complex ones.
enum QuadraticMistake {
  kRootSigns,
  kMinusB,
  kOneRoot,
  kAForTwoA,
  kRootOverTwoA,
  kRealRoot,
};
// Entries stand in the order of QuadraticMistake, whose values ApplyMistake compares its index
// with, so a new mistake goes into both at the same place.
constexpr Mistake kQuadraticMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "signs of the roots"),
     N_("Took the numbers in the factors for the roots: both signs flipped")},
    {NC_("mistake", "b without its minus"),
     N_("Used b instead of \u2212b in the quadratic formula")},
    {NC_("mistake", "one root only"), N_("Forgot the \u00b1: gave one root only")},
    {NC_("mistake", "a instead of 2a"), N_("Divided by a instead of 2a in the quadratic formula")},
    {NC_("mistake", "only the root over 2a"),
     N_("Divided only the square root by 2a, not \u2212b")},
    {NC_("mistake", "root of a negative as real"),
     N_("Took the square root of the negative discriminant as a real number, dropping the i")},
};

// Makes a whole number a Rational, so that a division such as 5 / 2 is not cut to 2 by integer
// arithmetic.
Rational R(int64_t n) { return Rational::Of(n); }

// The whole square root of n ≥ 0, when n is a square.
std::optional<int64_t> WholeRoot(int64_t n) {
  if (n < 0) return std::nullopt;
  // The double result may be off by rounding for large n, so the two loops move r to the largest
  // whole number whose square is at most n. For 49 that is 7, which is returned; for 50 it is also
  // 7, but 49 differs from 50 and there is no result.
  auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  if (r * r != n) return std::nullopt;
  return r;
}

Answer Roots(Rational x1, Rational x2) {
  Answer answer;
  answer.form = AnswerForm::kTwoRoots;
  answer.values = {Number::Exact(x1), Number::Exact(x2)};
  return answer;
}

// The sign of im is dropped because re ± im·i names the same pair either way.
Answer Complex(Rational re, Rational im) {
  Answer answer;
  answer.form = AnswerForm::kComplexRoots;
  answer.values = {Number::Exact(re), Number::Exact(im.Abs())};
  return answer;
}

}  // namespace

std::span<const Mistake> QuadraticKind::Mistakes() const { return kQuadraticMistakes; }

std::optional<Answer> QuadraticKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  // Only a single equation with three terms on the left can be read by position below.
  if (problem.equations.size() != 1 || problem.equations[0].left.terms.size() != 3) {
    return std::nullopt;
  }
  // ax² + bx + c = 0 as the problem writes it; the formula's parts
  // (−b ± √D) / 2a with D = b² − 4ac.
  const std::vector<Term>& terms = problem.equations[0].left.terms;
  // Only numerators are read, so the coefficients must be whole, and a must not be 0 because the
  // formulas divide by 2a.
  const int64_t a = terms[0].coefficient.value.numerator;
  const int64_t b = terms[1].coefficient.value.numerator;
  const int64_t c = terms[2].coefficient.value.numerator;
  const int64_t d = b * b - 4 * a * c;
  const bool complex = problem.answer.form == AnswerForm::kComplexRoots;
  const Rational two_a = R(2 * a);
  // For x² − 4x + 13 = 0, D is −36, so re = 2 and im = 3. The mistakes then give −2 ± 3i, 4 ± 6i,
  // 4 ± 3i, and the real roots −1 and 5.
  if (complex) {
    // x = re ± im·i, re = −b/2a, im = √(−D)/2a.
    const std::optional<int64_t> root = WholeRoot(-d);
    if (!root) return std::nullopt;
    const Rational re = R(-b) / two_a;
    const Rational im = (R(*root) / two_a).Abs();
    switch (index) {
      case kMinusB:
        return Complex(re.Negated(), im);
      case kAForTwoA:
        return Complex(R(2) * re, R(2) * im);
      case kRootOverTwoA:
        return Complex(R(-b), im);
      case kRealRoot:
        return Roots(re - im, re + im);
      default:
        return std::nullopt;
    }
  }
  const std::optional<int64_t> root = WholeRoot(d);
  if (!root) return std::nullopt;
  // For x² − 5x + 6 = 0, s is 1 and the roots are 3 and 2. The mistakes give −3 and −2, 3 alone, 6
  // and 4, and 11/2 and 9/2. kMinusB yields nothing here, since using b for −b gives the same pair
  // as kRootSigns.
  const Rational s = R(*root);
  const Rational x1 = (R(-b) + s) / two_a;
  const Rational x2 = (R(-b) - s) / two_a;
  switch (index) {
    case kRootSigns:
      return Roots(x1.Negated(), x2.Negated());
    case kOneRoot: {
      // With a zero discriminant both roots coincide, so giving one root would be no mistake.
      if (s.is_zero()) return std::nullopt;
      Answer one;
      one.form = AnswerForm::kRoot;
      one.values = {Number::Exact(x1)};
      return one;
    }
    case kAForTwoA:
      return Roots(R(2) * x1, R(2) * x2);
    case kRootOverTwoA:
      return Roots(R(-b) + s / two_a, R(-b) - s / two_a);
    default:
      return std::nullopt;
  }
}

const Kind& TheQuadraticKind() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const QuadraticKind kKind;
  return kKind;
}

QuadraticProblemTable DrawQuadraticSheet(RandomSource& random, const JobOptions& options, int count,
                                         const ProgressFn& progress) {
  const QuadraticRootType root_type = QuadraticRootTypeOf(options.root_type);
  DistinctDraws distinct;
  QuadraticFilter accept;
  // Without this option accept stays empty and no problem is redrawn. The lambda holds references
  // to locals, so it must not be used after this function returns.
  if (options.distinct) {
    accept = [&](const QuadraticProblem& p) {
      // Each candidate is converted in a table of its own and so is numbered 1; its place on the
      // sheet cannot make two equal problems look different.
      return distinct.Accept(QuadraticMathProblems({p}, root_type)[0]);
    };
  }
  return GenerateQuadraticWorksheet(random, root_type, options.level, count, progress, accept);
}

std::vector<MathProblem> QuadraticKind::Generate(RandomSource& random, const JobOptions& options,
                                                 int count) const {
  return QuadraticMathProblems(DrawQuadraticSheet(random, options, count),
                               QuadraticRootTypeOf(options.root_type));
}

std::vector<MathProblem> QuadraticMathProblems(const QuadraticProblemTable& problems,
                                               QuadraticRootType root_type) {
  std::vector<MathProblem> model;
  model.reserve(problems.size());
  for (const QuadraticProblem& p : problems) {
    MathProblem problem;
    problem.number = static_cast<int>(model.size()) + 1;
    // Three terms are passed even when b or c is 0, as with roots 3 and −3, where b is 0;
    // ApplyMistake counts on finding three.
    problem.equations.push_back(Equation{
        Expression{{XTerm(Number::Integer(Whole(p.a)), 2), XTerm(Number::Integer(Whole(p.b))),
                    Term::Constant(Number::Integer(Whole(p.c)))}},
        Expression{{Term::Constant(Number::Integer(0))}}});
    const RootRecord& r = p.r;
    Answer& answer = problem.answer;
    switch (root_type) {
      case kQuadraticFractionalRoots:
        answer.form = AnswerForm::kTwoRoots;
        // Slots 1 to 4 holding 3, 2, −1, 4 mean the roots 3/2 and −1/4.
        answer.values = {Number::Exact(Rational::Of(Whole(r[1]), Whole(r[2]))),
                         Number::Exact(Rational::Of(Whole(r[3]), Whole(r[4])))};
        break;
      case kQuadraticComplexRoots:
        answer.form = AnswerForm::kComplexRoots;
        // The drawn imaginary part may be negative: 2 and −3 become 2 ± 3i. The equation is
        // unaffected, as c uses only the square of im.
        answer.values = {Number::Integer(Whole(r[1])), Number::Integer(std::abs(Whole(r[2])))};
        break;
      default:
        answer.form = AnswerForm::kTwoRoots;
        answer.values = {Number::Integer(Whole(r[1])), Number::Integer(Whole(r[2]))};
        break;
    }
    model.push_back(std::move(problem));
  }
  return model;
}

}  // namespace vordane
