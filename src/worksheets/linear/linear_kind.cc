/*
 * Draws linear equations and turns them into the mathematical model, with the right root and the
 * wrong ones students reach. DrawLinearSheet fills a table of a, b and c, and LinearMathProblems
 * converts it; Generate chains the two. ApplyMistake works backwards from a finished MathProblem,
 * so it relies on the term order LinearMathProblems writes: the x term, then the constant, then
 * the right side.
 */
#include "worksheets/linear/linear_kind.h"

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"

namespace vordane {

const KindInfo& LinearKind::info() const {
  static const KindInfo kInfo{
      .name = "linear",
      .words = N_("Linear Equations"),
      .root_types = {{"whole", N_("Whole Roots")},
                     {"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"decimal", N_("Decimal Roots")}},
      .levels = {"ax + b = c with a, b and c up to 10", "a, b and c up to 20",
                 "a, b and c up to 30", "a, b and c up to 40", "a, b and c up to 50"},
      .directions = N_("Solve each equation."),
      .sheet_key = 1,
  };
  return kInfo;
}

namespace {

// The mistakes of ax + b = c, in the order a multiple-choice problem
// offers them.
enum LinearMistake { kAddedB, kLostSign, kDividedWrongWay, kDividedFirst, kMultiplied };
// Entries must stay in the order of LinearMistake, because ApplyMistake takes a position in this
// table as its index and switches on the enumerators.
constexpr Mistake kLinearMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "added b"), N_("Added b to both sides instead of subtracting it")},
    {NC_("mistake", "sign of the answer"), N_("Lost the sign of the answer")},
    {NC_("mistake", "divided the wrong way"),
     N_("Divided a by c \u2212 b instead of c \u2212 b by a")},
    {NC_("mistake", "divided first"), N_("Divided c by a before subtracting b")},
    {NC_("mistake", "multiplied by a"), N_("Multiplied by a instead of dividing by it")},
};

}  // namespace

std::span<const Mistake> LinearKind::Mistakes() const { return kLinearMistakes; }

// Recomputes the root with one wrong step. Gives nullopt when the problem is not a single equation
// with a single value, when the index is unknown, or when the mistake has no result.
std::optional<Answer> LinearKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  if (problem.equations.size() != 1 || problem.answer.values.size() != 1) return std::nullopt;
  // ax + b = c, as the problem writes it.
  const Equation& e = problem.equations[0];
  // Both left terms must be present, even for a problem built elsewhere; the check above does not
  // count terms.
  const Rational a = e.left.terms[0].coefficient.value;
  const Rational b = e.left.terms[1].coefficient.value;
  const Rational c = e.right.terms[0].coefficient.value;
  std::optional<Rational> x;
  // For 2x + 4 = 10, whose root is 3, the cases give in order 7, −3, 1/3, 1 and 12.
  switch (index) {
    case kAddedB:
      x = (c + b) / a;
      break;
    case kLostSign:
      x = ((c - b) / a).Negated();
      break;
    case kDividedWrongWay:
      // When c equals b, as in 2x + 4 = 4, the root is 0 and a / (c − b) would divide by zero, so
      // x stays empty.
      if (!(c - b).is_zero()) x = a / (c - b);
      break;
    case kDividedFirst:
      x = c / a - b;
      break;
    case kMultiplied:
      x = (c - b) * a;
      break;
    default:
      break;
  }
  if (!x) return std::nullopt;
  // Copying the right answer keeps its form; only the value is replaced.
  Answer answer = problem.answer;
  answer.values = {WrittenAs(problem.answer.values[0], *x)};
  return answer;
}

const Kind& TheLinearKind() {
  static const LinearKind kKind;
  return kKind;
}

LinearProblemTable DrawLinearSheet(RandomSource& random, const JobOptions& options, int count,
                                   const ProgressFn& progress) {
  const LinearRootType root_type = LinearRootTypeOf(options.root_type);
  DistinctDraws distinct;
  // Left empty, the filter lets every drawn problem stand.
  LinearFilter accept;
  if (options.distinct) {
    // The generator calls this before it fills in p.root, which works because LinearMathProblems
    // reads only a, b and c. Each candidate is converted alone and so is numbered 1. The lambda
    // refers to the local distinct, so it must not outlive this call, and distinctness covers one
    // sheet only.
    accept = [&](const LinearProblem& p) {
      return distinct.Accept(LinearMathProblems({p}, root_type)[0]);
    };
  }
  return GenerateLinearWorksheet(random, root_type, options.level, count, progress, accept);
}

std::vector<MathProblem> LinearKind::Generate(RandomSource& random, const JobOptions& options,
                                              int count) const {
  return LinearMathProblems(DrawLinearSheet(random, options, count),
                            LinearRootTypeOf(options.root_type));
}

std::vector<MathProblem> LinearMathProblems(const LinearProblemTable& problems,
                                            LinearRootType root_type) {
  std::vector<MathProblem> model;
  model.reserve(problems.size());
  for (const LinearProblem& p : problems) {
    MathProblem problem;
    problem.number = static_cast<int>(model.size()) + 1;
    problem.equations.push_back(
        Equation{Expression{{XTerm(Number::Integer(Whole(p.a))),
                             Term::Constant(Number::Integer(Whole(p.b)))}},
                 Expression{{Term::Constant(Number::Integer(Whole(p.c)))}}});
    // The root (c − b) / a, exactly: decimal roots are written to four
    // places, the others as a whole number or a reduced fraction.
    const Rational root = Rational::Of(Whole(p.c) - Whole(p.b), Whole(p.a));
    problem.answer.form = AnswerForm::kRoot;
    // For 3x + 1 = 2 the root 1/3 becomes 0.3333 as a decimal root and stays 1/3 otherwise. The
    // table's own root is not used, since for fractional roots it holds just the numerator.
    problem.answer.values.push_back(root_type == kLinearDecimalRoots ? Number::Decimal(root, 4)
                                                                     : Number::Exact(root));
    model.push_back(std::move(problem));
  }
  return model;
}

}  // namespace vordane
