// The problem model of generated sheets, proved by the independent model
// checker in exact arithmetic for every kind, root type, level and number
// of places, and compared problem by problem with the classic printed page
// of the same sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/line_printer.h"
#include "services/random.h"
#include "tests/support/answer_checker.h"
#include "tests/support/memory_printer.h"
#include "tests/support/model_checker.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// One combination of options a classic sheet can be made with. Menu choice, root type and level
// count from 1; places is 0 except for decimal systems.
struct Setting {
  int menu_choice;
  int root_type;
  int level;
  int places;
};

// Walks the registry, so a new level or root type of a classic kind is covered without a change
// here. Linear and quadratic give 4 × 5 = 20 settings each, and systems give 3 + 3 + 6 = 12,
// because their decimal root type runs at each level with one place and with two.
std::vector<Setting> EverySetting() {
  std::vector<Setting> settings;
  for (int choice = 1; choice <= 3; ++choice) {
    const KindInfo& kind = KindForMenuChoice(choice)->kind().info();
    for (int root_type = 1; root_type <= static_cast<int>(kind.root_types.size()); ++root_type) {
      // The choice and root type are fixed numbers here: if another root type came to ask for
      // places, this line would have to change with it.
      const bool decimal_systems = choice == 3 && root_type == 3;
      for (int level = 1; level <= kind.max_level(); ++level) {
        for (int places : decimal_systems ? std::vector<int>{1, 2} : std::vector<int>{0}) {
          settings.push_back({choice, root_type, level, places});
        }
      }
    }
  }
  return settings;
}

std::string Name(const Setting& s) {
  return "menu choice " + std::to_string(s.menu_choice) + ", root type " +
         std::to_string(s.root_type) + ", level " + std::to_string(s.level) + ", places " +
         std::to_string(s.places);
}

// With 52 settings and 100 problems a sheet, 25 sheets make 130,000 problems for the exact proof;
// the run time grows in step with this number.
constexpr int kSheetsPerSetting = 25;

TEST(MathModelProofTest, EveryModelAnswerSolvesItsModelProblemExactly) {
  long problems = 0;
  for (const Setting& s : EverySetting()) {
    const ClassicKind& kind = *KindForMenuChoice(s.menu_choice);
    const JobOptions options{s.root_type, s.level, s.places};
    for (int n = 1; n <= kSheetsPerSetting; ++n) {
      // Spreads the sheet numbers instead of taking neighbours: n = 1 gives 38 and n = 25 gives
      // 926. The remainder plus 1 keeps a number within 1 to 1000 should n grow.
      const std::string number = SheetNumberField(n * 37 % 1000 + 1);
      Random random;
      const auto sheet = MakeSheet(kind, random, options, 100, number);
      // The model is built from the sheet just made, not drawn again, so the checker judges the
      // very values the classic page would print.
      const SheetModel model = SheetModelFor(kind, options, 100, number, "Proof", *sheet);
      const std::vector<std::string> faults = testing::CheckSheetModel(model);
      // faults[0] is read only when the assertion fails, and then the list has at least one entry.
      ASSERT_TRUE(faults.empty()) << Name(s) << ", sheet " << number << ": " << faults.size()
                                  << " faults, the first: " << faults[0];
      problems += static_cast<long>(model.problems.size());
    }
  }
  // Fails if no settings or no problems came out, when the loops above would otherwise pass
  // without having checked a thing.
  EXPECT_GT(problems, 0);
}

TEST(MathModelProofTest, ModelProblemKIsTheClassicPagesProblemK) {
  for (const Setting& s : EverySetting()) {
    const ClassicKind& kind = *KindForMenuChoice(s.menu_choice);
    const JobOptions options{s.root_type, s.level, s.places};
    for (int n = 1; n <= 4; ++n) {
      const std::string number = SheetNumberField(n * 211 % 1000 + 1);
      Random random;
      const auto sheet = MakeSheet(kind, random, options, 100, number);
      testing::MemoryPrinter port;
      LinePrinter printer(port);
      const SheetHeading heading = HeadingFor(kind, options, number, "Model");
      // The page is printed and parsed back from its bytes, so the comparison runs against what a
      // reader sees and not against the values both sides came from.
      PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
      PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
      const testing::PrintedJobCheck printed = testing::CheckPrintedJob(port.all_bytes);
      ASSERT_TRUE(printed.ok()) << Name(s) << ": " << printed.Report();
      const SheetModel model = SheetModelFor(kind, options, 100, number, "Model", *sheet);
      ASSERT_EQ(printed.printed_equations.size(), model.problems.size()) << Name(s);
      for (const MathProblem& problem : model.problems) {
        // Problems are matched by their printed number, not by position, so the order in which the
        // page sets them out does not matter.
        const auto it = printed.printed_equations.find(problem.number);
        ASSERT_NE(it, printed.printed_equations.end()) << Name(s) << ", problem " << problem.number;
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same e.
        ASSERT_EQ(it->second.size(), problem.equations.size()) << Name(s);
        for (size_t e = 0; e < problem.equations.size(); ++e) {
          EXPECT_EQ(testing::Coefficients(problem.equations[e]), it->second[e])
              << Name(s) << ", sheet " << number << ", problem " << problem.number << ", equation "
              << e + 1;
        }
      }
    }
  }
}

// The checker itself catches a wrong answer of every form.
TEST(MathModelProofTest, TheCheckerRefusesAWrongAnswer) {
  // The sheet is shared by all the cases. Its count of 1 matches the single problem each case puts
  // in, so that the count itself is not the fault found.
  SheetModel sheet;
  sheet.count = 1;
  struct Case {
    const char* kind;
    const char* root_type;
    MathProblem problem;
  };
  const auto x = [](int64_t n, int power = 1) {
    return Term{Number::Integer(n), Variable::kX, power};
  };
  const auto y = [](int64_t n) { return Term{Number::Integer(n), Variable::kY, 1}; };
  const auto k = [](int64_t n) { return Term::Constant(Number::Integer(n)); };
  // Each answer fails in its own way. 2x + 3 = 9 has root 3, not 4. For 3x = 10 the value 10/3 is
  // right but is not marked approximate at four places. For x² - x - 6 = 0 the root 3 solves the
  // equation but is given twice, and -2 is missing. 2 ± 2i has the right sum, 4, but the product 8
  // instead of 13. The pair (1, 2) solves both equations of the system, but the second is twice
  // the first, so it is not the only solution.
  const Case cases[] = {
      {"linear",
       "whole",
       {1, {{{{x(2), k(3)}}, {{k(9)}}}}, {AnswerForm::kRoot, {Number::Integer(4)}}}},
      {"linear",
       "decimal",
       {1,
        {{{{x(3), k(0)}}, {{k(10)}}}},
        {AnswerForm::kRoot, {Number{Rational::Of(10, 3), 4, false}}}}},
      {"quadratic",
       "integer",
       {1,
        {{{{x(1, 2), x(-1), k(-6)}}, {{k(0)}}}},
        {AnswerForm::kTwoRoots, {Number::Integer(3), Number::Integer(3)}}}},
      {"quadratic",
       "complex",
       {1,
        {{{{x(1, 2), x(-4), k(13)}}, {{k(0)}}}},
        {AnswerForm::kComplexRoots, {Number::Integer(2), Number::Integer(2)}}}},
      {"systems",
       "integer",
       {1,
        {{{{x(1), y(1)}}, {{k(3)}}}, {{{x(2), y(2)}}, {{k(6)}}}},
        {AnswerForm::kPair, {Number::Integer(1), Number::Integer(2)}}}},
  };
  for (const Case& c : cases) {
    sheet.kind = c.kind;
    sheet.root_type = c.root_type;
    sheet.problems = {c.problem};
    EXPECT_FALSE(testing::CheckSheetModel(sheet).empty()) << c.kind << " " << c.root_type;
  }
}

}  // namespace
}  // namespace vordane
