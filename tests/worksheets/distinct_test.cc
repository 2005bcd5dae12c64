// --distinct: the normal form that decides when two problems are the same,
// sheets whose problems all differ, the refusal of settings that cannot give
// enough, and every sheet made without the flag exactly as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "services/line_printer.h"
#include "services/random.h"
#include "tests/support/memory_printer.h"
#include "tests/support/model_checker.h"
#include "worksheets/batch.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/kinds.h"
#include "worksheets/linear/linear_classic.h"
#include "worksheets/linear/linear_kind.h"
#include "worksheets/math/normal_form.h"
#include "worksheets/math/plain_text.h"
#include "worksheets/page_frame.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/sheet.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

// The 64-bit FNV-1a hash: each byte is xored in and the result multiplied, modulo 2^64, so the
// order of the bytes counts as well as their values. Reading them as unsigned char keeps a byte of
// 0x80 or more from being sign-extended into the upper bits of the hash.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// Makes a sheet and returns the bytes of its worksheet followed by those of its answer key. Both
// go through one printer into one port, so a change in either shows in the result. The generator
// is new on each call, so nothing drawn for an earlier sheet carries over.
std::string PrintedSheet(int menu_choice, const JobOptions& options, int count,
                         const std::string& number) {
  const ClassicKind& kind = *KindForMenuChoice(menu_choice);
  Random random;
  const auto sheet = MakeSheet(kind, random, options, count, number);
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  const SheetHeading heading = HeadingFor(kind, options, number, "Unchanged");
  PrintWorksheet(printer, heading, kind.settings().layout, *sheet);
  PrintAnswerKey(printer, heading, kind.settings().layout, *sheet);
  return port.all_bytes;
}

struct Golden {
  int menu_choice;
  int root_type;
  int level;
  int places;
  int count;
  // The field as printed, with its leading space, which is why the failure message below puts
  // "sheet" directly before it.
  const char* number;
  uint64_t hash;
};

// The printed bytes of sheets as they were made before --distinct existed.
TEST(DistinctTest, WithoutTheFlagEverySheetIsAsBefore) {
  const Golden cases[] = {
      {1, 1, 1, 0, 100, " 314", 0xda738b56cc4797beull},
      {1, 2, 3, 0, 20, " 7", 0x5dfc58dd0e08bb30ull},
      {1, 3, 5, 0, 36, " 999", 0x3f92d3348995ae06ull},
      {1, 4, 2, 0, 2, " 100", 0x94feda950f39c184ull},
      {2, 1, 1, 0, 100, " 55", 0xe0aa230f946f71e8ull},
      {2, 2, 4, 0, 24, " 812", 0x9890bab69663033eull},
      {2, 3, 5, 0, 100, " 1", 0xa09ee9198d738f5aull},
      {2, 4, 3, 0, 12, " 640", 0xcebba85e0d704352ull},
      {3, 1, 1, 0, 100, " 2", 0xf460d267b65faec6ull},
      {3, 2, 3, 0, 30, " 271", 0xc58d4ad9043ca37aull},
      {3, 3, 2, 1, 40, " 828", 0x7e104c0aaf00fcf2ull},
      {3, 3, 3, 2, 100, " 500",
       0xa841e6250ae2e50eull},  // its constants of -100 or less print without "%"
  };
  for (const Golden& g : cases) {
    // Three values leave the fourth member, distinct, at its default, so these sheets take the
    // path without the flag.
    const JobOptions options{g.root_type, g.level, g.places};
    const uint64_t hash = Fnv1a(PrintedSheet(g.menu_choice, options, g.count, g.number));
    EXPECT_EQ(hash, g.hash) << "menu choice " << g.menu_choice << ", root type " << g.root_type
                            << ", level " << g.level << ", sheet" << g.number;
  }
}

MathProblem Linear(float a, float b, float c) {
  return LinearMathProblems({{.a = a, .b = b, .c = c}}, kLinearIntegerRoots)[0];
}

MathProblem Quadratic(float a, float b, float c) {
  return QuadraticMathProblems({{a, b, c, {}}}, kQuadraticIntegerRoots)[0];
}

// The row goes in at index 1 and the finished problem is read at index 0: the table counts from 1,
// Problems() from 0.
MathProblem System(float a1, float b1, float c1, float a2, float b2, float c2) {
  SystemsProblemTable table(4);
  table[1] = SystemsProblem{.A1 = a1, .B1 = b1, .C1 = c1, .A2 = a2, .B2 = b2, .C2 = c2};
  return MakeSystemsSheet(kSystemsIntegerRoots, 1, table)->Problems()[0];
}

TEST(DistinctTest, TheNormalFormMakesScaledEquationsTheSame) {
  struct Case {
    MathProblem first, second;
    bool same;
  };
  // Scaling by a factor other than 0, negative ones too, must not matter: (2, 4, 6) halves to (1,
  // 2, 3), and (3, 6, 9) divided by -3 is (-1, -2, -3). In a system each equation has a factor of
  // its own: in the scaled pair the first is multiplied by -2 and the second by 2.
  const Case cases[] = {
      {Linear(2, 4, 6), Linear(1, 2, 3), true},
      {Linear(-1, -3, 7), Linear(1, 3, -7), true},
      {Linear(3, 6, 9), Linear(-1, -2, -3), true},
      {Linear(1, 2, 3), Linear(1, 3, 4), false},  // the same root, another problem
      {Linear(2, 4, 6), Linear(2, 4, 7), false},
      {Quadratic(2, -10, 12), Quadratic(1, -5, 6), true},
      {Quadratic(-1, 5, -6), Quadratic(1, -5, 6), true},
      {Quadratic(1, -5, 6), Quadratic(1, 5, 6), false},
      {System(1, 1, 3, 2, -1, 0), System(2, -1, 0, 1, 1, 3), true},     // swapped
      {System(1, 1, 3, 2, -1, 0), System(-2, -2, -6, 4, -2, 0), true},  // each scaled
      {System(1, 1, 3, 2, -1, 0), System(1, 1, 3, 2, -1, 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalFormOf(c.first) == NormalFormOf(c.second), c.same)
        << PlainText(c.first) << " and " << PlainText(c.second);
    // The count must agree with the comparison of normal forms: two problems that are the same
    // count once.
    EXPECT_EQ(DistinctProblemCount({c.first, c.second}), c.same ? 1 : 2) << PlainText(c.first);
  }
}

struct DistinctCase {
  int menu_choice;
  int root_type;
  int level;
  int places;
  int count;
  bool refused;  // on every sheet tried
};

std::string Name(const DistinctCase& c) {
  return "menu choice " + std::to_string(c.menu_choice) + ", root type " +
         std::to_string(c.root_type) + ", level " + std::to_string(c.level) + ", places " +
         std::to_string(c.places) + ", count " + std::to_string(c.count);
}

// Two views of each sheet are held against each other: DistinctShortfall is given only the
// request, while the test makes the sheet itself and counts its different problems. A setting with
// room must give the full count and an empty message; one without must still give a full sheet,
// and a message that names the number counted here.
TEST(DistinctTest, DistinctSheetsOrAClearRefusal) {
  // The 55 counts unordered pairs of roots from 1 to 10, equal roots included: 10 * 11 / 2. So 56
  // is the smallest count that has to be refused there.
  const DistinctCase cases[] = {
      // Linear whole roots at level 1 draw from pools of 1 to 10; 100
      // different problems are still there to be had.
      {1, 1, 1, 0, 100, false},
      {1, 2, 1, 0, 100, false},
      {1, 3, 2, 0, 60, false},
      {1, 4, 1, 0, 100, false},
      {2, 1, 2, 0, 100, false},
      {2, 2, 1, 0, 100, false},
      {2, 3, 1, 0, 100, false},
      {2, 4, 1, 0, 100, false},
      {3, 1, 1, 0, 100, false},
      {3, 2, 1, 0, 100, false},
      {3, 3, 1, 1, 100, false},
      {3, 3, 3, 2, 40, false},
      // Whole roots 1 to 10 make at most 55 different quadratics.
      {2, 1, 1, 0, 100, true},
      {2, 1, 1, 0, 56, true},
  };
  for (const DistinctCase& c : cases) {
    const ClassicKind& kind = *KindForMenuChoice(c.menu_choice);
    JobOptions options{c.root_type, c.level, c.places};
    options.distinct = true;
    BatchRequest request;
    request.kind = &kind.kind();
    request.options = options;
    request.count = c.count;
    for (int n = 1; n <= 12; ++n) {
      // Steps of 83 spread the twelve sheets over the range without a repeat: 84 for n = 1, 167
      // for n = 2, up to 997 for n = 12.
      const std::string number = SheetNumberField(n * 83 % 1000 + 1);
      request.sheet_numbers = {number};
      const std::string shortfall = DistinctShortfall(request);
      Random random;
      const auto sheet = MakeSheet(kind, random, options, c.count, number);
      const SheetModel model = SheetModelFor(kind, options, c.count, number, "D", *sheet);
      EXPECT_TRUE(model.distinct);
      // Refused or not, the sheet is whole and every answer right.
      EXPECT_EQ(testing::CheckSheetModel(model), std::vector<std::string>{}) << Name(c);
      const int different = DistinctProblemCount(model.problems);
      if (c.refused) {
        EXPECT_LT(different, c.count) << Name(c);
        EXPECT_NE(shortfall.find("gave only " + std::to_string(different) + " different"),
                  std::string::npos)
            << shortfall;
        EXPECT_NE(shortfall.find("at level " + std::to_string(c.level)), std::string::npos)
            << shortfall;
        EXPECT_NE(shortfall.find("choose a higher --level or a lower --count"), std::string::npos)
            << shortfall;
      } else {
        EXPECT_EQ(different, c.count) << Name(c) << ", sheet " << number << ": " << shortfall;
        EXPECT_EQ(shortfall, "") << Name(c);
      }
    }
  }
  // The loop above looks for parts of the message; here the whole text is pinned, for one sheet.
  // The fourth value of JobOptions turns distinct on.
  BatchRequest refused;
  refused.kind = &KindForMenuChoice(2)->kind();
  refused.options = JobOptions{1, 1, 0, true};
  refused.count = 100;
  refused.sheet_numbers = {SheetNumberField(314)};
  EXPECT_EQ(DistinctShortfall(refused),
            "--distinct: quadratic whole roots at level 1 gave only 55 different problems on "
            "sheet 314, not 100; choose a higher --level or a lower --count");
}

TEST(DistinctTest, TheFlagIsPartOfTheSheetsSettings) {
  for (int choice = 1; choice <= 3; ++choice) {
    JobOptions options{1, 2, 0};
    const std::string plain = PrintedSheet(choice, options, 40, " 123");
    options.distinct = true;
    const std::string distinct = PrintedSheet(choice, options, 40, " 123");
    // The same settings and sheet number make the same sheet again.
    EXPECT_EQ(PrintedSheet(choice, options, 40, " 123"), distinct) << choice;
    EXPECT_NE(plain, distinct) << choice;
    // The other arguments of the two keys are equal, so only the flag can make them differ.
    EXPECT_NE(SheetKey(choice, options, 40, " 123"),
              SheetKey(choice, JobOptions{1, 2, 0}, 40, " 123"));
  }
}

}  // namespace
}  // namespace vordane
