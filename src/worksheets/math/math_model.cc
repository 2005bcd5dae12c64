/*
 * Turns flat problem and answer records into expression trees, and tells which answers are not
 * numbers alone. ProblemNode lifts flat equations through EquationNode, ExpressionNode and
 * TermNode. AnswerNode picks a builder by the answer's form: LineNode for lines, SolutionSetNode
 * and IntervalNotationNode for inequalities. Sums are built to one rule: terms of 0 are dropped,
 * an empty sum becomes the number 0, and a lone term stands without a sum around it. The functions
 * keep no state between calls.
 */
#include "worksheets/math/math_model.h"

#include <cstdlib>
#include <numeric>
#include <utility>

namespace vordane {

// Clears the denominators, takes out the common factor, then settles the sign. 2/3x + 4/3y = 2 has
// m = 3 and becomes 2x + 4y = 6; then g = 2 gives x + 2y = 3. The form and the point x0, y0 are
// left as they were.
Line InWholeNumbers(Line line) {
  const int64_t m = std::lcm(std::lcm(line.a.denominator, line.b.denominator), line.c.denominator);
  const Rational scale = Rational::Of(m);
  line.a = scale * line.a;
  line.b = scale * line.b;
  line.c = scale * line.c;
  // The scaling has cleared the denominators, so the numerators are the whole values. c takes part
  // in the common factor: 2x + 4y = 5 stays as it is, since halving it would make c a fraction
  // again.
  const int64_t g = std::gcd(std::gcd(std::llabs(line.a.numerator), std::llabs(line.b.numerator)),
                             std::llabs(line.c.numerator));
  // The test also keeps g from being a divisor when it is 0, which happens when all three numbers
  // are 0.
  if (g > 1) {
    const Rational divisor = Rational::Of(g);
    line.a = line.a / divisor;
    line.b = line.b / divisor;
    line.c = line.c / divisor;
  }
  // All three change sign together, so the line stays the same: −x + y = 2 becomes x − y = −2.
  // When a is 0, the sign of b decides.
  if (line.a.is_negative() || (line.a.is_zero() && line.b.is_negative())) {
    line.a = line.a.Negated();
    line.b = line.b.Negated();
    line.c = line.c.Negated();
  }
  return line;
}

Node TermNode(const Term& term) {
  if (term.variable == Variable::kNone) return NumberNode(term.coefficient);
  Node unknown = VariableNode(term.variable);
  if (term.power != 1) unknown = PowerNode(std::move(unknown), term.power);
  const Rational& c = term.coefficient.value;
  // A decimal coefficient is written out even when its value is 1 or −1; only other numbers shrink
  // to the bare unknown or its negation. A coefficient of 0 is not dropped here: ExpressionNode
  // and AddTerm do that before they call.
  if (!term.coefficient.is_decimal() && c == Rational::Of(1)) return unknown;
  if (!term.coefficient.is_decimal() && c == Rational::Of(-1))
    return NegateNode(std::move(unknown));
  return ProductNode({NumberNode(term.coefficient), std::move(unknown)});
}

Node ExpressionNode(const Expression& expression) {
  std::vector<Node> terms;
  for (const Term& term : expression.terms) {
    if (!term.coefficient.value.is_zero()) terms.push_back(TermNode(term));
  }
  if (terms.empty()) return NumberNode(Rational::Of(0));
  if (terms.size() == 1) return std::move(terms[0]);
  return SumNode(std::move(terms));
}

TreeEquation EquationNode(const Equation& equation) {
  return TreeEquation{
      ExpressionNode(equation.left), ExpressionNode(equation.right), Relation::kEquals, {}};
}

namespace {

const Rational kZero = Rational::Of(0);
const Rational kOne = Rational::Of(1);

Relation RelationOf(const Number& number) {
  return number.approximate ? Relation::kApproximately : Relation::kEquals;
}

// "x = v", "x ≈ v".
Node Assignment(Variable variable, const Number& value) {
  return RelationNode(VariableNode(variable), RelationOf(value), NumberNode(value));
}

// coefficient · x as a term: "x", "−x", "2/3x"; nothing for 0.
void AddTerm(std::vector<Node>& terms, const Rational& coefficient, Variable variable) {
  if (coefficient.is_zero()) return;
  terms.push_back(TermNode(Term{Number::Exact(coefficient), variable, 1}));
}

Node SumOf(std::vector<Node> terms) {
  if (terms.empty()) return NumberNode(kZero);
  if (terms.size() == 1) return std::move(terms[0]);
  return SumNode(std::move(terms));
}

// y = mx + b for a line that is not vertical.
Node SlopeInterceptNode(const Rational& slope, const Rational& intercept) {
  std::vector<Node> terms;
  AddTerm(terms, slope, Variable::kX);
  // An intercept of 0 is left out unless the slope is 0 too, where it is needed to give y = 0.
  if (!intercept.is_zero() || terms.empty()) terms.push_back(NumberNode(intercept));
  return RelationNode(VariableNode(Variable::kY), Relation::kEquals, SumOf(std::move(terms)));
}

}  // namespace

Node LineNode(const Line& line) {
  const Node x = VariableNode(Variable::kX);
  const Node y = VariableNode(Variable::kY);
  // Has to come before the divisions by b. The form is not consulted, so 2x = 6 is written x = 3
  // even as a standard form. Dividing by a relies on the rule that a and b are not both 0.
  if (line.b.is_zero()) {
    return RelationNode(x, Relation::kEquals, NumberNode(line.c / line.a));
  }
  // The equation solved for y: 2x + 3y = 12 gives the slope −2/3 and the intercept 4.
  const Rational slope = (line.a / line.b).Negated();
  const Rational intercept = line.c / line.b;
  switch (line.form) {
    // The coefficients are written as they stand; a caller that wants them whole and reduced
    // passes the line through InWholeNumbers first.
    case Line::Form::kStandard: {
      std::vector<Node> terms;
      AddTerm(terms, line.a, Variable::kX);
      AddTerm(terms, line.b, Variable::kY);
      return RelationNode(SumOf(std::move(terms)), Relation::kEquals, NumberNode(line.c));
    }
    case Line::Form::kPointSlope: {
      if (slope.is_zero()) return RelationNode(y, Relation::kEquals, NumberNode(intercept));
      // The difference is a sum with the negated number as its second term: 3 adds −3, while −1
      // adds 1 and so reads x + 1. A 0 leaves the unknown alone.
      const auto shifted = [](const Node& unknown, const Rational& at) {
        if (at.is_zero()) return unknown;
        return SumNode({unknown, NumberNode(at.Negated())});
      };
      Node run = shifted(x, line.x0);
      // Grouped before the slope is applied, because the slope multiplies or negates the whole
      // difference. With x0 = 0 the run is x alone and needs no parentheses.
      if (run.kind == NodeKind::kSum) run = GroupNode(std::move(run));
      Node right;
      // A slope of 1 or −1 is not written as a number: the right side is then the run itself or
      // its negation. For slope 2 through (1, 3) the list is y − 3 = 2(x − 1), y = 2x + 1.
      if (slope == kOne) {
        right = std::move(run);
      } else if (slope == kOne.Negated()) {
        right = NegateNode(std::move(run));
      } else {
        right = ProductNode({NumberNode(slope), std::move(run)});
      }
      // The point-slope form, then the same line as y = mx + b.
      return ListNode({RelationNode(shifted(y, line.y0), Relation::kEquals, std::move(right)),
                       SlopeInterceptNode(slope, intercept)},
                      Join::kAnd);
    }
    case Line::Form::kSlopeIntercept:
      break;
  }
  return SlopeInterceptNode(slope, intercept);
}

namespace {

// One interval as relations of x: "x < 3", "−2 ≤ x < 5", "x = 4".
Node IntervalRelation(const Interval& interval) {
  const Node x = VariableNode(Variable::kX);
  const auto below = [](bool closed) { return closed ? Relation::kLessOrEqual : Relation::kLess; };
  if (interval.lower && interval.upper) {
    // Equal ends are a single point, written x = 4; the closed flags are not looked at in this
    // case.
    if (interval.lower->value == interval.upper->value) {
      return RelationNode(x, Relation::kEquals, NumberNode(*interval.lower));
    }
    return RelationNode({NumberNode(*interval.lower), x, NumberNode(*interval.upper)},
                        {below(interval.lower_closed), below(interval.upper_closed)});
  }
  if (interval.upper) {
    return RelationNode(x, below(interval.upper_closed), NumberNode(*interval.upper));
  }
  if (interval.lower) {
    // x stays on the left, so a lower end alone turns the sign around: a closed 3 gives x ≥ 3, not
    // 3 ≤ x.
    return RelationNode(x, interval.lower_closed ? Relation::kGreaterOrEqual : Relation::kGreater,
                        NumberNode(*interval.lower));
  }
  return WordsNode(N_("every real number"));
}

}  // namespace

Node ProblemNode(const MathProblem& problem) {
  if (problem.equations.empty()) return problem.statement;
  if (problem.equations.size() == 1) return StatementNode(EquationNode(problem.equations[0]));
  std::vector<Node> equations;
  for (const Equation& equation : problem.equations) {
    equations.push_back(StatementNode(EquationNode(equation)));
  }
  return ListNode(std::move(equations), Join::kSystem);
}

// The values are read by position without a check of their number, so an answer must hold as many
// as its form calls for; only kSlope allows for an empty list.
Node AnswerNode(const Answer& answer) {
  const std::vector<Number>& v = answer.values;
  switch (answer.form) {
    case AnswerForm::kRoot:
      return Assignment(Variable::kX, v[0]);
    case AnswerForm::kTwoRoots:
      return ListNode({Assignment(Variable::kX, v[0]), Assignment(Variable::kX, v[1])}, Join::kOr);
    case AnswerForm::kComplexRoots: {
      // An imaginary part of 1 is written as i alone. The ± supplies both signs, which is why the
      // part itself is kept positive.
      Node imaginary =
          v[1].value == kOne ? ImaginaryNode() : ProductNode({NumberNode(v[1]), ImaginaryNode()});
      return RelationNode(VariableNode(Variable::kX), Relation::kEquals,
                          PlusMinusNode(NumberNode(v[0]), std::move(imaginary)));
    }
    case AnswerForm::kPair:
      return ListNode({Assignment(Variable::kX, v[0]), Assignment(Variable::kY, v[1])}, Join::kAnd);
    case AnswerForm::kTriple:
      return ListNode({Assignment(Variable::kX, v[0]), Assignment(Variable::kY, v[1]),
                       Assignment(Variable::kZ, v[2])},
                      Join::kAnd);
    case AnswerForm::kNoSolution:
      return WordsNode(N_("no solution"));
    case AnswerForm::kAllReals:
      return WordsNode(N_("every real number"));
    case AnswerForm::kSolutionSet: {
      // As relations of x, then in interval notation: "x ≤ 3, (−∞, 3]".
      Node relations = SolutionSetNode(answer.intervals);
      // Words come back for an empty set or for the whole number line, and then stand alone. This
      // return also keeps an empty list from reaching IntervalNotationNode.
      if (relations.kind == NodeKind::kWords) return relations;
      return ListNode({std::move(relations), IntervalNotationNode(answer.intervals)}, Join::kAnd);
    }
    case AnswerForm::kSlope:
      if (v.empty()) return WordsNode(N_("the slope is undefined"));
      return Assignment(Variable::kM, v[0]);
    case AnswerForm::kLine:
      return LineNode(answer.line);
    case AnswerForm::kExpression:
    case AnswerForm::kPrime:
      return answer.expression;
  }
  return {};
}

Node SolutionSetNode(const std::vector<Interval>& intervals) {
  if (intervals.empty()) return WordsNode(N_("no solution"));
  std::vector<Node> parts;
  for (const Interval& interval : intervals) parts.push_back(IntervalRelation(interval));
  if (parts.size() == 1) return std::move(parts[0]);
  return ListNode(std::move(parts), Join::kOr);
}

Node IntervalNotationNode(const std::vector<Interval>& intervals) {
  std::vector<Node> parts;
  for (const Interval& interval : intervals) {
    // A missing end is written as an infinity and counts as open, whatever its closed flag says.
    parts.push_back(
        IntervalNode(interval.lower ? NumberNode(*interval.lower) : NegateNode(InfinityNode()),
                     interval.lower.has_value() && interval.lower_closed,
                     interval.upper ? NumberNode(*interval.upper) : InfinityNode(),
                     interval.upper.has_value() && interval.upper_closed));
  }
  if (parts.size() == 1) return std::move(parts[0]);
  return UnionNode(std::move(parts));
}

// Judges by the data, not by the form alone: a solution set with no interval sorts like
// kNoSolution, and one interval with neither end sorts like kAllReals.
std::optional<AnswerSort> AnswerSortOf(const Answer& answer) {
  switch (answer.form) {
    case AnswerForm::kNoSolution:
      return AnswerSort::kNoSolution;
    case AnswerForm::kAllReals:
      return AnswerSort::kAllReals;
    case AnswerForm::kSolutionSet:
      if (answer.intervals.empty()) return AnswerSort::kNoSolution;
      if (answer.intervals.size() == 1 && !answer.intervals[0].lower &&
          !answer.intervals[0].upper) {
        return AnswerSort::kAllReals;
      }
      return std::nullopt;
    case AnswerForm::kSlope:
      if (answer.values.empty()) return AnswerSort::kUndefinedSlope;
      return std::nullopt;
    case AnswerForm::kLine:
      // A vertical line in standard form is not singled out, since Ax + By = C can hold it with B
      // = 0.
      if (answer.line.b.is_zero() && answer.line.form != Line::Form::kStandard) {
        return AnswerSort::kVerticalLine;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::vector<SheetModel> SheetHeaders(const std::vector<SheetModel>& sheets) {
  std::vector<SheetModel> headers;
  headers.reserve(sheets.size());
  // Every field but the problems (which are not copied): a field added to
  // SheetModel and missed here is a compiler warning.
  for (const SheetModel& s : sheets) {
    // The values are matched to the fields by position, so their order must follow the declaration
    // of SheetModel. Swapping two neighbours of the same type there, such as level and places,
    // would still compile and mix them up here.
    headers.push_back(SheetModel{s.kind,
                                 s.root_type,
                                 s.title,
                                 s.level,
                                 s.places,
                                 s.count,
                                 s.sheet_number,
                                 s.distinct,
                                 s.heading,
                                 s.directions,
                                 s.other_answers,
                                 s.choices,
                                 s.answer_grid_page,
                                 s.language,
                                 {}});
  }
  return headers;
}

}  // namespace vordane
