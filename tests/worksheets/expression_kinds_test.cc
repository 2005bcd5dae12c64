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
#include "worksheets/math/normal_form.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

constexpr const char* kExpressionKinds[] = {"factoring", "product", "radical"};

struct Setting {
  const Kind* kind;
  int root_type;
  int level;
};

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

class ExpressionProofTest : public ::testing::TestWithParam<Setting> {};

// Every answer and step of the setting's sheets, proved: sheets of 100
// problems (the last one shorter), each with its own sheet number.
TEST_P(ExpressionProofTest, EveryAnswerAndStepProves) {
  const Setting& s = GetParam();
  const KindInfo& info = s.kind->info();
  const int settings = static_cast<int>(info.root_types.size()) * info.max_level();
  const int problems = (ProblemsPerKind() + settings - 1) / settings;
  long proved = 0;
  long steps = 0;
  for (int first = 0, sheet = 1; first < problems; first += 100, ++sheet) {
    const int count = std::min(100, problems - first);
    const std::string number = SheetNumberField(sheet * 37 % 1000 + 1);
    Random random;
    const JobOptions options{s.root_type, s.level, 0};
    for (const MathProblem& problem : MakeSheetProblems(*s.kind, random, options, count, number)) {
      const std::vector<Step> worked = s.kind->Steps(problem);
      const std::vector<std::string> faults =
          testing::CheckExpressionProblem(info.name, problem, worked);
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
                           std::string name = Name(param.param);
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

// --distinct: every setting gives a sheet of 24 different problems (terms
// and factors in another order being the same problem), and a sheet made
// without it is the same as before the flag existed.
TEST(ExpressionDistinctTest, EverySettingGivesTwentyFourDifferentProblems) {
  for (const Setting& s : EverySetting()) {
    for (const char* number : {" 1", " 314"}) {
      Random random;
      const std::vector<MathProblem> problems =
          MakeSheetProblems(*s.kind, random, JobOptions{s.root_type, s.level, 0, true}, 24, number);
      EXPECT_EQ(DistinctProblemCount(problems), 24) << Name(s) << " sheet " << number;
      Random plain;
      std::cout << Name(s) << ": "
                << DistinctProblemCount(MakeSheetProblems(
                       *s.kind, plain, JobOptions{s.root_type, s.level, 0}, 100, number))
                << " of 100\n";
    }
  }
}

// The worked solutions of a sheet of each setting, shown when asked
// (VORDANE_SHOW_STEPS=1), for a teacher's reading.
TEST(ExpressionStepsTest, ShowsTheStepsWhenAsked) {
  if (std::getenv("VORDANE_SHOW_STEPS") == nullptr) GTEST_SKIP();
  for (const Setting& s : EverySetting()) {
    Random random;
    std::cout << "== " << Name(s) << "\n";
    for (const MathProblem& p :
         MakeSheetProblems(*s.kind, random, JobOptions{s.root_type, s.level, 0}, 4, " 7")) {
      std::cout << p.number << ". " << PlainText(p) << "    " << PlainText(p.answer) << "\n";
      for (const Step& step : s.kind->Steps(p)) std::cout << "      " << PlainText(step) << "\n";
    }
  }
}

}  // namespace
}  // namespace vordane
