#ifndef VORDANE_WORKSHEETS_MATH_MATH_MODEL_H_
#define VORDANE_WORKSHEETS_MATH_MATH_MODEL_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/language.h"
#include "worksheets/math/expression_tree.h"
#include "worksheets/math/number.h"

namespace vordane {

// The problems of a sheet and their answers as mathematics, made from the
// very values a kind's generator drew for the printed page. Every face other
// than the printer stream (the typeset PDF, the web page's MathML, the quiz
// files' LaTeX, plain text and exact values) renders this model; none of
// them reads a problem back from printed text. Pure data: no device, no
// library.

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

// coefficient · variable^power as a teacher writes it: "x" for 1, "−x" for
// −1 (a kNegate), else the product "3x²"; the number alone for a constant.
Node TermNode(const Term& term);
// A flat sum as a tree: its terms in order, those with a coefficient of 0
// left out; the number 0 when none is left; a lone term as itself.
Node ExpressionNode(const Expression& expression);
TreeEquation EquationNode(const Equation& equation);

// The shape of an answer, and how its values are read.
enum class AnswerForm {
  kRoot,          // values: {x}
  kTwoRoots,      // values: {x1, x2}, in the order the key writes them (may be equal)
  kComplexRoots,  // values: {re, im} with im > 0: x = re ± im·i
  kPair,          // values: {x, y}
  kTriple,        // values: {x, y, z}
  kNoSolution,    // no value: no number solves the problem
  kAllReals,      // no value: every real number solves it
  kSolutionSet,   // `intervals`: the solution set of an inequality
  kSlope,         // values: {m}; none when the line is vertical (its slope undefined)
  kLine,          // `line`: the equation of a line
  kExpression,    // `expression`: the answer is an expression, in its canonical form
  kPrime,         // `expression` does not factor over the integers: it is prime
};

// One interval of a solution set: from `lower` to `upper`, each end open or
// closed; a missing end is infinite (and open).
struct Interval {
  std::optional<Number> lower;  // none: −∞
  bool lower_closed = false;
  std::optional<Number> upper;  // none: +∞
  bool upper_closed = false;
  friend bool operator==(const Interval&, const Interval&) = default;
};

// The line a·x + b·y = c (a and b not both 0), exactly, and the form the
// answer writes it in (LineNode).
struct Line {
  enum class Form {
    kSlopeIntercept,  // y = mx + b (x = c when vertical)
    // y − y0 = m(x − x0), then the same line as y = mx + b (x = c when
    // vertical, y = c when horizontal)
    kPointSlope,
    kStandard,  // Ax + By = C, whole A ≥ 0, B, C with no common factor
  };
  Form form = Form::kSlopeIntercept;
  Rational a, b, c;
  Rational x0, y0;  // the point of the point-slope form
  friend bool operator==(const Line&, const Line&) = default;
};

// The same line with a, b and c whole numbers with no common factor, the
// first of a and b that is not 0 positive, as the standard form writes it.
Line InWholeNumbers(Line line);

// A point of the plane, exactly.
struct Point {
  Rational x, y;
  friend bool operator==(const Point&, const Point&) = default;
};

// What a problem that is not an equation to solve states, as data: the
// points a line goes through, the slope it has, and the line it is
// parallel or perpendicular to.
struct Given {
  enum class Relation { kNone, kParallel, kPerpendicular };
  std::vector<Point> points;
  std::optional<Rational> slope;
  Relation relation = Relation::kNone;  // to `line`
  std::optional<Line> line;
  bool empty() const { return points.empty() && !slope && !line; }
  friend bool operator==(const Given&, const Given&) = default;
};

struct Answer {
  AnswerForm form = AnswerForm::kRoot;
  std::vector<Number> values;
  std::vector<Interval> intervals = {};  // kSolutionSet: in increasing order, apart
  Line line = {};                        // kLine
  Node expression = {};                  // kExpression, kPrime
  friend bool operator==(const Answer&, const Answer&) = default;
};

// A mistake students make with a kind of problems: a short name ("added
// b") and a one-line description ("Added b to both sides instead of
// subtracting it"), which the key and the quiz feedback show in the sheet's
// language. Both are messages of the catalogues, marked in the kind's own
// table of mistakes (string literals), so a choice carries its mistake
// without a copy.
struct Mistake {
  Message name;
  Message description;
  friend bool operator==(const Mistake& a, const Mistake& b) {
    return std::string_view(a.name.msgid) == b.name.msgid &&
           std::string_view(a.description.msgid) == b.description.msgid;
  }
};

// One choice of a multiple-choice problem: an answer, and the mistake it
// stands for; the right choice has none.
struct Choice {
  Answer answer;
  std::optional<Mistake> mistake;
  bool right() const { return !mistake; }
  friend bool operator==(const Choice&, const Choice&) = default;
};

// One problem of a sheet: one equation, or the two equations of a system,
// in the flat form of the classic kinds; or, when `equations` is empty, the
// problem as `statement` (a relation, a list of them, a phrase of words and
// mathematics, or an expression alone), for the kinds a flat sum cannot
// hold.
struct MathProblem {
  int number = 0;  // 1 to the sheet's count
  std::vector<Equation> equations;
  Answer answer;
  Node statement = {};
  // What the problem states as data, when it is not an equation to solve.
  Given given = {};
  // On a multiple-choice sheet, the choices labelled A, B, C… in order,
  // exactly one of them right (worksheets/choices.h); else empty.
  std::vector<Choice> choices = {};
  friend bool operator==(const MathProblem&, const MathProblem&) = default;
};

// The problem as one tree: `statement`, or the flat equations (a system's
// as a kSystem list).
Node ProblemNode(const MathProblem& problem);

// The answer as one tree, as the key writes it: "x = 2 or x = −1/3",
// "x = 1, y = 2, z = 3", "no solution", "x ≤ 3, (−∞, 3]" (a solution set as
// relations of x, then in interval notation), "y = 2/3x − 4", the
// expression itself.
Node AnswerNode(const Answer& answer);

// A line's equation in its form: "y = 2/3x − 4", "x = 5",
// "2x + 3y = 12", "y − 3 = 2(x − 1), y = 2x + 1".
Node LineNode(const Line& line);

// A solution set as relations of x: "x ≤ 3", "−2 ≤ x < 5",
// "x < 2 or x > 8"; "no solution" when it is empty, "every real number"
// for (−∞, ∞).
Node SolutionSetNode(const std::vector<Interval>& intervals);

// A solution set in interval notation: "(−∞, 3]", "[−2, 5)",
// "(−∞, 2) ∪ (8, ∞)".
Node IntervalNotationNode(const std::vector<Interval>& intervals);

// The sorts of answer that are not numbers alone, as a quiz asks for them.
enum class AnswerSort {
  kNoSolution,      // "no solution"
  kAllReals,        // "every real number"
  kUndefinedSlope,  // a vertical line's slope
  kVerticalLine,    // a line x = c, which has no form y = mx + b
};

// The sort of an answer that is not numbers alone; nullopt for one whose
// answer is numbers (a root, roots, a slope, a line y = mx + b…).
std::optional<AnswerSort> AnswerSortOf(const Answer& answer);

// Everything that names a sheet, with its problems. Texts are UTF-8.
struct SheetModel {
  std::string kind;  // command-line name: "linear", "quadratic", "systems"
  std::string
      root_type;      // command-line name: "whole", "integer", "fractional", "decimal", "complex"
  std::string title;  // "Quadratic Equations — Fractional Roots", in the sheet's language
  int level = 1;
  int places = 0;  // the decimal places of kinds that ask for them, else 0
  int count = 0;
  int sheet_number = 0;   // the printed sheet number, 1 to 999 (as printed: " 100" for 1000)
  bool distinct = false;  // every problem of the sheet differs from the others
  std::string heading;    // the school heading (the site file's, or --heading)
  // What the student is told to do ("Solve each equation."), in the sheet's
  // language; may be empty.
  std::string directions = {};
  // The answers other than numbers a sheet of these settings can hold
  // (Kind::OtherAnswers).
  std::vector<AnswerSort> other_answers = {};
  // The number of choices of each problem on a multiple-choice sheet (3 to
  // 5), else 0.
  int choices = 0;
  // The typeset worksheet's bubble grid on a page of its own (else at the
  // end of the sheet, when it fits there).
  bool answer_grid_page = false;
  // The language its words are written in (the title and the directions
  // above already are), and how its numbers are written.
  Language language = {};
  std::vector<MathProblem> problems;
};

// Each sheet without its problems: what names it, for what is written
// before the sheets themselves.
std::vector<SheetModel> SheetHeaders(const std::vector<SheetModel>& sheets);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_MATH_MATH_MODEL_H_
