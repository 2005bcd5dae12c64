/*
 * Prints hand-made quadratic problems into memory and compares the resulting pages with the
 * expected layout, down to blanks and line counts. Small builders turn chosen roots into
 * coefficients, PrintJob runs the worksheet and then the answer key through one printer, and the
 * tests split that single byte stream back into pages. Because the problems are fixed and not
 * drawn at random, the expected text can be written out in full. Worksheet pages therefore come
 * first in each list of pages, with the key pages after them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/cp437.h"
#include "services/line_printer.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"
#include "worksheets/page_frame.h"
#include "worksheets/quadratic/quadratic_classic.h"
#include "worksheets/quadratic/quadratic_kind.h"
#include "worksheets/quadratic/quadratic_text.h"

namespace vordane {
namespace {

using testing::Placed;

using testing::PrintedPages;

// The problem with the fractional roots num1/den1 and num2/den2, multiplied
// out here: (den1·x − num1)(den2·x − num2).
QuadraticProblem Fraction(float num1, float den1, float num2, float den2) {
  // The coefficients are not reduced, and slot 0 of the root array stays 0 because the roots start
  // at index 1. Fraction(3, 2, 2, -3) gives a = 2·(-3) = -6, b = -(-9 + 4) = 5 and c = 6, printed
  // as -6x² + 5x + 6 = 0.
  return {den1 * den2, -(num1 * den2 + den1 * num2), num1 * num2, {0, num1, den1, num2, den2}};
}

// The problem with the integer roots p and q.
QuadraticProblem Integer(float p, float q) { return {1, -(p + q), p * q, {0, p, q, 0, 0}}; }

// n problems with integer roots that say their number: roots k and −1.
QuadraticProblemTable Numbered(int n) {
  QuadraticProblemTable problems;
  // With roots k and -1 the equation is x² - (k - 1)x - k, so its constant names the problem:
  // number 13 reads x² - 12x - 13 = 0.
  for (int k = 1; k <= n; ++k) problems.push_back(Integer(static_cast<float>(k), -1));
  return problems;
}

// The sheet number carries its own blanks, which is why the expected pages show two blanks after
// "#" and one more after 57.
SheetHeading Heading(std::string_view suffix) {
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  heading.sheet_title = "QUADRATIC EQUATIONS" + std::string(suffix);
  heading.key_title = "ANSWER KEY" + std::string(suffix);
  heading.sheet_number = " 57 ";
  heading.level = 5;
  return heading;
}

// The worksheet and the answer key of `problems`, as the printer got them.
std::string PrintJob(int root_type, QuadraticProblemTable problems) {
  const QuadraticClassic kind;
  const auto sheet = MakeQuadraticSheet(QuadraticRootTypeOf(root_type), std::move(problems));
  // Root types count from 1 and the settings table from 0, hence the - 1. A root_type of 0 would
  // wrap to a huge index.
  const std::string suffix(kind.settings().root_types[static_cast<size_t>(root_type - 1)].suffix);
  testing::MemoryPrinter port;
  LinePrinter printer(port);
  // The worksheet must be printed before the key, since the tests find pages by their position in
  // the one stream that both share.
  PrintWorksheet(printer, Heading(suffix), kind.settings().layout, *sheet);
  PrintAnswerKey(printer, Heading(suffix), kind.settings().layout, *sheet);
  EXPECT_TRUE(testing::EveryLineEndsWithCrLf(port.all_bytes));
  return port.all_bytes;
}

// A line with each text starting at its column.
// A page's lines as UTF-8 (x² shown as such), each closed by "|" so that
// trailing blanks show.
std::string PageText(const std::vector<std::string>& page) {
  std::string text;
  for (const std::string& line : page) text += Cp437ToUtf8(line) + "|\n";
  return text;
}

// The twelve problems cover the awkward forms: unreduced fractions, negative denominators, double
// roots, and opposite roots whose middle coefficient is 0. In problems 6 and 10 the sum of the
// products is 0 and Fraction negates it to -0, yet the sheet must still show "+ 0x".
TEST(QuadraticPagesTest, TwelveProblemsFillOneWorksheetPageAndOneKeyPage) {
  const std::string job =
      PrintJob(kQuadraticFractionalRoots,
               {Fraction(3, 2, 2, -3), Fraction(4, 2, 3, 6), Fraction(7, 1, -3, -4),
                Fraction(2, 2, 2, 2), Fraction(50, 10, -50, 9), Fraction(1, 10, 1, -10),
                Fraction(12, 8, -30, 4), Fraction(5, 3, 5, 3), Fraction(9, 6, -10, 5),
                Fraction(1, 1, -1, 1), Fraction(49, 7, 48, -9), Fraction(33, 2, -17, -8)});
  const auto pages = PrintedPages(job);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(PageText(pages[0]), R"(                            Hillcrest Middle School|
|
DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________|
|
|
QUADRATIC EQUATIONS - FRACTIONAL ROOTS|
SHEET #  57  - LEVEL: 5|
================================================================================|
|
|
|
|
1.    -6x² + 5x + 6 = 0                2.    12x² - 30x + 12 = 0|
|
|
|
|
|
|
|
3.    -4x² + 31x - 21 = 0              4.    4x² - 8x + 4 = 0|
|
|
|
|
|
|
|
5.    90x² + 50x - 2500 = 0            6.    -100x² + 0x + 1 = 0|
|
|
|
|
|
|
|
7.    32x² + 192x - 360 = 0            8.    9x² - 30x + 25 = 0|
|
|
|
|
|
|
|
9.    30x² + 15x - 90 = 0              10.   x² + 0x - 1 = 0|
|
|
|
|
|
|
|
11.   -63x² + 105x + 2352 = 0          12.   -16x² + 298x - 561 = 0|
|
|
|
|
|
|
|
)");
  // The key reduces each fraction and moves the sign to the numerator: 2/-3 becomes -2/3, -30/4
  // becomes -15/2, -17/-8 becomes 17/8, and 4/2 becomes a plain 2. In the left column a positive
  // root has an extra blank where a minus would stand; in the right column it has none.
  EXPECT_EQ(PageText(pages[1]), R"(|
                         ANSWER KEY - FRACTIONAL ROOTS|
|
SHEET #  57 |
|
                  A = 11    B = 10    C = 8    D = 7 |
================================================================================|
|
|
1.       x =  3/2                      2.      x = 2 |
         x = -2/3                              x = 1/2|
|
|
3.       x =  7                        4.      x = 1 |
         x =  3/4                              x = 1 |
|
|
5.       x =  5                        6.      x = 1/10|
         x = -50/9                             x = -1/10|
|
|
7.       x =  3/2                      8.      x = 5/3|
         x = -15/2                             x = 5/3|
|
|
9.       x =  3/2                      10.     x = 1 |
         x = -2                                x = -1 |
|
|
11.      x =  7                        12.     x = 33/2|
         x = -16/3                             x = 17/8|
|
|
)");
  // The square is one byte, 0xFD, on paper.
  EXPECT_EQ(pages[0][12].substr(6, 4), "-6x\xFD");
}

TEST(QuadraticPagesTest, PageBreaksAndLineCountsFollowTheQuadraticLayout) {
  struct Case {
    int n;
    std::vector<size_t> page_lines;  // every page, worksheet then key
  };
  // Worksheet: a first page of 8 heading lines, 4 empty lines and 8 lines a
  // row; a continuation page of 1 + 12 header lines + 8 a row. Key: 1 + 8
  // heading lines + 4 a row first, then 1 + 3 + 4 a row.
  const Case cases[] = {
      {2, {12 + 8, 1 + 8 + 4}},
      {12, {60, 1 + 8 + 24}},
      {14, {60, 1 + 12 + 8, 1 + 8 + 28}},
      {24, {60, 1 + 12 + 48, 1 + 8 + 48}},
      {26, {60, 61, 1 + 12 + 8, 57, 1 + 3 + 4}},
      {100, {60, 61, 61, 61, 61, 61, 61, 61, 1 + 12 + 16, 57, 52, 52, 52, 1 + 3 + 8}},
  };
  // Two problems share a row, so a worksheet page holds 6 rows or 12 problems and a key page 12
  // rows or 24. For n = 26 the worksheet needs pages for 12, 12 and 2 problems, and the key pages
  // for 24 and 2.
  for (const Case& c : cases) {
    const std::string job = PrintJob(kQuadraticIntegerRoots, Numbered(c.n));
    const auto pages = PrintedPages(job);
    std::vector<size_t> sizes;
    for (const auto& page : pages) sizes.push_back(page.size());
    EXPECT_EQ(sizes, c.page_lines) << "n = " << c.n;
    // The worksheet ends with exactly one form feed; the key's last page is
    // left open for the job to end.
    const size_t worksheet_pages = static_cast<size_t>((c.n + 11) / 12);
    // Every worksheet page ends in a form feed, but the key has them only between its pages. For n
    // = 100 that makes 9 + 99 / 24 = 9 + 4 = 13, one fewer than the 14 pages. Using n - 1 keeps a
    // key of exactly 24 problems from counting a second page.
    EXPECT_EQ(std::count(job.begin(), job.end(), '\f'),
              static_cast<long>(worksheet_pages + (static_cast<size_t>(c.n) - 1) / 24))
        << "n = " << c.n;
    EXPECT_FALSE(job.ends_with("\f\r\n")) << "n = " << c.n;
  }
}

TEST(QuadraticPagesTest, FourteenProblemsContinueUnderTheSheetHeader) {
  const auto pages = PrintedPages(PrintJob(kQuadraticIntegerRoots, Numbered(14)));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(PageText(pages[1]), R"(|
QUADRATIC EQUATIONS - INTEGER ROOTS       SHEET #  57 |
|
DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________|
|
|
|
|
|
|
|
|
|
13.   x² - 12x - 13 = 0                14.   x² - 13x - 14 = 0|
|
|
|
|
|
|
|
)");
  // Indexes count from 0 and columns from 1, so the right-hand number starts at column 40 and its
  // equation at column 46.
  EXPECT_EQ(pages[1][13].substr(39, 3), "14.");
  EXPECT_EQ(pages[1][13].substr(45, 3), "x\xFD ");
}

TEST(QuadraticPagesTest, EveryPageStartsWithTheNextRowUnderItsHeader) {
  const auto pages = PrintedPages(PrintJob(kQuadraticIntegerRoots, Numbered(100)));
  ASSERT_EQ(pages.size(), 14u);
  // A hundred problems fill 9 worksheet pages and 5 key pages. Worksheet page p, counted from 0,
  // opens with problem 12p + 1, so the last one starts at 97.
  for (size_t p = 0; p < 9; ++p) {
    const size_t first_row = p == 0 ? 12 : 13;
    const std::string k = std::to_string(12 * p + 1);
    EXPECT_TRUE(pages[p][first_row].starts_with(k + ".")) << "worksheet page " << p + 1;
    if (p > 0) {
      EXPECT_EQ(pages[p][1], "QUADRATIC EQUATIONS - INTEGER ROOTS       SHEET #  57 ");
    }
  }
  for (size_t p = 0; p < 5; ++p) {
    const auto& page = pages[9 + p];
    // The index equals the number of lines above the first answer: 1 + 8 on the first key page and
    // 1 + 3 on the later ones.
    const size_t first_row = p == 0 ? 9 : 4;
    const std::string k = std::to_string(24 * p + 1);
    EXPECT_TRUE(page[first_row].starts_with(k + ".")) << "key page " << p + 1;
    if (p > 0) {
      EXPECT_EQ(page[1], "ANSWER KEY - INTEGER ROOTS  SHEET #  57 ");
      EXPECT_EQ(page[2], "");
      EXPECT_EQ(page[3], "");
    }
  }
  // The last key row: problems 99 and 100, roots 99, −1 and 100, −1.
  const auto& last = pages.back();
  // A key row takes four lines, so the last row begins four lines from the end of the page.
  // Integer roots put the minus in place of the blank, giving "x =-1 ".
  EXPECT_EQ(last[last.size() - 4],
            Placed({{1, "99."}, {10, "x = 99 "}, {40, "100."}, {48, "x = 100 "}}));
  EXPECT_EQ(last[last.size() - 3], Placed({{10, "x =-1 "}, {48, "x =-1 "}}));
}

// The roots array holds the real and then the imaginary part: 3 and 2 give b = -6 and c = 9 + 4 =
// 13. The second problem stores -1 as its imaginary part, but the key still lists the plus member
// first and writes i without a 1.
TEST(QuadraticPagesTest, ComplexAnswersStandOnTwoLines) {
  const auto pages =
      PrintedPages(PrintJob(kQuadraticComplexRoots, {QuadraticProblem{1, -6, 13, {0, 3, 2}},
                                                     QuadraticProblem{1, 8, 17, {0, -4, -1}}}));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(
      pages[0][12],
      Placed({{1, "1."}, {7, "x\xFD - 6x + 13 = 0"}, {40, "2."}, {46, "x\xFD + 8x + 17 = 0"}}));
  EXPECT_EQ(pages[1][9], Placed({{1, "1."}, {10, "x =  3 + 2i"}, {40, "2."}, {48, "x = -4 + i"}}));
  EXPECT_EQ(pages[1][10], Placed({{10, "x =  3 - 2i"}, {48, "x = -4 - i"}}));
  // A complex answer uses two of the four lines of its row, and the other two must stay empty.
  EXPECT_EQ(pages[1][11], "");
  EXPECT_EQ(pages[1][12], "");
}

}  // namespace
}  // namespace vordane
