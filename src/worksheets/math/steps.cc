/*
 * Builds the worked solution of a linear, quadratic or two-equation problem as a list of steps,
 * from the problem's equations and its stored answer. WorkedSteps picks a builder by the answer's
 * form; the builder sums like terms with Collect and checks that the equations have the shape it
 * can explain. When they have not, the answer alone is returned as one step. Otherwise it computes
 * in exact Rationals and ends with AnswerStep, so the last line is the stored answer, not a
 * recomputed one. The answer therefore has to belong to the equations.
 */
#include "worksheets/math/steps.h"

#include <cstdlib>
#include <numeric>
#include <optional>
#include <utility>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

const Rational kZero = Rational::Of(0);
const Rational kOne = Rational::Of(1);

// The coefficients of one side of an equation.
struct Side {
  Rational square, x, y, constant;
};

// Adds up like terms, so 3x + 2 − x gives x = 2 and constant = 2. A kind of term that does not
// occur keeps its default-constructed Rational, which the callers test with is_zero().
Side Collect(const Expression& expression) {
  Side side;
  for (const Term& t : expression.terms) {
    const Rational& c = t.coefficient.value;
    // Power 2 goes to square; x with any other power is counted as a plain x term.
    if (t.variable == Variable::kX) {
      (t.power == 2 ? side.square : side.x) = (t.power == 2 ? side.square : side.x) + c;
    } else if (t.variable == Variable::kY) {
      side.y = side.y + c;
    } else {
      side.constant = side.constant + c;
    }
  }
  return side;
}

Node X() { return VariableNode(Variable::kX); }
Node Zero() { return NumberNode(kZero); }

Node XTermNode(Rational coefficient) {
  return TermNode(Term{Number::Exact(coefficient), Variable::kX, 1});
}

Node Value(const Rational& value) { return NumberNode(Number::Exact(value)); }

// The words of a step and the numbers they name.
Node Words(Message message, std::vector<Node> arguments = {}) {
  return WordsNode(message, std::move(arguments));
}

// Leaves the step's statement empty, so this is for steps that equations can express.
Step MakeStep(Node words, std::vector<TreeEquation> equations,
              StepRole role = StepRole::kEquivalent, StepJoin join = StepJoin::kOr) {
  return Step{std::move(words), std::move(equations), join, role, {}};
}

TreeEquation Eq(Node left, Node right, Relation relation = Relation::kEquals) {
  return TreeEquation{std::move(left), std::move(right), relation, {}};
}

}  // namespace

// Reads answer.values by position, so the form must match how many values there are: one for
// kRoot, two for the other forms with a case here.
Step AnswerStep(const Answer& answer) {
  const auto relation = [](const Number& n) {
    return n.approximate ? Relation::kApproximately : Relation::kEquals;
  };
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      // The relation sign and the role come from the same flag, so a root written with ≈ is also
      // marked kRounded.
      return MakeStep(NoWords(), {Eq(X(), NumberNode(v[0]), relation(v[0]))},
                      v[0].approximate ? StepRole::kRounded : StepRole::kEquivalent);
    case AnswerForm::kTwoRoots:
      return MakeStep(NoWords(), {Eq(X(), NumberNode(v[0])), Eq(X(), NumberNode(v[1]))});
    case AnswerForm::kComplexRoots: {
      // An imaginary part of 1 is left out, giving "2 ± i". The single ± equation stands for both
      // roots, values[0] being the real part and values[1] the imaginary one.
      Node imaginary =
          v[1].value == kOne ? ImaginaryNode() : ProductNode({NumberNode(v[1]), ImaginaryNode()});
      return MakeStep(NoWords(), {Eq(X(), PlusMinusNode(NumberNode(v[0]), std::move(imaginary)))});
    }
    case AnswerForm::kPair:
      // x and y hold together, hence kAnd; each has its own relation because one value may be
      // rounded while the other is exact.
      return MakeStep(NoWords(),
                      {Eq(X(), NumberNode(v[0]), relation(v[0])),
                       Eq(VariableNode(Variable::kY), NumberNode(v[1]), relation(v[1]))},
                      StepRole::kEquivalent, StepJoin::kAnd);
    default:
      break;
  }
  // Other forms leave equations empty and carry the whole answer as one tree in statement.
  Step step;
  step.statement = AnswerNode(answer);
  return step;
}

namespace {

// ---- ax + b = c --------------------------------------------------------

std::vector<Step> LinearSteps(const MathProblem& problem) {
  const Side left = Collect(problem.equations[0].left);
  const Side right = Collect(problem.equations[0].right);
  std::vector<Step> steps;
  // The steps below need x on the left only and a coefficient that can be divided by; anything
  // else gets the bare answer.
  if (!left.square.is_zero() || !left.y.is_zero() || !right.x.is_zero() || left.x.is_zero()) {
    steps.push_back(AnswerStep(problem.answer));
    return steps;
  }
  // For 2x + 3 = 11, a = 2, b = 3, c = 11 and d = 8, and the lines are 2x = 11 − 3, 2x = 8, x =
  // 8/2, x = 4.
  const Rational a = left.x, b = left.constant, c = right.constant;
  const Rational d = c - b;
  if (!b.is_zero()) {
    // The sign of b chooses the verb, so the number named in the words is positive; the equation
    // shows the operation before it is worked out.
    Node words = b.is_negative() ? Words(N_("add %s to both sides"), {Value(b.Abs())})
                                 : Words(N_("subtract %s from both sides"), {Value(b)});
    steps.push_back(MakeStep(
        std::move(words), {Eq(XTermNode(a), SumNode({NumberNode(c), NumberNode(b.Negated())}))}));
    // With a = 1 the difference is the answer itself.
    if (!(a == kOne)) steps.push_back(MakeStep(NoWords(), {Eq(XTermNode(a), NumberNode(d))}));
  }
  const bool decimal = problem.answer.values[0].is_decimal();
  if (!(a == kOne)) {
    Node words = Words(N_("divide both sides by %s"), {Value(a)});
    // d/a as written is the answer itself when it is already in lowest terms.
    const bool reduced =
        !a.is_negative() && std::gcd(std::llabs(d.numerator), a.numerator) == 1 && d.is_integer();
    // For 3x = 8 the fraction 8/3 is already final, so the answer takes the words of the division
    // and no separate fraction line is written. With d = 0 the gcd is a itself, so 0/3 is written
    // first and then worked out.
    if (reduced && !decimal) {
      Step answer = AnswerStep(problem.answer);
      answer.words = words;
      steps.push_back(std::move(answer));
      return steps;
    }
    // The fraction is written as it stands, before reducing. For 8x = 2 with a decimal answer the
    // lines are 2/8, then 1/4, then 0.25; for 4x = 1 the reduced line would repeat 1/4 and is left
    // out.
    steps.push_back(MakeStep(words, {Eq(X(), FractionNode(NumberNode(d), NumberNode(a)))}));
    if (decimal && !reduced) steps.push_back(MakeStep(NoWords(), {Eq(X(), NumberNode(d / a))}));
  }
  steps.push_back(AnswerStep(problem.answer));
  return steps;
}

// ---- ax² + bx + c = 0 ----------------------------------------------------

// px − q, the factor whose root is q/p: "2x − 3", "x + 4", "3x".
Node Factor(const Rational& root) {
  // The root 3/2 gives p = 2 and q = 3, so 2x − 3; the root −4 gives p = 1 and q = −4, so x + 4.
  const Rational p = Rational::Of(root.denominator);
  const Rational q = Rational::Of(root.numerator);
  // A root of 0 has no constant to write. Returning the lone term also lets Grouped leave out the
  // parentheses.
  if (q.is_zero()) return XTermNode(p);
  return SumNode({XTermNode(p), NumberNode(q.Negated())});
}

// Puts parentheses around a sum only, so the roots 0 and 2 give x(x − 2).
Node Grouped(const Rational& root) {
  Node factor = Factor(root);
  if (factor.kind == NodeKind::kSum) return GroupNode(std::move(factor));
  return factor;
}

// Works backwards from the stored roots to the factors instead of searching for a factorisation.
std::vector<Step> RationalRootSteps(const MathProblem& problem, const Side& p) {
  const Rational r1 = problem.answer.values[0].value;
  const Rational r2 = problem.answer.values[1].value;
  // a(x − r1)(x − r2) = k(d1·x − n1)(d2·x − n2) with k = a / (d1·d2).
  const Rational k = p.square / Rational::Of(r1.denominator * r2.denominator);
  std::vector<Node> factors = {Grouped(r1), Grouped(r2)};
  Node product;
  // k keeps the product equal to the left side, as kFactorisation demands. 2x² − 5x − 3 has roots
  // 3 and −1/2, so k = 2/(1·2) = 1 and no number is written; 2x² − 8 has roots 2 and −2, so k = 2
  // goes in front. For −1 a minus sign is enough.
  if (k == kOne) {
    product = ProductNode(std::move(factors));
  } else if (k == kOne.Negated()) {
    product = NegateNode(ProductNode(std::move(factors)));
  } else {
    factors.insert(factors.begin(), NumberNode(k));
    product = ProductNode(std::move(factors));
  }
  std::vector<Step> steps;
  steps.push_back(
      MakeStep(Words(N_("factor")), {Eq(std::move(product), Zero())}, StepRole::kFactorisation));
  std::vector<TreeEquation> zeros = {Eq(Factor(r1), Zero())};
  // A double root has two equal factors, and setting both to zero would state the same equation
  // twice.
  if (!(r1 == r2)) zeros.push_back(Eq(Factor(r2), Zero()));
  steps.push_back(MakeStep(Words(N_("set each factor to zero")), std::move(zeros)));
  Step answer = AnswerStep(problem.answer);
  answer.words = Words(N_("solve each"));
  steps.push_back(std::move(answer));
  return steps;
}

// s·i: "i" for 1, "6i".
Node Imaginary(const Rational& s) {
  return s == kOne ? ImaginaryNode() : ProductNode({NumberNode(s), ImaginaryNode()});
}

std::vector<Step> ComplexRootSteps(const MathProblem& problem, const Side& p) {
  const Rational a = p.square, b = p.x, c = p.constant;
  // For x² − 8x + 97 = 0 this is 64 − 388 = −324. With im = 9 the root's magnitude below is 2·1·9
  // = 18, and the lines run (8 ± √(−324))/(2·1), (8 ± 18i)/2, 4 ± 9i. Taking the magnitude from
  // the answer avoids extracting a square root.
  const Rational discriminant = b * b - Rational::Of(4) * a * c;
  const Rational im = problem.answer.values[1].value;
  // √(b² − 4ac) = 2|a|·im·i, the discriminant being −(2a·im)².
  const Rational root_magnitude = Rational::Of(2) * a.Abs() * im;
  std::vector<Step> steps;
  // No unknown occurs here, so the role is kArithmetic: both sides must be the same number.
  steps.push_back(MakeStep(Words(N_("the discriminant b\u00b2 \u2212 4ac")),
                           {Eq(SumNode({PowerNode(FactorNode(Number::Exact(b)), 2),
                                        NegateNode(ProductNode({NumberNode(Rational::Of(4)),
                                                                FactorNode(Number::Exact(a)),
                                                                FactorNode(Number::Exact(c))}))}),
                               NumberNode(discriminant))},
                           StepRole::kArithmetic));
  // The denominator stays as the product 2·a to show where a was put in; the next step multiplies
  // it out.
  steps.push_back(MakeStep(
      Words(N_("the quadratic formula x = (\u2212b \u00b1 \u221a(b\u00b2 \u2212 4ac)) / 2a "
               "with the numbers put in")),
      {Eq(X(), FractionNode(
                   PlusMinusNode(NumberNode(b.Negated()), SquareRootNode(NumberNode(discriminant))),
                   ProductNode({NumberNode(Rational::Of(2)), FactorNode(Number::Exact(a))})))}));
  // TRANSLATORS: a step that works out a square root, "√(−324) = 18i": a
  // formula and its value, as the key writes them.
  steps.push_back(MakeStep(
      Words(NC_("a formula and its value", "%s = %s"),
            {SquareRootNode(NumberNode(discriminant)), Imaginary(root_magnitude)}),
      {Eq(X(), FractionNode(PlusMinusNode(NumberNode(b.Negated()), Imaginary(root_magnitude)),
                            NumberNode(Rational::Of(2) * a)))}));
  Step answer = AnswerStep(problem.answer);
  // A negative a makes this divisor negative, which only swaps the two signs of ±, so the pair of
  // roots is unchanged.
  answer.words = Words(N_("divide by %s"), {Value(Rational::Of(2) * a)});
  steps.push_back(std::move(answer));
  return steps;
}

std::vector<Step> QuadraticSteps(const MathProblem& problem) {
  const Side left = Collect(problem.equations[0].left);
  const Side right = Collect(problem.equations[0].right);
  // The formulas read a, b and c from the left side, so the right side has to be 0 and a must not
  // be; b and c may be zero.
  if (!left.y.is_zero() || left.square.is_zero() || !right.square.is_zero() || !right.x.is_zero() ||
      !right.constant.is_zero()) {
    return {AnswerStep(problem.answer)};
  }
  return problem.answer.form == AnswerForm::kComplexRoots ? ComplexRootSteps(problem, left)
                                                          : RationalRootSteps(problem, left);
}

// ---- a1·x + b1·y = c1, a2·x + b2·y = c2 ----------------------------------

class SystemSteps {
 public:
  // Keeps a reference, so the problem must outlive this object. The places of the answer's first
  // value apply to the whole system, and the answer must have at least one value.
  explicit SystemSteps(const MathProblem& problem)
      : problem_(problem), places_(problem.answer.values[0].places) {}

  // Meant for one call per object: it appends to rows_ and moves steps_ out at the end.
  std::vector<Step> Make() {
    for (const Equation& e : problem_.equations) {
      const Side left = Collect(e.left);
      const Side right = Collect(e.right);
      // Rows hold only a, b and c, so a square, a constant on the left or an unknown on the right
      // cannot be represented.
      if (!left.square.is_zero() || !right.x.is_zero() || !right.y.is_zero() ||
          !left.constant.is_zero()) {
        return {AnswerStep(problem_.answer)};
      }
      rows_.push_back(Row{left.x, left.y, right.constant});
    }
    // Eliminate the unknown whose multipliers give the smallest numbers
    // (y when both give the same); an unknown missing from an equation
    // cannot be eliminated by adding the two.
    std::optional<bool> eliminate_y;
    Rational least;
    // For 2x + y = 5 and x − y = 1, removing y gives size 8 + 3 = 11 and removing x gives 8 + 6 =
    // 14, so y goes. Trying y first with a strict comparison is what settles a tie in its favour.
    for (const bool y : {true, false}) {
      const std::optional<Rational> size = EliminationSize(y);
      if (size && (!eliminate_y || *size < least)) {
        eliminate_y = y;
        least = *size;
      }
    }
    // Happens when x and y are each missing from some equation, as in 2x = 4 and 3y = 9.
    if (!eliminate_y) return {AnswerStep(problem_.answer)};
    Eliminate(*eliminate_y);
    steps_.push_back(AnswerStep(problem_.answer));
    return std::move(steps_);
  }

 private:
  struct Row {
    Rational a, b, c;  // a·x + b·y = c
  };

  // A negative places_ means exact numbers. Constants and values pass through here, while
  // coefficients and multipliers are written exactly.
  Number Shown(const Rational& value) const {
    return places_ >= 0 ? Number::Decimal(value, places_) : Number::Exact(value);
  }

  Node Line(const Rational& a, const Rational& b) const {
    return ExpressionNode(Expression{
        {Term{Number::Exact(a), Variable::kX, 1}, Term{Number::Exact(b), Variable::kY, 1}}});
  }

  // The multipliers that make the coefficients of the unknown that goes
  // cancel: the smallest whole numbers, 1 and 1 when they already match or
  // are opposite.
  std::pair<Rational, Rational> Multipliers(bool eliminate_y) const {
    // Coefficients 4 and 6 have gcd 2, giving multipliers 3 and 2 and the common magnitude 12.
    // Signs are dropped, so the multipliers are positive and Eliminate decides between adding and
    // subtracting. Only numerators are read, so the coefficients are taken to be whole, and they
    // must not both be zero or g would be 0.
    const Rational& e1 = eliminate_y ? rows_[0].b : rows_[0].a;
    const Rational& e2 = eliminate_y ? rows_[1].b : rows_[1].a;
    const int64_t n1 = std::llabs(e1.numerator), n2 = std::llabs(e2.numerator);
    const int64_t g = std::gcd(n1, n2);
    return {Rational::Of(n2 / g), Rational::Of(n1 / g)};
  }

  // How large the numbers of an elimination are: the sum of the magnitudes
  // of both equations' numbers once multiplied; none when the unknown is
  // missing from an equation.
  std::optional<Rational> EliminationSize(bool eliminate_y) const {
    // This test has to come before Multipliers, which divides by the gcd of the two coefficients.
    for (const Row& r : rows_) {
      if ((eliminate_y ? r.b : r.a).is_zero()) return std::nullopt;
    }
    const auto [m1, m2] = Multipliers(eliminate_y);
    Rational size;
    for (const auto& [r, m] : {std::pair{rows_[0], m1}, std::pair{rows_[1], m2}}) {
      size = size + (r.a * m).Abs() + (r.b * m).Abs() + (r.c * m).Abs();
    }
    return size;
  }

  // Needs the unknown that goes to be present in both rows, which EliminationSize has established.
  // It ends with the second unknown's value; Make then adds the pair.
  void Eliminate(bool eliminate_y) {
    const Variable kept = eliminate_y ? Variable::kX : Variable::kY;
    const Variable gone = eliminate_y ? Variable::kY : Variable::kX;
    // The coefficients of the unknown that stays (k) and the one that goes (e).
    const auto k = [&](const Row& r) { return eliminate_y ? r.a : r.b; };
    const auto e = [&](const Row& r) { return eliminate_y ? r.b : r.a; };
    const Row& first = rows_[0];
    const Row& second = rows_[1];
    const auto [m1, m2] = Multipliers(eliminate_y);
    const auto scaled = [](const Row& r, const Rational& m) {
      return Row{r.a * m, r.b * m, r.c * m};
    };
    const Row s1 = scaled(first, m1), s2 = scaled(second, m2);
    // A multiplier of 1 leaves the equation as the problem shows it, so no line is written.
    if (!(m1 == kOne)) {
      steps_.push_back(MakeStep(Words(N_("multiply the first equation by %s"), {Value(m1)}),
                                {Eq(Line(s1.a, s1.b), NumberNode(Shown(s1.c)))},
                                StepRole::kImplied));
    }
    if (!(m2 == kOne)) {
      steps_.push_back(MakeStep(Words(N_("multiply the second equation by %s"), {Value(m2)}),
                                {Eq(Line(s2.a, s2.b), NumberNode(Shown(s2.c)))},
                                StepRole::kImplied));
    }
    // After scaling, the coefficients of the unknown that goes have equal magnitude: equal signs
    // cancel by subtracting, opposite signs by adding. In 2x + y = 5 and x − y = 1 they are 1 and
    // −1, so adding gives 3x = 6.
    const bool subtract = e(s1).is_negative() == e(s2).is_negative();
    const Rational coefficient = subtract ? k(s1) - k(s2) : k(s1) + k(s2);
    const Rational constant = subtract ? s1.c - s2.c : s1.c + s2.c;
    const Node kept_node = VariableNode(kept);
    const auto kept_term = [&](const Rational& c) {
      return TermNode(Term{Number::Exact(c), kept, 1});
    };
    steps_.push_back(MakeStep(subtract ? Words(N_("subtract the second equation from the first"))
                                       : Words(N_("add the two equations")),
                              {Eq(kept_term(coefficient), NumberNode(Shown(constant)))},
                              StepRole::kImplied));
    // The coefficient is zero when the two left sides are proportional, so the system must have
    // exactly one solution.
    const Rational kept_value = constant / coefficient;
    // With a coefficient of 1 the line before already reads as the unknown's value.
    if (!(coefficient == kOne)) {
      steps_.push_back(MakeStep(
          Words(N_("divide both sides by %s"), {Value(coefficient)}),
          {Eq(kept_node, FractionNode(NumberNode(Shown(constant)), NumberNode(coefficient)))},
          StepRole::kImplied));
      steps_.push_back(
          MakeStep(NoWords(), {Eq(kept_node, NumberNode(Shown(kept_value)))}, StepRole::kImplied));
    }
    // Back-substitution into the first equation.
    const Rational kf = k(first), ef = e(first);
    const Node value = NumberNode(Shown(kept_value));
    Node substituted;
    // The value is grouped whenever something stands before it, so that a negative value does not
    // put two signs side by side; a coefficient of 1 needs neither a factor nor a group.
    if (kf == kOne) {
      substituted = value;
    } else if (kf == kOne.Negated()) {
      substituted = NegateNode(GroupNode(value));
    } else {
      substituted = ProductNode({NumberNode(kf), GroupNode(value)});
    }
    Node gone_term = TermNode(Term{Number::Exact(ef), gone, 1});
    std::vector<Node> sum;
    // The first equation may lack the unknown just found, and then nothing is substituted and its
    // other term stands alone.
    if (kf.is_zero()) {
      sum = {gone_term};
    } else if (eliminate_y) {
      // Both orders keep x before y, as in the problem.
      sum = {substituted, gone_term};
    } else {
      sum = {gone_term, substituted};
    }
    steps_.push_back(
        MakeStep(Words(N_("put %s into the first equation"),
                       {RelationNode(kept_node, Relation::kEquals, NumberNode(Shown(kept_value)))}),
                 {Eq(sum.size() == 1 ? sum[0] : SumNode(sum), NumberNode(Shown(first.c)))},
                 StepRole::kImplied));
    // With x = 2 in 2x + y = 5, known is 4 and rest is 1, so the words are "subtract 4 from both
    // sides" and the line is y = 1.
    const Rational known = kf * kept_value;
    const Rational rest = first.c - known;
    Node words = NoWords();
    // When known is zero nothing moves across, so the line gets no words.
    if (!known.is_zero()) {
      words = known.is_negative()
                  ? Words(N_("add %s to both sides"), {NumberNode(Shown(known.Abs()))})
                  : Words(N_("subtract %s from both sides"), {NumberNode(Shown(known))});
    }
    steps_.push_back(MakeStep(words, {Eq(gone_term, NumberNode(Shown(rest)))}, StepRole::kImplied));
    // A coefficient of −1 is still divided out, because −y = 3 does not yet give y.
    if (!(ef == kOne)) {
      steps_.push_back(MakeStep(Words(N_("divide both sides by %s"), {Value(ef)}),
                                {Eq(VariableNode(gone), NumberNode(Shown(rest / ef)))},
                                StepRole::kImplied));
    }
  }

  const MathProblem& problem_;
  int places_;
  std::vector<Row> rows_;
  std::vector<Step> steps_;
};

}  // namespace

std::vector<Step> WorkedSteps(const MathProblem& problem) {
  // The builders index the first equation and the first value without checking, so a problem
  // lacking either gets an empty list, not even an answer step.
  if (problem.equations.empty() || problem.answer.values.empty()) return {};
  switch (problem.answer.form) {
    case AnswerForm::kRoot:
      return LinearSteps(problem);
    case AnswerForm::kTwoRoots:
    case AnswerForm::kComplexRoots:
      return QuadraticSteps(problem);
    case AnswerForm::kPair:
      // The elimination reads rows 0 and 1, so any other number of equations gets the answer
      // alone.
      if (problem.equations.size() == 2) return SystemSteps(problem).Make();
      return {AnswerStep(problem.answer)};
    default:
      // The kinds of other answers give their own steps (Kind::Steps).
      return {AnswerStep(problem.answer)};
  }
}

}  // namespace vordane
