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
#include "shell/kind_registry.h"
#include "tests/support/answer_checker.h"
#include "tests/support/memory_printer.h"
#include "worksheets/page_frame.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

long ProblemBudget() {
  const char* problems = std::getenv("VORDANE_PROOF_PROBLEMS");
  return problems != nullptr ? std::atol(problems) : 1000000;
}

struct Setting {
  int menu_choice;
  int root_type;
  int places;
};

std::vector<Setting> EverySetting() {
  std::vector<Setting> settings;
  for (int choice = 1; choice <= 3; ++choice) {
    const KindSettings& kind = KindForMenuChoice(choice)->settings();
    for (int root_type = 1; root_type <= static_cast<int>(kind.root_types.size()); ++root_type) {
      const bool decimal_systems = choice == 3 && root_type == 3;
      for (int places : decimal_systems ? std::vector<int>{1, 2} : std::vector<int>{0}) {
        settings.push_back({choice, root_type, places});
      }
    }
  }
  return settings;
}

TEST(AnswerProofTest, EveryPrintedAnswerSolvesItsPrintedProblem) {
  const long budget = ProblemBudget();
  const std::vector<Setting> settings = EverySetting();
  std::map<std::string, long> checked;
  long total = 0;
  for (uint64_t round = 1; total < budget; ++round) {
    for (const Setting& s : settings) {
      const Kind& kind = *KindForMenuChoice(s.menu_choice);
      for (int level = 1; level <= kind.settings().max_level && total < budget; ++level) {
        const JobOptions options{s.root_type, level, s.places};
        const std::string sheet_number = SheetNumberField(static_cast<int>(round % 1000) + 1);
        // The seed of this sheet, to make a counter-example again.
        const uint64_t seed =
            round * 1000003 +
            static_cast<uint64_t>(s.menu_choice * 1000 + s.root_type * 100 + s.places * 10 + level);
        Random random;
        random.ReseedFromKey(seed);
        const auto sheet = kind.Generate(random, options, 100, {});
        testing::MemoryPrinter port;
        LinePrinter printer(port);
        const SheetHeading heading = HeadingFor(kind, options, sheet_number, "Proof");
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
  }
  for (const auto& [title, problems] : checked) std::cout << problems << "\t" << title << "\n";
  std::cout << total << " problems checked, no counter-example\n";
}

}  // namespace
}  // namespace vordane
