// The printed quadratic jobs read back by the independent checker: every
// answer of many generated sheets, and the checker's own eye for faults.
#include <gtest/gtest.h>

#include <string>

#include "services/line_printer.h"
#include "services/random.h"
#include "tests/support/answer_checker.h"
#include "tests/support/memory_printer.h"
#include "worksheets/page_frame.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_kind.h"

namespace vordane {
namespace {

// The suffix is looked up with root_type - 1 because root types count from 1. It ends both titles,
// so worksheet and key name the same kind of roots.
SheetHeading Heading(const KindSettings& settings, int root_type, int level) {
  const std::string suffix(settings.root_types[static_cast<size_t>(root_type - 1)].suffix);
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  heading.sheet_title = std::string(settings.title) + suffix;
  heading.key_title = "ANSWER KEY" + suffix;
  heading.sheet_number = " 57 ";
  heading.level = level;
  return heading;
}

// Returns the worksheet and the key as one run of bytes, which lets the checker hold each printed
// answer against its printed equation.
std::string Print(const ProblemSheet& sheet, int root_type, int level) {
  const QuadraticClassic kind;
  const SheetHeading heading = Heading(kind.settings(), root_type, level);
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  PrintWorksheet(printer, heading, kind.settings().layout, sheet);
  PrintAnswerKey(printer, heading, kind.settings().layout, sheet);
  return port.all_bytes;
}

// Four root types, five levels, ten seeds and two sizes make 400 jobs. Two problems fit on one
// worksheet page and one key page, while 100 run over many pages, so answers must also match
// across page breaks.
TEST(QuadraticPrintedJobTest, EveryPrintedAnswerIsARootOfItsPrintedEquation) {
  const QuadraticClassic kind;
  for (int root_type = 1; root_type <= 4; ++root_type) {
    for (int level = 1; level <= 5; ++level) {
      for (uint64_t seed = 1; seed <= 10; ++seed) {
        for (int n : {2, 100}) {
          Random random(seed);
          // No two of these jobs share a key: within a seed the added part differs for every type,
          // level and size, and it spreads over less than 7919. Seed 1, type 1, level 1 and n = 2
          // give 7919 + 10 + 1 + 2 = 7932. The key follows from the values in the failure message,
          // so a failing job can be repeated.
          random.ReseedFromKey(seed * 7919 + static_cast<uint64_t>(root_type * 10 + level + n));
          const auto sheet = kind.Generate(random, JobOptions{root_type, level, 0}, n, {});
          const testing::PrintedJobCheck check =
              testing::CheckPrintedJob(Print(*sheet, root_type, level));
          EXPECT_TRUE(check.ok()) << "type " << root_type << " level " << level << " seed " << seed
                                  << " n " << n << ": " << check.Report();
          // Without this count, a checker that overlooked some problems could still report no
          // fault.
          EXPECT_EQ(check.problems, n);
        }
      }
    }
  }
}

QuadraticProblem Roots(float p, float q) { return {1, -(p + q), p * q, {0, p, q, 0, 0}}; }
QuadraticProblem Fraction(float num1, float den1, float num2, float den2) {
  return {den1 * den2, -(num1 * den2 + den1 * num2), num1 * num2, {0, num1, den1, num2, den2}};
}
// Multiplies out the conjugate pair re ± im·i: Complex(-4, -1) gives b = 8 and c = 16 + 1 = 17.
// The sign of im changes no coefficient, only the stored root.
QuadraticProblem Complex(float re, float im) {
  return {1, -2 * re, re * re + im * im, {0, re, im, 0, 0}};
}

// Each case spoils one spot in a good job. Some changes keep the mathematics right so that only
// the rule on form can catch them, such as 3/2 written as 6/4. Others break the value: 6 in place
// of 4 in x² - 7x + 12 leaves 36 - 42 + 12 = 6, not 0. Giving 2 twice for the roots 2 and 3 passes
// a root-by-root test and needs the check of the pair.
TEST(QuadraticPrintedJobTest, TheCheckerFindsWhatIsWrongOnThePage) {
  struct Case {
    const char* name;
    int root_type;
    QuadraticProblemTable problems;
    std::string printed, altered;  // a text of the job and what it becomes
    std::string fault;             // a part of the fault reported
  };
  const std::string x2 = "x\xFD";
  const Case cases[] = {
      {"a wrong root", 2, {Roots(3, 4), Roots(5, -5)}, "x = 4 ", "x = 6 ", "is not a root"},
      {"a double root given for two roots",
       1,
       {Roots(2, 3), Roots(7, 8)},
       "x = 3 ",
       "x = 2 ",
       "not the equation's two roots"},
      {"a whole root below 1",
       1,
       {Roots(3, 4), Roots(7, 8)},
       "x = 3 ",
       "x =-3 ",
       "whole root below 1"},
      {"an integer root of 0",
       2,
       {Roots(3, 4), Roots(7, 8)},
       "x = 4 ",
       "x = 0 ",
       "integer root of 0"},
      {"a fraction not in lowest terms",
       3,
       {Fraction(3, 2, 2, -3), Fraction(4, 2, 3, 6)},
       "x =  3/2",
       "x =  6/4",
       "lowest terms"},
      {"a left positive root without its blank",
       3,
       {Fraction(3, 2, 2, -3), Fraction(4, 2, 3, 6)},
       "x =  3/2",
       "x = 3/2 ",
       "the sign"},
      {"a right positive root with a blank",
       3,
       {Fraction(3, 2, 2, -3), Fraction(4, 2, 3, 6)},
       "x = 1/2",
       "x =  1/2",
       "the sign"},
      {"a denominator of 1",
       3,
       {Fraction(3, 2, 2, -3), Fraction(4, 2, 3, 6)},
       "x = 2 ",
       "x = 2/1",
       "denominator of 0 or 1"},
      {"a first fractional root below 0",
       3,
       {Fraction(3, 2, 2, -3), Fraction(4, 2, 3, 6)},
       "x =  3/2",
       "x = -3/2",
       "not positive"},
      {"a 1 before i",
       4,
       {Complex(3, 2), Complex(-4, -1)},
       "x = -4 + i",
       "x = -4 + 1i",
       "imaginary part"},
      {"the pair in the wrong order",
       4,
       {Complex(3, 2), Complex(-4, -1)},
       "x =  3 + 2i",
       "x =  3 - 2i",
       "is not x = re + im i"},
      {"not a conjugate pair",
       4,
       {Complex(3, 2), Complex(-4, -1)},
       "x =  3 - 2i",
       "x =  3 - 3i",
       "not a conjugate pair"},
      {"a 1 before x",
       2,
       {Roots(3, -2), Roots(7, 8)},
       x2 + " - x - 6",
       x2 + " - 1x - 6",
       "unreadable equation"},
  };
  for (const Case& c : cases) {
    const auto sheet = MakeQuadraticSheet(QuadraticRootTypeOf(c.root_type), c.problems);
    std::string job = Print(*sheet, c.root_type, 1);
    // The job must pass before it is altered; otherwise the fault found later might not come from
    // the alteration.
    const testing::PrintedJobCheck before = testing::CheckPrintedJob(job);
    EXPECT_TRUE(before.ok()) << c.name << ": " << before.Report();
    // Only the first match is changed. The assertion has to come before replace, which throws when
    // given npos as its position.
    const size_t at = job.find(c.printed);
    ASSERT_NE(at, std::string::npos) << c.name;
    job.replace(at, c.printed.size(), c.altered);
    const testing::PrintedJobCheck after = testing::CheckPrintedJob(job);
    EXPECT_FALSE(after.ok()) << c.name;
    // Looking for the expected wording keeps a case from passing on some unrelated fault.
    EXPECT_NE(after.Report().find(c.fault), std::string::npos) << c.name << ": " << after.Report();
  }
}

}  // namespace
}  // namespace vordane
