#include "worksheets/inequality/inequality_kind.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "services/number_text.h"
#include "worksheets/distinct_draws.h"
#include "worksheets/kind_draws.h"
#include "worksheets/linear_sides.h"

namespace vordane {
namespace {

ValueType TypeOf(int root_type) {
  constexpr ValueType kTypes[] = {ValueType::kWhole, ValueType::kInteger, ValueType::kFractional};
  return kTypes[root_type - 1];
}

Rational R(int64_t n) { return Rational::Of(n); }

constexpr int64_t kCoefficients = 9;
constexpr int64_t kNumbers = 12;

int64_t Range(int level) { return level <= 2 ? 10 : 12; }

// A coefficient of x at least 2 in size, with the sign asked (0: either),
// that keeps the numbers whole for a boundary of that denominator.
int64_t DrawCoefficient(RandomSource& random, const Rational& boundary, int sign) {
  const int64_t d = boundary.denominator;
  const int64_t most = std::max<int64_t>(1, kCoefficients / d);
  for (;;) {
    int64_t k = d * DrawBetween(random, 1, most);
    if (sign < 0 || (sign == 0 && OneIn(random, 2))) k = -k;
    if (std::llabs(k) >= 2) return k;
  }
}

Relation DrawRelation(RandomSource& random) {
  constexpr Relation kRelations[] = {Relation::kLess, Relation::kLessOrEqual, Relation::kGreater,
                                     Relation::kGreaterOrEqual};
  return kRelations[RandomInt(random, 4) - 1];
}

bool Strict(Relation relation) {
  return relation == Relation::kLess || relation == Relation::kGreater;
}

// The solution set of x `relation` p.
Interval HalfLine(Relation relation, const Rational& p) {
  Interval interval;
  if (relation == Relation::kLess || relation == Relation::kLessOrEqual) {
    interval.upper = Number::Exact(p);
    interval.upper_closed = !Strict(relation);
  } else {
    interval.lower = Number::Exact(p);
    interval.lower_closed = !Strict(relation);
  }
  return interval;
}

// One inequality whose solutions are x `final` p, written as
// side relation number: ax + b < c (levels 1 and 2) or
// a(x + b) + c < dx + e (level 3).
Node OneInequality(RandomSource& random, int level, Relation final, const Rational& p) {
  if (level <= 2) {
    const int64_t a = DrawCoefficient(random, p, level == 1 ? 1 : -1);
    const int64_t b = DrawSigned(random, kNumbers);
    const Rational c = R(a) * p + R(b);
    const Relation written = a > 0 ? final : Flipped(final);
    return RelationNode(SideNode({UnknownPiece(R(a)), NumberPiece(R(b))}), written, NumberNode(c));
  }
  const int64_t net = DrawCoefficient(random, p, 0);
  int64_t d = 0;
  do d = DrawSigned(random, kCoefficients);
  while (std::llabs(d + net) < 2);
  const int64_t a = d + net;
  const int64_t b = DrawSigned(random, kNumbers);
  const int64_t c = DrawSigned(random, kNumbers);
  const Rational e = R(net) * p + R(a * b + c);
  const Relation written = net > 0 ? final : Flipped(final);
  return RelationNode(SideNode({GroupPiece(R(a), R(b)), NumberPiece(R(c))}), written,
                      SideNode({UnknownPiece(R(d)), NumberPiece(e)}));
}

MathProblem DrawProblem(RandomSource& random, const JobOptions& options) {
  const ValueType type = TypeOf(options.root_type);
  const int64_t range = Range(options.level);
  MathProblem problem;
  problem.answer.form = AnswerForm::kSolutionSet;
  if (options.level <= 3) {
    const Relation final = DrawRelation(random);
    const Rational p = DrawValue(random, type, range, 5);
    problem.statement = OneInequality(random, options.level, final, p);
    problem.answer.intervals = {HalfLine(final, p)};
    return problem;
  }
  // Two boundaries p < q.
  Rational p, q;
  do {
    p = DrawValue(random, type, range, 5);
    q = DrawValue(random, type, range, 5);
  } while (!(p < q));
  if (options.level == 4) {
    // p (<|≤) x (<|≤) q, written c1 (<|≤) ax + b (<|≤) c2.
    const bool lower_closed = OneIn(random, 2);
    const bool upper_closed = OneIn(random, 2);
    const int64_t d = CommonDenominator({p, q});
    const int64_t most = std::max<int64_t>(1, kCoefficients / d);
    int64_t a = d * DrawSigned(random, most);
    const int64_t b = DrawSigned(random, kNumbers);
    const auto below = [](bool closed) {
      return closed ? Relation::kLessOrEqual : Relation::kLess;
    };
    const Node middle = SideNode({UnknownPiece(R(a)), NumberPiece(R(b))});
    if (a > 0) {
      problem.statement =
          RelationNode({NumberNode(R(a) * p + R(b)), middle, NumberNode(R(a) * q + R(b))},
                       {below(lower_closed), below(upper_closed)});
    } else {
      problem.statement =
          RelationNode({NumberNode(R(a) * q + R(b)), middle, NumberNode(R(a) * p + R(b))},
                       {below(upper_closed), below(lower_closed)});
    }
    Interval interval;
    interval.lower = Number::Exact(p);
    interval.lower_closed = lower_closed;
    interval.upper = Number::Exact(q);
    interval.upper_closed = upper_closed;
    problem.answer.intervals = {interval};
    return problem;
  }
  // x (<|≤) p or x (>|≥) q, each written as an inequality of its own.
  const Relation first = OneIn(random, 2) ? Relation::kLess : Relation::kLessOrEqual;
  const Relation second = OneIn(random, 2) ? Relation::kGreater : Relation::kGreaterOrEqual;
  Node one = OneInequality(random, RandomInt(random, 2), first, p);
  Node two = OneInequality(random, RandomInt(random, 2), second, q);
  problem.statement = ListNode({std::move(one), std::move(two)}, Join::kOr);
  problem.answer.intervals = {HalfLine(first, p), HalfLine(second, q)};
  return problem;
}

// The steps of one inequality side relation side, or nullopt when it is
// not one this kind writes.
std::optional<LinearSolution> SolveOne(const Node& relation) {
  if (relation.kind != NodeKind::kRelation || relation.children.size() != 2) return std::nullopt;
  const auto left = SideOf(relation.children[0]);
  const auto right = SideOf(relation.children[1]);
  if (!left || !right) return std::nullopt;
  return SolveLinear(*left, relation.relations[0], *right);
}

// The chain c1 < ax + b ≤ c2: the number taken from all three parts, the
// division by a (turning both signs when a is negative), and the chain
// read from its smaller end.
std::vector<Step> ChainSteps(const Node& chain) {
  const auto middle = SideOf(chain.children[1]);
  if (!middle || chain.children[0].kind != NodeKind::kNumber ||
      chain.children[2].kind != NodeKind::kNumber) {
    return {};
  }
  const LinearForm form = FormOf(*middle);
  Rational low = chain.children[0].number.value;
  Rational high = chain.children[2].number.value;
  Relation r1 = chain.relations[0];
  Relation r2 = chain.relations[1];
  const auto chained = [](Node a, Relation first, Node b, Relation second, Node c) {
    TreeEquation e = Relate(std::move(a), first, std::move(b));
    e.more.emplace_back(second, std::move(c));
    return e;
  };
  std::vector<Step> steps;
  if (!form.constant.is_zero()) {
    const Rational b = form.constant;
    low = low - b;
    high = high - b;
    steps.push_back(EquationsStep(
        b.is_negative() ? StepWords(N_("add %s to all three parts"), {StepNumber(b.Abs())})
                        : StepWords(N_("subtract %s from all three parts"), {StepNumber(b)}),
        {chained(NumberNode(low), r1, UnknownTerm(Variable::kX, form.x), r2, NumberNode(high))}));
  }
  const Rational a = form.x;
  const Node x = VariableNode(Variable::kX);
  if (a == Rational::Of(1)) return steps;
  low = low / a;
  high = high / a;
  if (a.is_negative()) {
    steps.push_back(
        EquationsStep(StepWords(N_("divide all three parts by %s; dividing by a negative number "
                                   "turns both signs"),
                                {StepNumber(a)}),
                      {chained(NumberNode(low), Flipped(r1), x, Flipped(r2), NumberNode(high))}));
    steps.push_back(EquationsStep(StepWords(N_("read it from the smaller end")),
                                  {chained(NumberNode(high), r2, x, r1, NumberNode(low))}));
  } else {
    steps.push_back(EquationsStep(StepWords(N_("divide all three parts by %s"), {StepNumber(a)}),
                                  {chained(NumberNode(low), r1, x, r2, NumberNode(high))}));
  }
  return steps;
}

// Each inequality of "one or two" solved in turn, the other standing
// beside it.
std::vector<Step> EitherSteps(const Node& either) {
  std::vector<TreeEquation> current;
  std::vector<LinearSolution> solutions;
  for (const Node& part : either.children) {
    const auto solution = SolveOne(part);
    if (!solution) return {};
    solutions.push_back(*solution);
    current.push_back(Relate(part.children[0], part.relations[0], part.children[1]));
  }
  // TRANSLATORS: %s is what a step does to the first (or second) of two
  // inequalities, "in the first inequality, subtract 3 from both sides".
  constexpr Message kWhich[] = {N_("in the first inequality, %s"),
                                N_("in the second inequality, %s")};
  std::vector<Step> steps;
  for (size_t i = 0; i < solutions.size() && i < 2; ++i) {
    for (const Step& step : solutions[i].steps) {
      current[i] = step.equations[0];
      steps.push_back(EquationsStep(StepWords(kWhich[i], {step.words}), current));
    }
  }
  return steps;
}

}  // namespace

const KindInfo& InequalityKind::info() const {
  static const KindInfo kInfo{
      .name = "inequality",
      .words = N_("Linear Inequalities"),
      .root_types = {{"whole", N_("Whole Boundaries")},
                     {"integer", N_("Integer Boundaries")},
                     {"fractional", N_("Fractional Boundaries")}},
      .levels = {"Two steps with a positive coefficient: 3x + 5 < 17.",
                 "Two steps with a negative coefficient, so that dividing turns the sign: "
                 "−3x + 5 ≥ 17.",
                 "Several steps, with parentheses and the unknown on both sides: "
                 "2(x − 3) + 1 ≤ 5x + 4.",
                 "Compound inequalities joined by and: −3 < 2x + 1 ≤ 7.",
                 "Compound inequalities joined by or: 2x < 4 or x − 3 > 5."},
      .directions = N_("Solve each inequality; give the solutions as an inequality and in interval "
                       "notation."),
      .sheet_key = 102,
  };
  return kInfo;
}

const Kind& TheInequalityKind() {
  static const InequalityKind kKind;
  return kKind;
}

std::vector<MathProblem> InequalityKind::Generate(RandomSource& random, const JobOptions& options,
                                                  int count) const {
  std::vector<MathProblem> problems;
  problems.reserve(static_cast<size_t>(count));
  DistinctDraws distinct;
  while (static_cast<int>(problems.size()) < count) {
    MathProblem problem = DrawProblem(random, options);
    if (options.distinct && !distinct.Accept(problem)) continue;
    problem.number = static_cast<int>(problems.size()) + 1;
    problems.push_back(std::move(problem));
  }
  return problems;
}

std::vector<Step> InequalityKind::Steps(const MathProblem& problem) const {
  const Node& statement = problem.statement;
  std::vector<Step> steps;
  if (statement.kind == NodeKind::kRelation && statement.children.size() == 3) {
    steps = ChainSteps(statement);
  } else if (statement.kind == NodeKind::kList) {
    steps = EitherSteps(statement);
  } else if (const auto solution = SolveOne(statement)) {
    steps = solution->steps;
  }
  Step answer = AnswerStep(problem.answer);
  answer.words = StepWords(N_("in interval notation"));
  steps.push_back(std::move(answer));
  return steps;
}

}  // namespace vordane
