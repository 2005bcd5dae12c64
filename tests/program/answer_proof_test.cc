// Every answer of many generated sheets, over every kind, root type, level
// and number of places, checked from the printed pages alone in exact
// arithmetic. VORDANE_PROOF_PROBLEMS sets how many problems (a million by
// default; `make soak` runs ten million).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "services/line_printer.h"
#include "services/random.h"
#include "tests/support/answer_checker.h"
#include "tests/support/memory_printer.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

// The number is the budget of the whole suite, which the test body scales down to its own share.
// Text that atol cannot read counts as 0.
long ProblemBudget() {
  const char* problems = std::getenv("VORDANE_PROOF_PROBLEMS");
  return problems != nullptr ? std::atol(problems) : 1000000;
}

// root_type counts from 1, so it is reduced by 1 wherever it indexes root_types. A places of 0
// means that the root type has no decimal places to choose.
struct Setting {
  int menu_choice;
  int root_type;
  int places;
};

// Crosses the registered kinds with their root types and numbers of places. A root type with
// max_places 3 gives three settings, places 1, 2 and 3; one with max_places 0 gives a single
// setting with places 0.
std::vector<Setting> EverySetting() {
  std::vector<Setting> settings;
  for (const ClassicKind* registered : ClassicKinds()) {
    const KindInfo& kind = registered->kind().info();
    const int choice = registered->settings().menu_choice;
    for (int root_type = 1; root_type <= static_cast<int>(kind.root_types.size()); ++root_type) {
      // The 0 stands for a root type without places, which must still yield one setting; it is
      // dropped when there are real places to try.
      std::vector<int> places_of{0};
      const int max_places = kind.root_types[static_cast<size_t>(root_type - 1)].max_places;
      if (max_places > 0) places_of.clear();
      for (int p = 1; p <= max_places; ++p) places_of.push_back(p);
      for (int places : places_of) {
        settings.push_back({choice, root_type, places});
      }
    }
  }
  return settings;
}

// Each setting is its own test, so ctest runs them side by side; each takes
// its share of the budget by its number of levels.
class AnswerProofTest : public ::testing::TestWithParam<Setting> {};

TEST_P(AnswerProofTest, EveryPrintedAnswerSolvesItsPrintedProblem) {
  const Setting& s = GetParam();
  const ClassicKind& kind = *KindForMenuChoice(s.menu_choice);
  long all_levels = 0;
  for (const Setting& other : EverySetting()) {
    all_levels += KindForMenuChoice(other.menu_choice)->kind().info().max_level();
  }
  // Multiplying before dividing keeps the integer share from rounding to 0. With a budget of
  // 1000000 and 100 levels over all settings, a kind of 5 levels checks 50000 problems per
  // setting.
  const long budget = ProblemBudget() * kind.kind().info().max_level() / all_levels;
  std::map<std::string, long> checked;
  long total = 0;
  // Rounds go through the levels in turn until the share is reached. Sheets are counted whole, so
  // the last one may carry total past the budget.
  for (uint64_t round = 1; total < budget; ++round) {
    for (int level = 1; level <= kind.kind().info().max_level() && total < budget; ++level) {
      const JobOptions options{s.root_type, level, s.places};
      // The remainder keeps the number within 1 to 1000: round 1 prints 2, round 999 prints 1000
      // and round 1000 starts again at 1.
      const std::string sheet_number = SheetNumberField(static_cast<int>(round % 1000) + 1);
      // The seed of this sheet, to make a counter-example again.
      const uint64_t seed =
          round * 1000003 +
          static_cast<uint64_t>(s.menu_choice * 1000 + s.root_type * 100 + s.places * 10 + level);
      // A new generator for each sheet makes its problems independent of the sheets before it.
      // Round 1 of menu choice 2, root type 1, places 0 and level 3 has the seed 1000003 + 2103 =
      // 1002106.
      Random random;
      random.ReseedFromKey(seed);
      const auto sheet = kind.Generate(random, options, 100, {});
      testing::MemoryPrinter port;
      LinePrinter printer(port);
      const SheetHeading heading = HeadingFor(kind, options, sheet_number, "Proof");
      // Worksheet and key go to the same port, so the checker gets both in one run of bytes; the
      // port is new for each sheet and holds nothing older.
      PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
      PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
      const testing::PrintedJobCheck check = testing::CheckPrintedJob(port.all_bytes);
      ASSERT_TRUE(check.ok()) << "counter-example from ReseedFromKey(" << seed << "), level "
                              << level << ", places " << s.places << ": " << check.Report();
      checked[heading.sheet_title + (s.places ? " P" + std::to_string(s.places) : "")] +=
          check.problems;
      total += check.problems;
    }
  }
  for (const auto& [title, problems] : checked) std::cout << problems << "\t" << title << "\n";
  std::cout << total << " problems checked, no counter-example\n";
}

// GoogleTest needs unique names made of letters, digits and underscores. The places suffix tells
// apart settings that share a kind and root type.
INSTANTIATE_TEST_SUITE_P(EverySetting, AnswerProofTest, ::testing::ValuesIn(EverySetting()),
                         [](const ::testing::TestParamInfo<Setting>& setting) {
                           const Setting& s = setting.param;
                           const KindInfo& kind = KindForMenuChoice(s.menu_choice)->kind().info();
                           return std::string(kind.name) + "_" +
                                  std::string(
                                      kind.root_types[static_cast<size_t>(s.root_type - 1)].name) +
                                  (s.places ? "_places" + std::to_string(s.places) : "");
                         });

}  // namespace
}  // namespace vordane
