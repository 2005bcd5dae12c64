#include "worksheets/systems/systems_kind.h"

#include "worksheets/distinct_draws.h"
#include "worksheets/math/model_builders.h"

namespace vordane {

const KindInfo& SystemsKind::info() const {
  static const KindInfo kInfo{
      .name = "systems",
      .words = N_("Systems of Equations"),
      .root_types = {{"integer", N_("Integer Roots")},
                     {"fractional", N_("Fractional Roots")},
                     {"decimal", N_("Decimal Roots"), 2}},
      .levels = {"coefficients up to 10", "coefficients up to 20", "coefficients up to 30"},
      .directions = N_("Solve each system."),
      .sheet_key = 3,
  };
  return kInfo;
}

namespace {

// The mistakes of a1x + b1y = c1, a2x + b2y = c2, in the order a
// multiple-choice problem offers them.
enum SystemsMistake { kSwapped, kSubstitutionSign, kAddedForSubtracted, kSignOfX };
constexpr Mistake kSystemsMistakes[] = {
    // TRANSLATORS: a mistake students make: its short name (in the key's
    // table of what each wrong choice stands for) and what the student did
    // (in the key and a quiz's feedback).
    {NC_("mistake", "x and y swapped"), N_("Gave the value of x for y and the value of y for x")},
    {NC_("mistake", "substitution sign slip"),
     N_("Found y, then put it into the equation for x with the wrong sign")},
    {NC_("mistake", "added for subtracted"),
     N_("Eliminated y by adding the equations where they had to be subtracted")},
    {NC_("mistake", "sign of x"), N_("Lost the sign of x, then found y from it")},
};

// One equation a·x + b·y = c as the problem writes it.
struct Row {
  Rational a, b, c;
};

Row RowOf(const Equation& e) {
  return Row{e.left.terms[0].coefficient.value, e.left.terms[1].coefficient.value,
             e.right.terms[0].coefficient.value};
}

}  // namespace

std::span<const Mistake> SystemsKind::Mistakes() const { return kSystemsMistakes; }

std::optional<Answer> SystemsKind::ApplyMistake(const MathProblem& problem, size_t index) const {
  if (problem.equations.size() != 2 || problem.answer.values.size() != 2) return std::nullopt;
  const Row rows[] = {RowOf(problem.equations[0]), RowOf(problem.equations[1])};
  // The first equation with both unknowns: the one x and y are found from
  // once the other is known.
  const Row* both = nullptr;
  for (const Row& row : rows) {
    if (both == nullptr && !row.a.is_zero() && !row.b.is_zero()) both = &row;
  }
  const Rational x = problem.answer.values[0].value;
  const Rational y = problem.answer.values[1].value;
  std::optional<std::pair<Rational, Rational>> found;
  switch (index) {
    case kSwapped:
      found = {y, x};
      break;
    case kSubstitutionSign:
      // a·x + b·y = c solved as x = (c + b·y)/a.
      if (both != nullptr) found = {(both->c + both->b * y) / both->a, y};
      break;
    case kAddedForSubtracted: {
      // b2·(1) + b1·(2) in place of b2·(1) − b1·(2).
      const Row& p = rows[0];
      const Row& q = rows[1];
      const Rational denominator = p.a * q.b + q.a * p.b;
      if (p.b.is_zero() || q.b.is_zero() || denominator.is_zero()) break;
      const Rational wrong_x = (p.c * q.b + q.c * p.b) / denominator;
      found = {wrong_x, (p.c - p.a * wrong_x) / p.b};
      break;
    }
    case kSignOfX:
      if (both != nullptr && !x.is_zero()) {
        found = {x.Negated(), (both->c - both->a * x.Negated()) / both->b};
      }
      break;
    default:
      break;
  }
  if (!found) return std::nullopt;
  Answer answer = problem.answer;
  answer.values = {WrittenAs(problem.answer.values[0], found->first),
                   WrittenAs(problem.answer.values[1], found->second)};
  return answer;
}

const Kind& TheSystemsKind() {
  static const SystemsKind kKind;
  return kKind;
}

SystemsProblemTable DrawSystemsSheet(RandomSource& random, const JobOptions& options, int count,
                                     const ProgressFn& progress) {
  const SystemsRanges ranges = SystemsRangesFor(options.level, options.places);
  const SystemsRootType root_type = SystemsRootTypeOf(options.root_type);
  DistinctDraws distinct;
  SystemsFilter accept;
  if (options.distinct) {
    accept = [&](const SystemsProblem& p) {
      SystemsProblemTable one(4);
      one[1] = p;
      return distinct.Accept(SystemsMathProblems(one, root_type, 1, ranges.DecimalPlaces)[0]);
    };
  }
  return GenerateSystemsWorksheet(random, root_type, ranges, count, progress, accept);
}

std::vector<MathProblem> SystemsKind::Generate(RandomSource& random, const JobOptions& options,
                                               int count) const {
  return SystemsMathProblems(DrawSystemsSheet(random, options, count),
                             SystemsRootTypeOf(options.root_type), count, options.places);
}

std::vector<MathProblem> SystemsMathProblems(const SystemsProblemTable& table,
                                             SystemsRootType root_type, int count,
                                             int places_of_sheet) {
  // Decimal constants are written with two places on the classic page and
  // are exact decimals of at most two places; solutions have the sheet's
  // places (two when a table was made without them).
  const bool decimal = root_type == kSystemsDecimalRoots;
  // The -1 is never used: both lambdas below read places only when decimal is true.
  const int places = decimal ? (places_of_sheet > 0 ? places_of_sheet : 2) : -1;
  const auto value = [&](float v, float denominator) {
    if (decimal) return Number::Decimal(DecimalValue(v, places), places);
    // Integer roots pass 1 because their XDen and YDen are not set and default to 0, which cannot
    // be a denominator. Fractional parts arrive signed and unreduced, such as 6 and -4.
    return Number::Exact(
        Rational::Of(Whole(v), root_type == kSystemsFractionalRoots ? Whole(denominator) : 1));
  };
  const auto equation = [&](float a, float b, float c) {
    // The constant is read at two places whatever the sheet's own number of places.
    const Number constant =
        decimal ? Number::Decimal(DecimalValue(c, 2), places) : Number::Integer(Whole(c));
    return Equation{
        Expression{{XTerm(Number::Integer(Whole(a))), YTerm(Number::Integer(Whole(b)))}},
        Expression{{Term::Constant(constant)}}};
  };
  std::vector<MathProblem> model;
  model.reserve(static_cast<size_t>(count));
  // Table entries start at 1 and the model at 0, so problem k ends up at model[k - 1]. The table
  // needs at least count + 1 entries.
  for (int k = 1; k <= count; ++k) {
    const SystemsProblem& p = table[static_cast<size_t>(k)];
    MathProblem problem;
    problem.number = k;
    problem.equations = {equation(p.A1, p.B1, p.C1), equation(p.A2, p.B2, p.C2)};
    problem.answer.form = AnswerForm::kPair;
    problem.answer.values = {value(p.X, p.XDen), value(p.Y, p.YDen)};
    model.push_back(std::move(problem));
  }
  return model;
}

}  // namespace vordane
