// The systems kind's rows inside the common page frame: whole printed jobs
// as the printer gets them, ended as the job ends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/line_printer.h"
#include "services/printer_kit.h"
#include "services/random.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"
#include "worksheets/page_frame.h"
#include "worksheets/systems/systems_classic.h"
#include "worksheets/systems/systems_kind.h"

namespace vordane {
namespace {

using testing::JoinLines;
using testing::MemoryPrinter;
using testing::PrintedPages;

// root_type must be 1 to 3, since it picks the suffix at root_type - 1. Both titles take the same
// suffix, so 2 gives " - FRACTIONAL ROOTS" on the worksheet and on the key.
SheetHeading Heading(int root_type) {
  static const char* const kSuffixes[] = {" - INTEGER ROOTS", " - FRACTIONAL ROOTS",
                                          " - DECIMAL ROOTS"};
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  heading.sheet_title = std::string("SYSTEMS OF EQUATIONS") + kSuffixes[root_type - 1];
  heading.key_title = std::string("ANSWER KEY") + kSuffixes[root_type - 1];
  // The number carries its own blanks: "SHEET # ", " 57 " and " - LEVEL: 3" join to "SHEET #  57
  // - LEVEL: 3", which the tests expect with both double blanks.
  heading.sheet_number = " 57 ";
  heading.level = 3;
  return heading;
}

// The worksheet, the answer key and the job's closing pitch code and form
// feed.
std::string PrintJob(const ProblemSheet& sheet, int root_type) {
  // The kind supplies only the page layout here, because the problems come ready made in the
  // sheet. root_type reaches nothing but the titles, so the caller has to pass the type the sheet
  // was made with.
  SystemsClassic kind;
  MemoryPrinter port;
  LinePrinter printer(port);
  PrintWorksheet(printer, Heading(root_type), kind.settings().layout, sheet);
  PrintAnswerKey(printer, Heading(root_type), kind.settings().layout, sheet);
  // The order matters to the page counts: the pitch code becomes the last line of the last key
  // page, and the form feed after it leaves an empty rest that PrintedPages counts as one more
  // page.
  SelectPica(printer);
  PrintFormFeed(printer);
  return port.all_bytes;
}

// Level 3 throughout, with two decimal places for decimal roots and 0 for the other types. The
// seed is the caller's, so each test names its own.
std::unique_ptr<ProblemSheet> Generated(int root_type, int n, uint64_t seed) {
  Random random(seed);
  JobOptions options{root_type, 3, root_type == kSystemsDecimalRoots ? 2 : 0};
  return SystemsClassic().Generate(random, options, n, {});
}

TEST(SystemsPagesTest, TwoProblemsMakeOneWorksheetPageAndOneKeyPage) {
  // Problems count from 1, so entry 0 stays unused. An entry holds both equations and then x and
  // y: {3, -2, 4, -1, 1, -1, 2, 1} is 3x - 2y = 4 and -x + y = -1 with x = 2, y = 1.
  SystemsProblemTable table(5);
  table[1] = {3, -2, 4, -1, 1, -1, 2, 1, 0, 0};
  table[2] = {-1, 1, 0, 12, -5, -21, -3, -3, 0, 0};
  const std::string bytes = PrintJob(*MakeSystemsSheet(kSystemsIntegerRoots, 2, table), 1);
  // Line ends are checked on the raw bytes, since the joined text compared next shows a plain
  // newline for each of them.
  EXPECT_TRUE(testing::EveryLineEndsWithCrLf(bytes));
  EXPECT_EQ(JoinLines(testing::PrintedLines(bytes)),
            "                            Hillcrest Middle School\n"
            "\n"
            "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________\n"
            "\n"
            "\n"
            "SYSTEMS OF EQUATIONS - INTEGER ROOTS\n"
            "SHEET #  57  - LEVEL: 3\n"
            "================================================================================\n"
            "\n"
            "\n"
            "\n"
            " 1.      3x - 2y    = 4                  2.    -x + y    =  0\n"
            "        -x + y    = -1                          12x - 5y    = -21\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\f\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "                          ANSWER KEY - INTEGER ROOTS\n"
            "\n"
            "SHEET #  57  - LEVEL: 3\n"
            "\n"
            "                  A = 2    B = 2    C = 1    D = 1 \n"
            "================================================================================\n"
            "\n"
            " 1.       x =  2                         2.    x = -3 \n"
            "          y =  1                               y = -3 \n"
            "\n"
            "\n"
            "\x1bP\n"
            "\f\n");
}

// The counts 12 and 36 sit on the page limits: a worksheet page filled by exactly 12 problems, or
// a key page by exactly 36 answers, must not open an empty page after it. 14 is the first even
// count that needs a second worksheet page.
TEST(SystemsPagesTest, PagesHoldTwelveProblemsAndThirtySixAnswers) {
  struct Case {
    int n;
    std::vector<size_t> page_lines;  // worksheet pages, key pages, the empty rest
  };
  // Worksheet: 11 heading lines + 7 a pair, continuation pages 1 + 12 + 7 a
  // pair. Key: 1 + 4 + 7 + 4 a pair, continuation pages 1 + 3 + 4 a pair;
  // the job's pitch code is the key's last line, its form feed ends it.
  const Case cases[] = {
      {2, {18, 16 + 1, 1}},
      {12, {53, 1 + 4 + 7 + 24 + 1, 1}},
      {14, {53, 1 + 12 + 7, 1 + 4 + 7 + 28 + 1, 1}},
      {36, {53, 55, 55, 84 + 1, 1}},
      {100, {53, 55, 55, 55, 55, 55, 55, 55, 1 + 12 + 14, 84, 76, 1 + 3 + 56 + 1, 1}},
  };
  // For 100 problems the 50 pairs fill eight worksheet pages of 6 and leave 2 for a ninth; the key
  // takes 18, 18 and 14 pairs. With the empty rest that makes 13 pages, the same for every root
  // type.
  for (const Case& c : cases) {
    for (int root_type = 1; root_type <= 3; ++root_type) {
      const auto pages = PrintedPages(PrintJob(*Generated(root_type, c.n, 7), root_type));
      std::vector<size_t> sizes;
      for (const auto& page : pages) sizes.push_back(page.size());
      EXPECT_EQ(sizes, c.page_lines) << "n = " << c.n << ", root type " << root_type;
    }
  }
}

TEST(SystemsPagesTest, FourteenProblemsContinueUnderTheSheetHeader) {
  const auto pages = PrintedPages(PrintJob(*Generated(kSystemsFractionalRoots, 14, 3), 2));
  ASSERT_GE(pages.size(), 3u);
  // Eleven heading lines and five pairs of 7 lines come first, so the sixth pair starts at index
  // 11 + 35 = 46. The right-hand problem of a pair starts at index 40.
  EXPECT_EQ(pages[0][46].substr(0, 4), " 11.");
  EXPECT_EQ(pages[0][46].substr(40, 4), " 12.");
  // Index 0 is what remains of the form feed's own line, so the twelve header lines are 1 to 12
  // and the first pair stands at index 13.
  EXPECT_EQ(JoinLines({pages[1].begin(), pages[1].begin() + 13}),
            "\n"
            "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS   SHEET #  57 \n"
            "\n"
            "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________\n"
            "\n\n\n\n\n\n\n\n\n");
  EXPECT_EQ(pages[1][13].substr(0, 4), " 13.");
  EXPECT_EQ(pages[1][13].substr(40, 4), " 14.");
  // Only the first line of a problem carries its number; the second equation has blanks there.
  EXPECT_EQ(pages[1][14].substr(0, 8), std::string(8, ' '));
  EXPECT_EQ(pages[2][5], std::string(25, ' ') + "ANSWER KEY - FRACTIONAL ROOTS");
  EXPECT_EQ(pages[2][7], "SHEET #  57  - LEVEL: 3");
}

TEST(SystemsPagesTest, TheKeyContinuesUnderItsShortHeader) {
  // Nine worksheet pages take indexes 0 to 8, so the key runs from 9 to 11 and the empty rest is
  // 12. The exact size is asserted first because the checks below index up to page 11.
  const auto pages = PrintedPages(PrintJob(*Generated(kSystemsDecimalRoots, 100, 5), 3));
  ASSERT_EQ(pages.size(), 13u);
  // The first key page ends with answers 35 and 36; the next starts with 37.
  EXPECT_EQ(pages[9][80].substr(0, 4), " 35.");
  // Row 80 is the 18th and last pair of the page: 1 + 4 + 7 lines of heading and 17 pairs of 4
  // lines stand above it.
  EXPECT_EQ(pages[9][80].substr(40, 4), " 36.");
  EXPECT_EQ(JoinLines({pages[10].begin(), pages[10].begin() + 4}),
            "\n"
            "ANSWER KEY - DECIMAL ROOTS  SHEET #  57 \n"
            "\n"
            "\n");
  EXPECT_EQ(pages[10][4].substr(0, 4), " 37.");
  // The pitch code is the last line and the last pair takes the four before it, so that pair's
  // first line is at size - 5. Five characters are read to hold the three digits of 100.
  EXPECT_EQ(pages[11][pages[11].size() - 5].substr(40, 5), " 100.");
  EXPECT_EQ(pages[11].back(), "\x1bP");
}

}  // namespace
}  // namespace vordane
