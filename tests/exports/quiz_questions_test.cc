/*
 * Checks the text that quiz and CSV exports make from a solved problem: the blanks to fill in, the
 * names of a quiz and its questions, the escaped characters and the CSV rows. WithAnswer builds a
 * problem from an answer form and its values, and the tests pass it alone or with a hand-filled
 * sheet to the exporters. Results are compared as exact strings, so a change in spacing, sign
 * character or trailing zeros fails here.
 */
#include "exports/quiz_questions.h"

#include <gtest/gtest.h>

#include "exports/csv.h"
#include "exports/gift.h"
#include "exports/moodle_xml.h"
#include "tests/support/model_builders.h"

namespace vordane {
namespace {

using namespace testing::model_builders;

// The number 7 is what the title test expects after the dot in "Sheet 314 · 7"; the CSV test
// overwrites it with 1.
MathProblem WithAnswer(AnswerForm form, std::vector<Number> values) {
  MathProblem problem;
  problem.number = 7;
  problem.answer = Answer{form, std::move(values)};
  return problem;
}

TEST(QuizBlanksTest, EachUnknownIsOneBlankWithTheToleranceOfItsForm) {
  // low and high are the answer minus and plus the tolerance. Whole numbers get tolerance 0,
  // fractions six decimals and 0.0005, and decimals half a unit of their last place: 7/3 to 4
  // places is 2.3333 ± 0.00005, so 2.33325 to 2.33335.
  struct Blank {
    const char* label;
    const char* prompt;
    const char* answer;
    const char* tolerance;
    const char* low;
    const char* high;
    const char* feedback;
  };
  struct Case {
    MathProblem problem;
    std::vector<Blank> blanks;
  };
  // Two roots are asked smaller first whatever order they are stored in: 13/2 and -14/5 give -2.8
  // as blank a. Equal roots make one blank without a label. Feedback has ≈ and the exact fraction
  // only where rounding changed the value: 9/20 to 1 place shows 0.5, but -6/5 to 2 places is
  // exactly −1.20.
  const Case cases[] = {
      {WithAnswer(AnswerForm::kRoot, {I(-12)}),
       {{"", "x = ?", "-12", "0", "-12", "-12", "x = \u221212"}}},
      {WithAnswer(AnswerForm::kRoot, {F(1, 3)}),
       {{"", "x = ?", "0.333333", "0.0005", "0.332833", "0.333833", "x = 1/3"}}},
      {WithAnswer(AnswerForm::kRoot, {F(-2, 3)}),
       {{"", "x = ?", "-0.666667", "0.0005", "-0.667167", "-0.666167", "x = \u22122/3"}}},
      {WithAnswer(AnswerForm::kRoot, {D(7, 3, 4)}),
       {{"", "x = ?", "2.3333", "0.00005", "2.33325", "2.33335", "x \u2248 2.3333 (exactly 7/3)"}}},
      {WithAnswer(AnswerForm::kRoot, {D(2, 1, 4)}),
       {{"", "x = ?", "2", "0.00005", "1.99995", "2.00005", "x = 2.0000"}}},
      {WithAnswer(AnswerForm::kTwoRoots, {F(13, 2), F(-14, 5)}),
       {{"a", "x = ? (the smaller root)", "-2.8", "0.0005", "-2.8005", "-2.7995", "x = \u221214/5"},
        {"b", "x = ? (the larger root)", "6.5", "0.0005", "6.4995", "6.5005", "x = 13/2"}}},
      {WithAnswer(AnswerForm::kTwoRoots, {I(4), I(4)}),
       {{"", "x = ? (the double root)", "4", "0", "4", "4", "x = 4"}}},
      {WithAnswer(AnswerForm::kComplexRoots, {I(-15), I(11)}),
       {{"a", "x = a \u00b1 bi: the real part a = ?", "-15", "0", "-15", "-15", "a = \u221215"},
        {"b", "x = a \u00b1 bi: the imaginary part b = ? (b > 0)", "11", "0", "11", "11",
         "b = 11"}}},
      {WithAnswer(AnswerForm::kPair, {D(-6, 5, 2), D(9, 20, 1)}),
       {{"a", "x = ?", "-1.2", "0.005", "-1.205", "-1.195", "x = \u22121.20"},
        {"b", "y = ?", "0.5", "0.05", "0.45", "0.55", "y \u2248 0.5 (exactly 9/20)"}}},
  };
  for (const Case& c : cases) {
    const std::vector<QuizBlank> blanks = QuizBlanks(c.problem);
    // Must stop the test on a mismatch, since the loop below indexes the expected blanks by the
    // position of the actual ones.
    ASSERT_EQ(blanks.size(), c.blanks.size()) << c.blanks[0].feedback;
    for (size_t i = 0; i < blanks.size(); ++i) {
      const Blank& e = c.blanks[i];
      EXPECT_EQ(blanks[i].label, e.label) << e.feedback;
      EXPECT_EQ(blanks[i].prompt, e.prompt) << e.feedback;
      EXPECT_EQ(blanks[i].answer, e.answer) << e.feedback;
      EXPECT_EQ(blanks[i].tolerance, e.tolerance) << e.feedback;
      EXPECT_EQ(blanks[i].low, e.low) << e.feedback;
      EXPECT_EQ(blanks[i].high, e.high) << e.feedback;
      EXPECT_EQ(blanks[i].feedback, e.feedback);
    }
  }
}

TEST(QuizNamesTest, CategoryTitleAndIdentifierComeFromTheSettingsAndSheetNumber) {
  SheetModel sheet;
  sheet.kind = "systems";
  sheet.root_type = "decimal";
  sheet.title = "Systems of Equations \u2014 Decimal Roots";
  sheet.level = 2;
  sheet.places = 2;
  sheet.count = 12;
  sheet.sheet_number = 314;
  // The outer blanks and the tab are there on purpose: the sheet line must trim the ends and turn
  // the tab into a space.
  sheet.heading = "  Hillcrest\tSchool ";
  MathProblem problem = WithAnswer(AnswerForm::kPair, {I(1), I(2)});
  EXPECT_EQ(QuizCategory(sheet),
            "$course$/Vordane/Systems of Equations \u2014 Decimal Roots, level 2, 2 places, 12 "
            "problems/Sheet 314");
  EXPECT_EQ(QuizTitle(sheet, problem), "Sheet 314 \u00b7 7");
  EXPECT_EQ(QuizTitle(sheet, problem, "b"), "Sheet 314 \u00b7 7b");
  EXPECT_EQ(QuizIdentifier(sheet), "vordane_systems_decimal_l2_p2_n12_s314");
  EXPECT_EQ(QuizSheetLine(sheet),
            "Hillcrest School \u2014 Systems of Equations \u2014 Decimal Roots, level 2, 2 places, "
            "sheet 314");
  // Without a heading its dash goes too, so the line starts directly with the title.
  sheet.heading.clear();
  EXPECT_EQ(QuizSheetLine(sheet).substr(0, 7), "Systems");
}

TEST(ExportEscapesTest, SpecialCharactersOfEachForm) {
  // A line break becomes a space rather than an escape.
  EXPECT_EQ(GiftEscaped("a~b=c#d{e}f:g\\h\ni"), "a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h i");
  // The equals sign stays bare here, unlike in GIFT, while the slash and the double quote are
  // escaped.
  EXPECT_EQ(ClozeEscaped("x = 1/2 } # ~ \" \\"), "x = 1\\/2 \\} \\# \\~ \\\" \\\\");
  EXPECT_EQ(ExactText(Rational::Of(-3, 4)), "-3/4");
  EXPECT_EQ(ExactText(Rational::Of(6, 3)), "2");
}

// Only the answer is quoted, because it holds a comma; the equations are joined with a semicolon
// and need no quotes. The exact columns use an ASCII minus where the displayed answer has U+2212.
TEST(CsvTest, FieldsAreQuotedAsRfc4180Asks) {
  SheetModel sheet;
  sheet.kind = "systems";
  sheet.root_type = "fractional";
  sheet.level = 1;
  sheet.sheet_number = 9;
  MathProblem problem = WithAnswer(AnswerForm::kPair, {F(1, 2), I(-3)});
  problem.number = 1;
  problem.equations = {Equation{{{Term{I(2), Variable::kX, 1}, Term{I(1), Variable::kY, 1}}},
                                {{Term::Constant(I(-2))}}},
                       Equation{{{Term{I(1), Variable::kX, 1}}}, {{Term::Constant(F(1, 2))}}}};
  sheet.problems = {problem};
  EXPECT_EQ(SheetsCsv({sheet}),
            "sheet,problem,kind,root_type,level,places,equation,answer,answer_form,exact_1,"
            "exact_2\r\n"
            "9,1,systems,fractional,1,0,2x + y = \u22122; x = 1/2,\"x = 1/2, y = \u22123\",pair,"
            "1/2,-3\r\n");
}

}  // namespace
}  // namespace vordane
