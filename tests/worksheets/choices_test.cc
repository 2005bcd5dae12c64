/*
 * Checks the making of multiple-choice answers, from the parts up to whole sheets. Answers are
 * compared by value and by form, interval sets are brought to a normal form, and near misses come
 * from moving a number of the right answer. ChoicesFor takes wrong answers from a kind's mistakes
 * first, fills up with near misses and puts the right answer at a given place. The sheet tests
 * then check that asking for choices leaves the problems as they were, and that the right places
 * depend on the sheet number and the number of choices.
 */
#include "worksheets/choices.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "services/random.h"
#include "worksheets/kinds.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/math/answer_value.h"
#include "worksheets/math/interval_sets.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

Rational R(int64_t n, int64_t d = 1) { return Rational::Of(n, d); }
Number N(int64_t n, int64_t d = 1) { return Number::Exact(R(n, d)); }

// Meant for one or two values: any count but one, zero included, is marked as two roots.
Answer Roots(std::vector<Number> values) {
  Answer answer;
  answer.form = values.size() == 1 ? AnswerForm::kRoot : AnswerForm::kTwoRoots;
  answer.values = std::move(values);
  return answer;
}

// With no values the form alone speaks: no solution, every real number or, for a slope, an
// undefined one.
Answer Of(AnswerForm form, std::vector<Number> values = {}) {
  Answer answer;
  answer.form = form;
  answer.values = std::move(values);
  return answer;
}

// A bound left out means that the interval has no end on that side; callers pass false for closed
// there.
Interval Between(std::optional<int64_t> lower, bool lower_closed, std::optional<int64_t> upper,
                 bool upper_closed) {
  Interval i;
  if (lower) i.lower = N(*lower);
  i.lower_closed = lower_closed;
  if (upper) i.upper = N(*upper);
  i.upper_closed = upper_closed;
  return i;
}

// The intervals are kept as given, so a test can hand over a set that is not in normal form.
Answer Set(std::vector<Interval> intervals) {
  Answer answer;
  answer.form = AnswerForm::kSolutionSet;
  answer.intervals = std::move(intervals);
  return answer;
}

// The line is ax + by = c, so 2, 3, 12 is 2x + 3y = 12, and 1, 0, 5 is the vertical line x = 5.
Answer LineAnswer(int64_t a, int64_t b, int64_t c, Line::Form form) {
  Answer answer;
  answer.form = AnswerForm::kLine;
  answer.line = Line{form, R(a), R(b), R(c), {}, {}};
  return answer;
}

TEST(AnswerValueTest, AnswersAreTheSameAsValuesNotAsText) {
  struct Case {
    const char* what;
    Answer a, b;
    bool same;
  };
  // −1, 2, −3 times −2 gives 2, −4, 6, so both are one line. 1/3 and 3333/10000 differ as
  // fractions but show the same four decimals, 0.3333, and count as equal. The numbers below 2
  // together with those from 2 to 5 make one interval up to 5.
  const Case cases[] = {
      {"two roots in either order", Roots({N(2), N(-3)}), Roots({N(-3), N(2)}), true},
      {"a double root is one root", Roots({N(3), N(3)}), Roots({N(3)}), true},
      {"one root is not two", Roots({N(3)}), Roots({N(3), N(4)}), false},
      {"the same decimal digits", Roots({Number::Decimal(R(1, 3), 4)}),
       Roots({Number::Decimal(R(3333, 10000), 4)}), true},
      {"other digits", Roots({Number::Decimal(R(1, 3), 4)}),
       Roots({Number::Decimal(R(3334, 10000), 4)}), false},
      {"no solution twice", Of(AnswerForm::kNoSolution), Of(AnswerForm::kNoSolution), true},
      {"no solution is not every number", Of(AnswerForm::kNoSolution), Of(AnswerForm::kAllReals),
       false},
      {"complex roots are not their parts as roots", Of(AnswerForm::kComplexRoots, {N(2), N(3)}),
       Roots({N(2), N(3)}), false},
      {"a pair in order", Of(AnswerForm::kPair, {N(1), N(2)}), Of(AnswerForm::kPair, {N(2), N(1)}),
       false},
      {"an undefined slope", Of(AnswerForm::kSlope), Of(AnswerForm::kSlope), true},
      {"a slope of 0 is not undefined", Of(AnswerForm::kSlope, {N(0)}), Of(AnswerForm::kSlope),
       false},
      {"a line in any form", LineAnswer(2, -4, 6, Line::Form::kStandard),
       LineAnswer(-1, 2, -3, Line::Form::kSlopeIntercept), true},
      {"another line", LineAnswer(1, -2, 3, Line::Form::kStandard),
       LineAnswer(1, -2, 4, Line::Form::kStandard), false},
      {"sets in normal form", Set({Between({}, false, 2, false), Between(2, true, 5, true)}),
       Set({Between({}, false, 5, true)}), true},
      {"an end open or closed", Set({Between(1, true, {}, false)}),
       Set({Between(1, false, {}, false)}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameAnswerValue(c.a, c.b), c.same) << c.what;
    // Equality must hold both ways round, so each case is run again with its sides swapped.
    EXPECT_EQ(SameAnswerValue(c.b, c.a), c.same) << c.what;
  }
  // A line's form is part of the answer's form; the solutions of x are one
  // form whatever their number.
  EXPECT_FALSE(SameAnswerForm(LineAnswer(1, 1, 1, Line::Form::kStandard),
                              LineAnswer(1, 1, 1, Line::Form::kSlopeIntercept)));
  // Roots and no solution share a form though their values differ; for the two lines above it is
  // the other way round.
  EXPECT_TRUE(SameAnswerForm(Roots({N(1), N(2)}), Of(AnswerForm::kNoSolution)));
  EXPECT_FALSE(SameAnswerForm(Of(AnswerForm::kPair, {N(1), N(2)}), Roots({N(1), N(2)})));
}

TEST(IntervalSetsTest, UnionsIntersectionsAndNormalForms) {
  const auto text = [](const std::vector<Interval>& set) {
    Answer answer = Set(set);
    return PlainText(SolutionSetNode(answer.intervals));
  };
  // Neither side holds 2, so the two pieces stay apart. Once one of the ends is closed, as in the
  // next case, they meet and cover the whole line.
  EXPECT_EQ(text(UnionOf({Between({}, false, 2, false)}, {Between(2, false, {}, false)})),
            "x < 2 or x > 2");
  EXPECT_EQ(text(UnionOf({Between({}, false, 2, true)}, {Between(2, false, {}, false)})),
            "every real number");
  EXPECT_EQ(text(IntersectionOf({Between({}, false, 2, false)}, {Between(5, true, {}, false)})),
            "no solution");
  EXPECT_EQ(text(IntersectionOf({Between({}, false, 5, true)}, {Between(-1, false, {}, false)})),
            "\u22121 < x \u2264 5");
  // 3 to 1 runs backwards, so it is empty and drops out. 4 to 4 with both ends closed holds the
  // single number 4.
  EXPECT_EQ(text(NormalIntervals({Between(3, true, 1, true), Between(4, true, 4, true)})), "x = 4");
}

// A number gives two misses, fewer where one would spoil the answer. For 1 ≤ x < 2 and step 1,
// moving 1 up gives 2 ≤ x < 2 and moving 2 down gives 1 ≤ x < 1; both are empty, so two of the
// four are dropped. An imaginary part of 2 less 2 would be 0 and is dropped too.
TEST(NearMissTest, EachNumberOneMoreThenOneLessAtEachStep) {
  const auto texts = [](const Answer& answer, int step) {
    std::vector<std::string> out;
    for (const Answer& miss : NearMisses(answer, step)) out.push_back(PlainText(miss));
    return out;
  };
  // One number moves while the other stays: 2 becomes 3, then 1, before −3 becomes −2, then −4.
  // The order of the misses is compared too.
  EXPECT_EQ(texts(Roots({N(2), N(-3)}), 1),
            (std::vector<std::string>{"x = 3 or x = \u22123", "x = 1 or x = \u22123",
                                      "x = 2 or x = \u22122", "x = 2 or x = \u22124"}));
  // 1/3 + 2 shows as 2.3333, and 1/3 − 2 = −5/3 rounds to −1.6667: the miss keeps the four places
  // of the answer.
  EXPECT_EQ(texts(Roots({Number::Decimal(R(1, 3), 4)}), 2),
            (std::vector<std::string>{"x \u2248 2.3333", "x \u2248 \u22121.6667"}));
  // The imaginary part stays positive.
  EXPECT_EQ(
      texts(Of(AnswerForm::kComplexRoots, {N(1), N(2)}), 2),
      (std::vector<std::string>{"x = 3 \u00b1 2i", "x = \u22121 \u00b1 2i", "x = 1 \u00b1 4i"}));
  // There is no number to move here, so the opposite special answer and the numbers 0, 1 and −1
  // stand in.
  EXPECT_EQ(texts(Of(AnswerForm::kNoSolution), 1),
            (std::vector<std::string>{"every real number", "x = 0", "x = 1", "x = \u22121"}));
  EXPECT_EQ(texts(Of(AnswerForm::kSlope), 1),
            (std::vector<std::string>{"m = 0", "m = 1", "m = \u22121"}));
  // A set keeps its shape: an end that would empty it or join it to the
  // other is left out.
  EXPECT_EQ(texts(Set({Between(1, true, 2, false)}), 1),
            (std::vector<std::string>{"0 \u2264 x < 2, [0, 2)", "1 \u2264 x < 3, [1, 3)"}));
  // Just the constant of a line moves, from 12 to 13 and 11; the coefficients 2 and 3 stay.
  Answer standard = LineAnswer(2, 3, 12, Line::Form::kStandard);
  EXPECT_EQ(texts(standard, 1), (std::vector<std::string>{"2x + 3y = 13", "2x + 3y = 11"}));
  Answer vertical = LineAnswer(1, 0, 5, Line::Form::kSlopeIntercept);
  EXPECT_EQ(texts(vertical, 1), (std::vector<std::string>{"x = 6", "x = 4"}));
  Answer expression;
  expression.form = AnswerForm::kExpression;
  // An expression gives no near misses, so none can come from here to fill up its choices.
  EXPECT_TRUE(NearMisses(expression, 1).empty());
}

// A kind whose mistakes give the right answer, another form, a value twice
// and nothing: only the last, new one of them is a choice; the near misses
// give the rest.
class FewMistakesKind : public Kind {
 public:
  const KindInfo& info() const override { return TheLinearKind().info(); }
  // The test hands ChoicesFor a problem of its own, so no problems are generated here.
  std::vector<MathProblem> Generate(RandomSource&, const JobOptions&, int) const override {
    return {};
  }
  std::span<const Mistake> Mistakes() const override { return kMistakes; }
  // index counts through kMistakes, so the cases must keep the order of that table. For a right
  // answer of 4, index 0 repeats it, 1 has another form, 2 gives 7, which is kept, 3 repeats the 7
  // and 4 does not apply.
  std::optional<Answer> ApplyMistake(const MathProblem& problem, size_t index) const override {
    switch (index) {
      case 0:
        return problem.answer;
      case 1:
        return Of(AnswerForm::kPair, {N(1), N(2)});
      case 2:
      case 3:
        return Roots({N(7)});
      default:
        return std::nullopt;
    }
  }

 private:
  static constexpr Mistake kMistakes[] = {
      {N_("right"), N_("gives the right answer")},
      {N_("pair"), N_("gives a pair")},
      {N_("seven"), N_("gives 7")},
      {N_("seven again"), N_("gives 7 again")},
      {N_("none"), N_("does not apply")},
  };
};

TEST(ChoicesTest, OneRightAndEveryOtherANewWrongValue) {
  MathProblem problem;
  problem.answer = Roots({N(4)});
  const FewMistakesKind kind;
  for (size_t right = 0; right < 5; ++right) {
    const std::vector<Choice> choices = ChoicesFor(kind, problem, 5, right);
    ASSERT_EQ(choices.size(), 5u);
    EXPECT_TRUE(choices[right].right());
    std::vector<std::string> shown;
    for (const Choice& choice : choices) {
      shown.push_back(PlainText(choice.answer) + " " +
                      std::string(choice.mistake ? choice.mistake->name.msgid : "right"));
    }
    // The one usable mistake comes first, then the misses of 4 at step 1, which are 5 and 3, then
    // 6 at step 2. That makes four wrong answers, so the next miss, 2, is not needed.
    std::vector<std::string> want = {"x = 7 seven", "x = 5 slip", "x = 3 slip", "x = 6 slip"};
    // The right answer goes in at its place, and the wrong ones keep their order around it.
    want.insert(want.begin() + static_cast<std::ptrdiff_t>(right), "x = 4 right");
    EXPECT_EQ(shown, want) << right;
  }
}

TEST(ChoicesTest, EveryKindMakesSheetsWhoseProblemsAreThoseWithoutChoices) {
  const std::string number = SheetNumberField(314);
  for (const Kind* kind : AllKinds()) {
    const KindInfo& info = kind->info();
    std::array<int, kMostChoices> places_of_right{};
    for (size_t r = 0; r < info.root_types.size(); ++r) {
      const int places = info.root_types[r].max_places;
      for (int level = 1; level <= info.max_level(); ++level) {
        JobOptions options;
        options.root_type = static_cast<int>(r) + 1;
        options.level = level;
        options.places = places;
        // This one generator serves the plain sheet and then each sheet with choices, and is not
        // set back between them. The problems still have to match, so they must follow from the
        // options and the sheet number, not from the generator's state.
        Random random;
        const SheetModel plain = SheetModelFor(
            *kind, options, 20, number, "H", MakeSheetProblems(*kind, random, options, 20, number));
        for (int choices = kFewestChoices; choices <= kMostChoices; ++choices) {
          JobOptions with = options;
          with.choices = choices;
          SheetModel sheet = SheetModelFor(*kind, with, 20, number, "H",
                                           MakeSheetProblems(*kind, random, with, 20, number));
          const std::string where = std::string(info.name) + " " +
                                    std::string(info.root_types[r].name) + " level " +
                                    std::to_string(level) + " " + std::to_string(choices);
          EXPECT_EQ(sheet.choices, choices) << where;
          for (MathProblem& problem : sheet.problems) {
            ASSERT_EQ(problem.choices.size(), static_cast<size_t>(choices)) << where;
            int right = 0;
            for (size_t i = 0; i < problem.choices.size(); ++i) {
              if (!problem.choices[i].right()) continue;
              ++right;
              EXPECT_EQ(problem.choices[i].answer, problem.answer) << where;
              // The last place can be filled just by sheets with the most choices, so it has fewer
              // chances than the first to pass the 10 asked for below.
              ++places_of_right[i];
            }
            EXPECT_EQ(right, 1) << where;
            // The plain sheet has no choices, so they must go before whole problems are compared.
            // Checks on the choices have to stand above this.
            problem.choices.clear();
          }
          EXPECT_EQ(sheet.problems, plain.problems) << where;
        }
      }
    }
    // The right answer stands at every place now and then.
    for (const int n : places_of_right) EXPECT_GT(n, 10) << info.name;
  }
}

TEST(ChoicesTest, TheRightPlacesComeFromTheSheetAndTheNumberOfChoices) {
  const Kind& kind = TheQuadraticKind();
  const auto rights = [&](int choices, int sheet) {
    JobOptions options;
    options.root_type = 2;
    options.level = 3;
    options.choices = choices;
    const std::string number = SheetNumberField(sheet);
    Random random;
    const SheetModel model = SheetModelFor(kind, options, 30, number, "H",
                                           MakeSheetProblems(kind, random, options, 30, number));
    std::string letters;
    // One letter for each of the 30 problems, so two results differ as soon as one right answer
    // stands elsewhere.
    for (const MathProblem& problem : model.problems) letters += RightLabel(problem);
    return letters;
  };
  // Places that varied from call to call would put a key made later out of step with its sheet.
  EXPECT_EQ(rights(4, 314), rights(4, 314));
  EXPECT_NE(rights(4, 314), rights(4, 315));
  EXPECT_NE(rights(4, 314), rights(5, 314));
}

}  // namespace
}  // namespace vordane
