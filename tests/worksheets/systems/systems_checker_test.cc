// Every printed systems job, read back by the independent checker; and the
// checker itself, shown to catch faults in a printout.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/line_printer.h"
#include "services/printer_kit.h"
#include "services/random.h"
#include "tests/support/answer_checker.h"
#include "tests/support/memory_printer.h"
#include "worksheets/page_frame.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

// Builds the byte stream of one whole job in memory: worksheet, answer key, then a return to pica
// and a closing form feed. The sheet must have been made for the same root_type and level, since
// the titles and the LEVEL line come from these arguments and not from the sheet.
std::string PrintJob(const ProblemSheet& sheet, int root_type, int level) {
  SystemsClassic kind;
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  // Root types count from 1 and the settings array from 0, so 3 reads entry 2. A root type of 0
  // would wrap to a huge index.
  const std::string suffix(kind.settings().root_types[static_cast<size_t>(root_type - 1)].suffix);
  heading.sheet_title = std::string(kind.settings().title) + suffix;
  heading.key_title = "ANSWER KEY" + suffix;
  heading.sheet_number = " 123";
  heading.level = level;
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  PrintWorksheet(printer, heading, kind.settings().layout, sheet);
  PrintAnswerKey(printer, heading, kind.settings().layout, sheet);
  SelectPica(printer);
  PrintFormFeed(printer);
  return port.all_bytes;
}

TEST(SystemsPrintedJobTest, EveryPrintedAnswerSolvesBothPrintedEquations) {
  SystemsClassic kind;
  for (int root_type = 1; root_type <= 3; ++root_type) {
    for (int level = 1; level <= 3; ++level) {
      // Only decimal roots have a choice of places. That makes four combinations a level, twelve
      // in all, each printed with twelve seeds.
      for (int places : root_type == kSystemsDecimalRoots ? std::vector{1, 2} : std::vector{0}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
          // Seeds 4, 8 and 12 print a short job of 14 problems, the others a full 100.
          const int n = seed % 4 == 0 ? 14 : 100;
          Random random(seed);
          // The setting part runs from 110 to 332, a spread smaller than 1009, so no two jobs of
          // the loop share a key. Seed 1 with root type 3, level 2 and 1 place gives 1009 + 321 =
          // 1330.
          random.ReseedFromKey(seed * 1009 +
                               static_cast<uint64_t>(root_type * 100 + level * 10 + places));
          const auto sheet = kind.Generate(random, JobOptions{root_type, level, places}, n, {});
          const testing::PrintedJobCheck check =
              testing::CheckPrintedJob(PrintJob(*sheet, root_type, level));
          EXPECT_TRUE(check.ok()) << "root type " << root_type << " level " << level << " places "
                                  << places << " seed " << seed << ": " << check.Report();
          // A checker that overlooked some problems could still report no fault, so the count it
          // read must match too.
          EXPECT_EQ(check.problems, n);
        }
      }
    }
  }
}

// The checker must not pass what is wrong: small faults put into a good
// printout, each of which it reports.
TEST(SystemsCheckerTest, FindsTheFaultsOfABadPrintout) {
  // Two problems take a table of 5: entry 0 and the last two stay unfilled, just as 100 problems
  // take 103 entries.
  SystemsProblemTable integer(5), fractional(5), decimal(5), parallel(5);
  // 3x − 2y = 4 and −x + y = −1, solved by x = 2, y = 1.
  integer[1] = {3, -2, 4, -1, 1, -1, 2, 1, 0, 0};
  integer[2] = {-1, 1, 0, 12, -5, -21, -3, -3, 0, 0};
  // x = −3/4, y = 3/5; x = 4/2, y = 3/−3.
  fractional[1] = {4, 5, 0, 8, -5, -9, -3, -3, 4, -5};
  fractional[2] = {2, 3, -1, 2, 6, -2, 4, 3, 2, -3};
  decimal[1] = {3, -2, 0.5f, 1, 1, 0.75f, 0.4f, 0.35f, 0, 0};
  // With its sign, −100.50 has four characters before the point against the three of ###.##, while
  // the 0.50 of the first problem fits.
  decimal[2] = {-20, 1, -100.5f, 2, 7, 6.5f, 5, -0.5f, 0, 0};
  // x = y = 1 solves both equations, so the determinant 1·2 − 1·2 = 0 is what is wrong here.
  parallel[1] = {1, 1, 2, 2, 2, 4, 1, 1, 0, 0};
  parallel[2] = integer[2];

  struct Case {
    const char* fault;
    const SystemsProblemTable* table;
    int root_type;
    const char* from;  // text replaced in the printout
    const char* to;
    const char* expected;  // part of the fault reported
  };
  // The edits are small: with x = 3 the first equation gives 3·3 − 2·1 = 7 where 4 is printed.
  const Case cases[] = {
      {"a wrong x", &integer, 1, "x =  2 ", "x =  3 ", "does not solve"},
      {"a wrong constant", &integer, 1, "3x - 2y    = 4", "3x - 2y    = 5", "does not solve"},
      {"a coefficient of 1 written", &integer, 1, "-x + y    =  0", "-1x + y    =  0",
       "coefficient written"},
      {"a parallel system", &parallel, 1, "", "", "determinant is 0"},
      {"the level differs on the key", &integer, 1, "LEVEL: 2\r\n\r\n ", "LEVEL: 3\r\n\r\n ",
       "differs"},
      {"a missing answer row", &integer, 1, " 1.       x =  2 ", " 1 ", "no answer"},
      {"a fraction not reduced", &fractional, 2, "x = 2\r\n", "x = 4/2\r\n", "not reduced"},
      {"a plus sign on a fraction", &fractional, 2, "y = 3/5 ", "y = +3/5", "not a fraction"},
      {"a zero before the point", &decimal, 3, "x =  .4 ", "x = 0.4 ", "not a printed number"},
      {"a constant out of the template", &decimal, 3, "=   0.50 ", "=    .50 ", "not \"###.##\""},
      {"an overflow mark on a fitting constant", &decimal, 3, "=   0.50 ", "= %0.50  ",
       "not \"###.##\""},
  };
  for (const Case& c : cases) {
    // Each case prints its table afresh, so one case's fault never carries over into the next.
    std::string bytes =
        PrintJob(*MakeSystemsSheet(SystemsRootTypeOf(c.root_type), 2, *c.table), c.root_type, 2);
    // A case with an empty from leaves the printout alone; its fault has to lie in the table.
    if (c.from[0] != '\0') {
      const size_t at = bytes.find(c.from);
      // Stops at a text that is not in the printout, for instance after a change of spacing;
      // replace would throw on npos.
      ASSERT_NE(at, std::string::npos) << c.fault;
      bytes.replace(at, std::string(c.from).size(), c.to);
    }
    const testing::PrintedJobCheck check = testing::CheckPrintedJob(bytes);
    EXPECT_FALSE(check.ok()) << c.fault;
    // Failing is not enough: the report must name this fault, though it may list others beside it.
    EXPECT_NE(check.Report().find(c.expected), std::string::npos)
        << c.fault << ": " << check.Report();
  }
}

// The decimal table from above with no text replaced. It has to pass, which shows that the decimal
// cases fail because of their edits and not because of the table.
TEST(SystemsCheckerTest, PassesTheGoodPrintoutsOfThoseFaults) {
  SystemsProblemTable decimal(5);
  decimal[1] = {3, -2, 0.5f, 1, 1, 0.75f, 0.4f, 0.35f, 0, 0};
  decimal[2] = {-20, 1, -100.5f, 2, 7, 6.5f, 5, -0.5f, 0, 0};
  const testing::PrintedJobCheck check =
      testing::CheckPrintedJob(PrintJob(*MakeSystemsSheet(kSystemsDecimalRoots, 2, decimal), 3, 2));
  EXPECT_TRUE(check.ok()) << check.Report();
}

}  // namespace
}  // namespace vordane
