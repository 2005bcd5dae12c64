// The kinds whose answers are expressions (factoring, product, radical):
// every answer and every worked step of many sheets proved by the
// independent checker, the steps of typical problems as a teacher works
// them, and sheets that repeat from their settings and sheet number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "services/random.h"
#include "tests/support/expression_checker.h"
#include "tests/support/parallel_map.h"
#include "worksheets/kinds.h"
#include "worksheets/math/ascii.h"
#include "worksheets/math/normal_form.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// EverySetting looks each name up with FindKind and uses the result at once, so a name added here
// must be that of a known kind. Its root types and levels then join both the proof and the
// --distinct test.
constexpr const char* kExpressionKinds[] = {"factoring", "product", "radical"};

// One combination for the tests to try. root_type and level count from 1; kind points to what
// FindKind returned and is not owned here.
struct Setting {
  const Kind* kind;
  int root_type;
  int level;
};

// Serves failure messages and, with its spaces replaced, the names of the parameterized tests, so
// two settings must not give the same text. root_types is indexed from 0, hence the - 1.
std::string Name(const Setting& s) {
  return std::string(s.kind->info().name) + " " +
         std::string(s.kind->info().root_types[static_cast<size_t>(s.root_type - 1)].name) +
         " level " + std::to_string(s.level);
}

std::vector<Setting> EverySetting() {
  std::vector<Setting> settings;
  for (const char* name : kExpressionKinds) {
    const Kind* kind = FindKind(name);
    for (int root = 1; root <= static_cast<int>(kind->info().root_types.size()); ++root) {
      for (int level = 1; level <= kind->info().max_level(); ++level) {
        settings.push_back({kind, root, level});
      }
    }
  }
  return settings;
}

// How many problems of each kind the proof below makes: VORDANE_EXPRESSION_
// PROBLEMS when it is set (`make soak` sets 10,000 per kind), else 3,000,
// shared evenly by the kind's settings.
int ProblemsPerKind() {
  const char* set = std::getenv("VORDANE_EXPRESSION_PROBLEMS");
  return set != nullptr ? std::atoi(set) : 3000;
}

// Holds no state: as a parameterized fixture it makes each setting a separate test, which can be
// run alone and whose failure does not stop the other settings.
class ExpressionProofTest : public ::testing::TestWithParam<Setting> {};

// Every answer and step of the setting's sheets, proved: sheets of 100
// problems (the last one shorter), each with its own sheet number.
TEST_P(ExpressionProofTest, EveryAnswerAndStepProves) {
  const Setting& s = GetParam();
  const KindInfo& info = s.kind->info();
  const int settings = static_cast<int>(info.root_types.size()) * info.max_level();
  // Rounded up, so that the settings together make at least the number asked for: 3,000 over 7
  // settings would give (3000 + 6) / 7 = 429 each, 3,003 together.
  const int problems = (ProblemsPerKind() + settings - 1) / settings;
  long proved = 0;
  long steps = 0;
  // first is the number of problems already made, and sheet picks the sheet number. For 250
  // problems the sheets hold 100, 100 and 50.
  for (int first = 0, sheet = 1; first < problems; first += 100, ++sheet) {
    const int count = std::min(100, problems - first);
    // 37 has no common factor with 1000, so the first 1,000 sheets get different numbers from 1 to
    // 1000: sheet 1 gets 38, sheet 27 gets 1000 and sheet 28 wraps round to 37.
    const std::string number = SheetNumberField(sheet * 37 % 1000 + 1);
    Random random;
    const JobOptions options{s.root_type, s.level, 0};
    for (const MathProblem& problem : MakeSheetProblems(*s.kind, random, options, count, number)) {
      const std::vector<Step> worked = s.kind->Steps(problem);
      const std::vector<std::string> faults =
          testing::CheckExpressionProblem(info.name, problem, worked);
      // ASSERT returns from the test, so the first faulty problem ends this setting's proof.
      // faults.front() is evaluated only on failure, when the list is not empty.
      ASSERT_TRUE(faults.empty()) << Name(s) << " sheet " << number << " problem " << problem.number
                                  << ": " << PlainText(problem) << " = "
                                  << PlainText(problem.answer) << ": " << faults.front();
      ++proved;
      steps += static_cast<long>(worked.size());
    }
  }
  std::cout << Name(s) << ": " << proved << " problems and " << steps << " steps proved\n";
}

INSTANTIATE_TEST_SUITE_P(EverySetting, ExpressionProofTest, ::testing::ValuesIn(EverySetting()),
                         [](const ::testing::TestParamInfo<Setting>& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and Name() puts spaces between its parts.
                           std::string name = Name(param.param);
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// --distinct: every setting gives a sheet of 24 different problems (terms
// and factors in another order being the same problem).
TEST(ExpressionDistinctTest, EverySettingGivesTwentyFourDifferentProblems) {
  for (const Setting& s : EverySetting()) {
    for (const char* number : {" 1", " 314"}) {
      Random random;
      const std::vector<MathProblem> problems =
          MakeSheetProblems(*s.kind, random, JobOptions{s.root_type, s.level, 0, true}, 24, number);
      EXPECT_EQ(DistinctProblemCount(problems), 24) << Name(s) << " sheet " << number;
    }
  }
}

// These short builders let the tables below read much like the mathematics. There is none for
// subtraction: a minus is a negative number, so Sum({X(), N(-3)}) is x − 3 and Times({N(-18),
// X()}) is −18x.
Node N(int64_t n) { return NumberNode(Rational::Of(n)); }
Node X() { return VariableNode(Variable::kX); }
Node Sum(std::vector<Node> terms) { return SumNode(std::move(terms)); }
Node Times(std::vector<Node> factors) { return ProductNode(std::move(factors)); }
Node Group(Node inner) { return GroupNode(std::move(inner)); }
Node Root(Node radicand) { return SquareRootNode(std::move(radicand)); }
Node XTo(int power) { return PowerNode(X(), power); }

// Stores the answer as given, without checking it, so a test can pass a wrong one on purpose. A
// prime answer needs kPrime along with its words, because the form defaults to an expression.
MathProblem Problem(Node statement, Node answer, AnswerForm form = AnswerForm::kExpression) {
  MathProblem problem;
  problem.number = 1;
  problem.statement = std::move(statement);
  problem.answer.form = form;
  problem.answer.expression = std::move(answer);
  return problem;
}

// The first fault the checker finds in a problem with its kind's own steps
// ("" for none).
std::string FirstFault(const char* kind, const MathProblem& problem) {
  // The steps are worked from the problem as given, wrong answer included, so one mistake may lead
  // to several faults. Only the first is returned, which means that a case must name the fault the
  // checker reports first.
  const std::vector<std::string> faults =
      testing::CheckExpressionProblem(kind, problem, FindKind(kind)->Steps(problem));
  return faults.empty() ? "" : faults.front();
}

// The checker refuses every sort of wrong answer it proves, and wrong
// steps; the right ones pass.
TEST(ExpressionCheckerTest, RefusesWrongAnswersAndSteps) {
  // 2x³ − 18x and x² + 5x + 6 and 2x² + 6x + 4.
  const Node cubic = Sum({Times({N(2), XTo(3)}), Times({N(-18), X()})});
  const Node trinomial = Sum({XTo(2), Times({N(5), X()}), N(6)});
  const Node scaled = Sum({Times({N(2), XTo(2)}), Times({N(6), X()}), N(4)});
  const Node x_minus_3 = Group(Sum({X(), N(-3)}));
  const Node x_plus_3 = Group(Sum({X(), N(3)}));
  struct Case {
    const char* kind;
    MathProblem problem;
    const char* fault;  // a part of the first fault; "" for a right answer
  };
  // Many of the refused answers have the right value and fail on form alone, so comparing values
  // would not catch them. (2x + 4)(x + 1) equals 2x² + 6x + 4 but still holds a common factor 2.
  // 3√8 and 3·2√2 both equal √72 = 6√2, but 8 still has the square 4 in it and 3·2 is not worked
  // out. (10√3)/6 equals (5√3)/3, with a 2 left to cancel.
  const Case cases[] = {
      {"factoring", Problem(cubic, Times({N(2), X(), x_minus_3, x_plus_3})), ""},
      {"factoring", Problem(cubic, Times({N(2), X(), Group(Sum({XTo(2), N(-9)}))})),
       "factors further"},
      {"factoring", Problem(cubic, Times({N(2), X(), x_minus_3, Group(Sum({X(), N(4)}))})),
       "not equal"},
      {"factoring",
       Problem(scaled, Times({Group(Sum({Times({N(2), X()}), N(4)})), Group(Sum({X(), N(1)}))})),
       "factors further"},
      {"factoring", Problem(Sum({XTo(2), N(-9)}), WordsNode(N_("prime")), AnswerForm::kPrime),
       "called prime"},
      {"factoring", Problem(Sum({XTo(2), N(9)}), WordsNode(N_("prime")), AnswerForm::kPrime), ""},
      {"product", Problem(Times({x_plus_3, Group(Sum({X(), N(2)}))}), trinomial), ""},
      {"product",
       Problem(Times({x_plus_3, Group(Sum({X(), N(2)}))}), Sum({N(6), Times({N(5), X()}), XTo(2)})),
       "not strictly descending"},
      {"product",
       Problem(Times({x_plus_3, Group(Sum({X(), N(2)}))}),
               Sum({XTo(2), Times({N(2), X()}), Times({N(3), X()}), N(6)})),
       "not strictly descending"},
      {"product", Problem(Times({x_plus_3, Group(Sum({X(), N(2)}))}), Sum({XTo(2), N(6)})),
       "not equal"},
      {"radical", Problem(Root(N(72)), Times({N(6), Root(N(2))})), ""},
      {"radical", Problem(Root(N(72)), Times({N(3), Root(N(8))})), "a square left"},
      {"radical", Problem(Root(N(72)), Times({N(3), N(2), Root(N(2))})), "not multiplied"},
      {"radical", Problem(Root(N(72)), Times({N(6), Root(N(3))})), "not equal"},
      {"radical", Problem(FractionNode(N(5), Root(N(3))), FractionNode(N(5), Root(N(3)))),
       "a root in a denominator"},
      {"radical",
       Problem(FractionNode(N(5), Root(N(3))), FractionNode(Times({N(10), Root(N(3))}), N(6))),
       "lowest terms"},
      {"radical",
       Problem(Sum({Times({N(2), Root(N(12))}), Root(N(27))}),
               Sum({Times({N(4), Root(N(3))}), Times({N(3), Root(N(3))})})),
       "not combined"},
      {"radical",
       Problem(Root(Times({N(18), XTo(3)})), Times({N(3), X(), Root(Times({N(2), X()}))})), ""},
      {"radical", Problem(Root(Times({N(18), XTo(3)})), Times({N(3), Root(Times({N(2), XTo(3)}))})),
       "a square left"},
  };
  for (const Case& c : cases) {
    const std::string fault = FirstFault(c.kind, c.problem);
    // An empty part would be found in any text, so a right answer needs a check of its own: that
    // there is no fault at all.
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(fault, "") << PlainText(c.problem) << " = " << PlainText(c.problem.answer);
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos)
          << PlainText(c.problem) << " = " << PlainText(c.problem.answer) << ": " << fault;
    }
  }

  // Steps: a side changed to another expression, a pair of numbers with the
  // wrong sum, and an answer step that is not the answer.
  const MathProblem problem = Problem(trinomial, Times({Group(Sum({X(), N(2)})), x_plus_3}));
  const std::vector<Step> steps = FindKind("factoring")->Steps(problem);
  // The unchanged steps must pass first; otherwise the refusals below could come from something
  // other than the change each one makes.
  ASSERT_EQ(testing::CheckExpressionProblem("factoring", problem, steps),
            std::vector<std::string>{});
  // The last step is left out, since it states the answer and is changed on its own below. Each
  // turn starts from a new copy, so only one step is altered at a time.
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    std::vector<Step> wrong = steps;
    TreeEquation& e = wrong[i].equations.back();
    // An arithmetic step relates numbers, so it gets a wrong number. The others relate expressions
    // in x and get the trinomial with 7 in place of 6, which is off by 1 whatever x is.
    if (wrong[i].role == StepRole::kArithmetic) {
      e.right = N(99);
    } else {
      e.right = Sum({XTo(2), Times({N(5), X()}), N(7)});
    }
    EXPECT_NE(testing::CheckExpressionProblem("factoring", problem, wrong),
              std::vector<std::string>{})
        << "step " << i + 1 << ": " << PlainText(wrong[i]);
  }
  std::vector<Step> pair = steps;
  // Both equations are true, 1·6 = 6 and 1 + 6 = 7, but the middle coefficient is 5, which takes
  // the pair 2 and 3. A checker that tested only the arithmetic, and not the sum against the
  // problem, would let this pass.
  pair[0].equations = {TreeEquation{Times({N(1), N(6)}), N(6)},
                       TreeEquation{Sum({N(1), N(6)}), N(7)}};
  EXPECT_NE(testing::CheckExpressionProblem("factoring", problem, pair),
            std::vector<std::string>{});
  std::vector<Step> last = steps;
  // The trinomial equals the answer in value but is not factored, so the last step has to match
  // the answer in form too.
  last.back().statement = trinomial;
  EXPECT_NE(testing::CheckExpressionProblem("factoring", problem, last),
            std::vector<std::string>{});
}

// The worked steps of typical problems, as a teacher works them.
TEST(ExpressionStepsTest, StepsAsWorkedByHand) {
  struct Case {
    const char* kind;
    MathProblem problem;
    std::vector<std::string> steps;
  };
  const Node x_minus_3 = Group(Sum({X(), N(-3)}));
  const Node x_plus_3 = Group(Sum({X(), N(3)}));
  // In the second case the steps arrive at (3x − 2)(2x + 5), while the answer has 2x + 5 first;
  // the multiplying back and the last line follow the order of the answer. In the prime case the
  // pairs listed for 6 add up to 7 and 5, and two negative factors would have a negative sum, so 4
  // is out of reach.
  const Case cases[] = {
      {"factoring",
       Problem(Sum({Times({N(2), XTo(3)}), Times({N(-18), X()})}),
               Times({N(2), X(), x_minus_3, x_plus_3})),
       {"2x³ − 18x = 2x(x² − 9)   (take out the common factor 2x)",
        "2x(x² − 9) = 2x(x² − 3²)   (write each term as a square)",
        "2x(x² − 3²) = 2x(x − 3)(x + 3)   (a difference of squares: a² − b² = (a − b)(a + b))",
        "2x(x − 3)(x + 3) = 2x(x² − 9) = 2x³ − 18x   (check by multiplying back)",
        "2x(x − 3)(x + 3)"}},
      {"factoring",
       Problem(Sum({Times({N(6), XTo(2)}), Times({N(11), X()}), N(-10)}),
               Times({Group(Sum({Times({N(2), X()}), N(5)})),
                      Group(Sum({Times({N(3), X()}), N(-2)}))})),
       {"(−4)·15 = −60, −4 + 15 = 11   (find two numbers whose product is a·c = −60 and whose "
        "sum is b = 11)",
        "6x² + 11x − 10 = 6x² − 4x + 15x − 10   (write 11x as −4x + 15x)",
        "6x² − 4x + 15x − 10 = 2x(3x − 2) + 5(3x − 2)   (take out the common factor of each pair "
        "of terms)",
        "2x(3x − 2) + 5(3x − 2) = (3x − 2)(2x + 5)   (take out the common factor 3x − 2)",
        "(2x + 5)(3x − 2) = 6x² − 4x + 15x − 10 = 6x² + 11x − 10   (check by multiplying back)",
        "(2x + 5)(3x − 2)"}},
      {"factoring",
       Problem(Sum({XTo(2), Times({N(4), X()}), N(6)}), WordsNode(N_("prime")), AnswerForm::kPrime),
       {"1 + 6 = 7, 2 + 3 = 5   (no two integers whose product is 6 add up to 4, so x² + 4x + 6 "
        "does not factor)",
        "prime"}},
      {"product",
       Problem(Times({Group(Sum({Times({N(2), X()}), N(3)})), Group(Sum({X(), N(-4)}))}),
               Sum({Times({N(2), XTo(2)}), Times({N(-5), X()}), N(-12)})),
       {"(2x + 3)(x − 4) = 2x(x − 4) + 3(x − 4)   (multiply each term of 2x + 3 by x − 4)",
        "2x(x − 4) + 3(x − 4) = 2x² − 8x + 3x − 12   (multiply out each product)",
        "2x² − 8x + 3x − 12 = 2x² − 5x − 12   (combine like terms)", "2x² − 5x − 12"}},
      {"product",
       Problem(Times({N(3), X(), Group(Sum({Times({N(2), X()}), N(-5)}))}),
               Sum({Times({N(6), XTo(2)}), Times({N(-15), X()})})),
       {"3x(2x − 5) = 3x(2x) + 3x(−5)   (multiply each term of 2x − 5 by 3x)",
        "3x(2x) + 3x(−5) = 6x² − 15x   (work out each product)", "6x² − 15x"}},
      {"radical",
       Problem(Sum({Times({N(2), Root(N(12))}), Root(N(27))}), Times({N(7), Root(N(3))})),
       {"2√12 + √27 = 2√(4·3) + √(9·3)   (write each radicand with its largest square factor)",
        "2√(4·3) + √(9·3) = 2·2√3 + 3√3   (take out the square roots)",
        "2·2√3 + 3√3 = 4√3 + 3√3   (multiply the numbers in front)",
        "4√3 + 3√3 = 7√3   (combine like radicals)", "7√3"}},
      {"radical",
       Problem(Root(Times({N(18), XTo(3)})), Times({N(3), X(), Root(Times({N(2), X()}))})),
       {"√(18x³) = √(9x²·2x)   (the largest square factor of 18x³ is 9x²)",
        "√(9x²·2x) = 3x√(2x)   (take the square root of 9x²)", "3x√(2x)"}},
      {"radical",
       Problem(FractionNode(N(5), Root(N(3))), FractionNode(Times({N(5), Root(N(3))}), N(3))),
       {"5/√3 = (5√3)/(√3√3)   (multiply the numerator and the denominator by √3)",
        "(5√3)/(√3√3) = (5√3)/3   (√3√3 = 3)", "(5√3)/3"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    const std::vector<Step> steps = FindKind(c.kind)->Steps(c.problem);
    for (const Step& step : steps) lines.push_back(PlainText(step));
    // Whole lists are compared, so a missing, extra or reordered step fails as well as a changed
    // word.
    EXPECT_EQ(lines, c.steps) << PlainText(c.problem);
    // The same steps also go to the checker, so a line pinned above cannot pass merely by matching
    // the text.
    EXPECT_EQ(testing::CheckExpressionProblem(c.kind, c.problem, steps), std::vector<std::string>{})
        << PlainText(c.problem);
  }
}

// A sheet is the same sheet whatever came before it: its problems come from
// its settings and sheet number alone. Pinned here for one setting of each
// kind, so that no change alters the problems of a sheet already printed.
TEST(ExpressionSheetTest, ASheetIsMadeFromItsSettingsAndNumberAlone) {
  struct Case {
    const char* kind;
    JobOptions options;
    std::vector<std::pair<std::string, std::string>> first;  // problem, answer
  };
  // The pinned answers can be worked by hand. x² − 5x + 1 has the discriminant 25 − 4 = 21, not a
  // square, so it is prime. In (3x + 1/2)(x² + 2x + 7) the x² terms give 6 + 1/2 = 13/2 and the x
  // terms 21 + 1 = 22.
  const Case cases[] = {
      {"factoring",
       {2, 5, 0},
       {{"x^2 - 5*x + 1", "prime"},
        {"x^2 + 2*x + 7", "prime"},
        {"-2*x^2 + 24*x - 72", "-2*(x - 6)^2"},
        {"x^2 - 11", "prime"}}},
      {"product",
       {3, 4, 0},
       {{"(3*x + 1/2)*(x^2 + 2*x + 7)", "3*x^3 + 13/2*x^2 + 22*x + 7/2"},
        {"(x + 1/3)*(x^2 + 3*x + 5)", "x^3 + 10/3*x^2 + 6*x + 5/3"},
        {"(x + 8/3)*(x^2 + 4*x + 8)", "x^3 + 20/3*x^2 + 56/3*x + 64/3"},
        {"(x + 3/4)*(x^2 - 2*x - 2)", "x^3 - 5/4*x^2 - 7/2*x - 3/2"}}},
      {"radical",
       {2, 2, 0},
       {{"-2*sqrt(72)", "-12*sqrt(2)"},
        {"6*sqrt(18)", "18*sqrt(2)"},
        {"4*sqrt(20)", "8*sqrt(5)"},
        {"3*sqrt(99)", "9*sqrt(11)"}}},
      {"radical",
       {1, 3, 0},
       {{"sqrt(72*x^3)", "6*x*sqrt(2*x)"},
        {"2*sqrt(108*x)", "12*sqrt(3*x)"},
        {"sqrt(150*x*y^4)", "5*y^2*sqrt(6*x)"},
        {"4*sqrt(27*x^5*y^2)", "12*x^2*y*sqrt(3*x)"}}},
  };
  for (const Case& c : cases) {
    const Kind& kind = *FindKind(c.kind);
    Random fresh;
    // Given a seed and advanced by 50 draws, unlike fresh. Equal sheets from the two then show
    // that what a generator did before has no effect on the sheet.
    Random used(7);
    for (int i = 0; i < 50; ++i) used.Next();
    const std::vector<MathProblem> problems = MakeSheetProblems(kind, fresh, c.options, 4, " 537");
    EXPECT_EQ(MakeSheetProblems(kind, used, c.options, 4, " 537"), problems) << c.kind;
    // Without this line, a sheet maker that ignored the sheet number would pass the comparison
    // above.
    EXPECT_NE(MakeSheetProblems(kind, used, c.options, 4, " 538"), problems) << c.kind;
    std::vector<std::pair<std::string, std::string>> first;
    // Pinned in the ASCII form, with ^ for powers and sqrt for roots, so a change to that form
    // fails here too, even when the problems themselves stay the same.
    for (const MathProblem& p : problems) first.emplace_back(Ascii(p.statement), Ascii(p.answer));
    EXPECT_EQ(first, c.first) << c.kind;
  }
}

}  // namespace
}  // namespace vordane
