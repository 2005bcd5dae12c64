/*
 * Checks everything printed around the rows of a worksheet and its answer key: headings, blank
 * lines, page breaks, form feeds and the grade scale. Most tests print a stub sheet whose rows are
 * single labelled lines through a LinePrinter into memory, then split the bytes into pages of
 * lines and compare these with expected text or line counts. They share one layout and one
 * heading, which a test copies before changing. The last test prints real sheets of the classic
 * kinds instead, once plain and once with marks, and checks the marks against the sheet's problems
 * and the printed bytes.
 */
#include "worksheets/page_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "services/line_printer.h"
#include "services/printed_pages.h"
#include "services/random.h"
#include "services/string_printer.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"
#include "worksheets/classic_kinds.h"
#include "worksheets/classic_sheet.h"
#include "worksheets/math/spoken_text.h"
#include "worksheets/sheet.h"

namespace vordane {
namespace {

using testing::JoinLines;
using testing::MemoryPrinter;
using testing::PrintedPages;

// Rows that say which problems they hold, one line each.
class LabelledSheet : public ProblemSheet {
 public:
  // The count is of problems, not rows. A row holds two, so the tests pass even counts.
  explicit LabelledSheet(int n) : n_(n) {}
  int size() const override { return n_; }
  // k is the number of the row's first problem, counted from 1. A row prints one line only, so the
  // blank lines found between rows in the tests come from the frame.
  void PrintProblemRow(LinePrinter& printer, int k) const override {
    printer.PrintLine("problems " + std::to_string(k) + "+" + std::to_string(k + 1));
  }
  void PrintAnswerRow(LinePrinter& printer, int k) const override {
    printer.PrintLine("answers " + std::to_string(k) + "+" + std::to_string(k + 1));
  }

 private:
  int n_;
  std::vector<MathProblem> Problems() const override { return {}; }
};

// With this layout the pages expected below break after 18 problems on the worksheet and after 36
// answers on the key.
constexpr PageLayout kLinearLayout{3, 4, 18, 4, false, 1, 2, 36};

// The sheet number carries its own padding, which is why the expected lines show two spaces after
// the # and a trailing space where the number ends the line.
SheetHeading Heading() {
  SheetHeading heading;
  heading.site_heading = "Hillcrest Middle School";
  heading.sheet_title = "LINEAR EQUATIONS - WHOLE ROOTS";
  heading.key_title = "ANSWER KEY - WHOLE ROOTS";
  heading.sheet_number = " 57 ";
  heading.level = 3;
  return heading;
}

// Both printouts go through the same printer, so the key starts where the worksheet stopped. The
// worksheet ends with a form feed and a line end, and that line end becomes an empty first line on
// the key's page.
std::string PrintBoth(int n, const PageLayout& layout = kLinearLayout,
                      const SheetHeading& heading = Heading()) {
  MemoryPrinter port;
  LinePrinter printer(port);
  LabelledSheet sheet(n);
  PrintWorksheet(printer, heading, layout, sheet);
  PrintAnswerKey(printer, heading, layout, sheet);
  return port.all_bytes;
}

TEST(PageFrameTest, TwentyProblemsMakeTwoWorksheetPagesAndOneKeyPage) {
  const auto pages = PrintedPages(PrintBoth(20));
  ASSERT_EQ(pages.size(), 3u);
  const std::string first_page =
      "                            Hillcrest Middle School\n"
      "\n"
      "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________\n"
      "\n"
      "\n"
      "LINEAR EQUATIONS - WHOLE ROOTS\n"
      "SHEET #  57  - LEVEL: 3\n"
      "================================================================================\n"
      "\n\n\n";
  EXPECT_EQ(JoinLines(pages[0]).substr(0, first_page.size()), first_page);
  // Eleven heading lines and nine rows of five lines make 56. The ninth row therefore starts at
  // index 11 + 8 * 5 = 51 and holds problems 17 and 18.
  EXPECT_EQ(pages[0].size(), 56u);
  EXPECT_EQ(pages[0][11], "problems 1+2");
  EXPECT_EQ(pages[0][51], "problems 17+18");

  // The first empty line is the line end that follows the form feed. Thirteen lines come before
  // the row, and the row's own blank lines are still printed although it is the last.
  const std::string continuation =
      "\n"
      "LINEAR EQUATIONS - WHOLE ROOTS            SHEET #  57 \n"
      "\n"
      "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________\n"
      "\n\n\n\n\n\n\n\n\n"
      "problems 19+20\n"
      "\n\n\n\n";
  EXPECT_EQ(JoinLines(pages[1]), continuation);

  const std::string key_start =
      "\n"
      "\n\n\n\n"
      "                           ANSWER KEY - WHOLE ROOTS\n"
      "\n"
      "SHEET #  57 \n"
      "\n"
      "                  A = 18    B = 16    C = 14    D = 12 \n"
      "================================================================================\n"
      "\n"
      "answers 1+2\n"
      "\n\n"
      "answers 3+4\n";
  EXPECT_EQ(JoinLines(pages[2]).substr(0, key_start.size()), key_start);
  // One line left from the form feed, eleven of heading, then ten rows of one printed line and two
  // blank ones: 42 in all.
  EXPECT_EQ(pages[2].size(), 1u + 11 + 10 * 3);
}

TEST(PageFrameTest, PageBreaksAndLineCountsFollowTheLayout) {
  struct Case {
    int n;
    // For n = 38 the worksheet takes 18, 18 and 2 problems and the key 36 and 2 answers, which
    // gives five entries.
    std::vector<size_t> page_lines;  // every page, worksheet then key
  };
  // Worksheet: a first page of 11 heading lines + 5 lines a row; a
  // continuation page of 1 + 12 + 5 a row. Key: 1 + 11 + 3 a row first, then
  // 1 + 3 + 3 a row.
  const Case cases[] = {
      {2, {11 + 5, 1 + 11 + 3}},
      {18, {56, 1 + 11 + 27}},
      {20, {56, 1 + 12 + 5, 1 + 11 + 30}},
      {36, {56, 1 + 12 + 45, 1 + 11 + 54}},
      {38, {56, 1 + 12 + 45, 1 + 12 + 5, 1 + 11 + 54, 1 + 3 + 3}},
      {100, {56, 58, 58, 58, 58, 1 + 12 + 25, 66, 58, 1 + 3 + 14 * 3}},
  };
  for (const Case& c : cases) {
    const auto pages = PrintedPages(PrintBoth(c.n));
    std::vector<size_t> sizes;
    for (const auto& page : pages) sizes.push_back(page.size());
    // The whole list is compared, so an extra or missing page fails as well as a wrong length.
    EXPECT_EQ(sizes, c.page_lines) << "n = " << c.n;
  }
}

// The counts lie below, at and just above the page limits. At 18 and 36 the last page is exactly
// full, where a page break and the closing form feed could both be printed and leave an empty
// page.
TEST(PageFrameTest, TheWorksheetEndsWithExactlyOneFormFeed) {
  for (int n : {2, 16, 18, 20, 34, 36, 100}) {
    MemoryPrinter port;
    LinePrinter printer(port);
    LabelledSheet sheet(n);
    PrintWorksheet(printer, Heading(), kLinearLayout, sheet);
    const std::string& bytes = port.all_bytes;
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\r\n") << "n = " << n;
    // The three bytes before the closing \f\r\n must not be another form feed with its line end.
    EXPECT_NE(bytes.substr(bytes.size() - 6, 3), "\f\r\n") << "n = " << n;
  }
}

// 36 answers fill one key page and 72 fill two, so the only form feed expected is the one between
// the two pages of the second case.
TEST(PageFrameTest, AKeyPageFilledExactlyIsNotEndedByTheFrame) {
  struct Case {
    int n;
    long form_feeds;
  };
  for (const Case& c : {Case{36, 0}, Case{72, 1}}) {
    MemoryPrinter port;
    LinePrinter printer(port);
    LabelledSheet sheet(c.n);
    PrintAnswerKey(printer, Heading(), kLinearLayout, sheet);
    const std::string& bytes = port.all_bytes;
    // The last row's line end and its two blank lines close the output, with no form feed after
    // them.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "\r\n\r\n\r\n") << "n = " << c.n;
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), c.form_feeds) << "n = " << c.n;
  }
}

TEST(PageFrameTest, TheKeySheetLineCarriesTheLevelWhenTheLayoutSaysSo) {
  PageLayout layout = kLinearLayout;
  layout.level_on_key_sheet_line = true;
  layout.blank_lines_before_key_title = 0;
  MemoryPrinter port;
  LinePrinter printer(port);
  LabelledSheet sheet(2);
  PrintAnswerKey(printer, Heading(), layout, sheet);
  const auto pages = PrintedPages(port.all_bytes);
  EXPECT_EQ(pages[0][2], "SHEET #  57  - LEVEL: 3");
}

// The expected indents equal (79 - length) / 2 rounded down: 39 for an empty heading, 38 for two
// characters and 0 for 79. At 80 characters the indent stays at zero.
TEST(PageFrameTest, HeadingsCentreOrStartAtColumnOne) {
  struct Case {
    std::string heading;
    std::string first_line;
  };
  const Case cases[] = {
      {"", std::string(39, ' ')},
      {"ab", std::string(38, ' ') + "ab"},
      {std::string(79, 'x'), std::string(79, 'x')},
      {std::string(80, 'y'), std::string(80, 'y')},
  };
  for (const Case& c : cases) {
    SheetHeading heading = Heading();
    heading.site_heading = c.heading;
    const auto pages = PrintedPages(PrintBoth(2, kLinearLayout, heading));
    EXPECT_EQ(pages[0][0], c.first_line) << "heading of " << c.heading.size();
    // A heading that fills the full width must still be followed by one empty line, with none of
    // its text carried over.
    EXPECT_EQ(pages[0][1], "") << "heading of " << c.heading.size();
  }
}

TEST(PageFrameTest, GradeScaleValues) {
  struct Case {
    int n, a, b, c, d;
  };
  for (const Case& c : {Case{2, 2, 2, 1, 1}, Case{6, 5, 5, 4, 4}, Case{20, 18, 16, 14, 12},
                        Case{36, 32, 29, 25, 22}, Case{100, 90, 80, 70, 60}}) {
    const GradeScale grades = GradeScaleFor(c.n);
    EXPECT_EQ(grades.a, c.a) << "n = " << c.n;
    EXPECT_EQ(grades.b, c.b) << "n = " << c.n;
    EXPECT_EQ(grades.c, c.c) << "n = " << c.n;
    EXPECT_EQ(grades.d, c.d) << "n = " << c.n;
  }
}

// A port that keeps the pages' structure gets the very same bytes, and
// marks that say what they are: each printout begins, each row of items
// with the spoken form of each of its problems (or answers), and where each
// item's number stands on the row's first line; every kind and root type.
TEST(PageFrameTest, MarksTellEachRowsItemsBesideTheSameBytes) {
  for (const ClassicKind* kind : ClassicKinds()) {
    const KindSettings& settings = kind->settings();
    const KindInfo& info = kind->kind().info();
    // Root types are numbered from 1, so the matching entry in root_types is at root - 1.
    for (int root = 1; root <= static_cast<int>(info.root_types.size()); ++root) {
      const JobOptions options{root, 2, info.root_types[static_cast<size_t>(root - 1)].max_places};
      const std::string name = std::string(info.name) + " root type " + std::to_string(root);
      // A new source with a fixed seed for every combination keeps a failure repeatable and
      // independent of the combinations before it.
      Random random(uint64_t{3});
      const std::string number = SheetNumberField(57);
      const auto sheet = MakeSheet(*kind, random, options, 38, number);
      const SheetHeading heading = HeadingFor(*kind, options, number, "Hillcrest");
      // The sheet is made once and printed to both ports, so a difference in the bytes can only
      // come from the printing.
      const auto print = [&](StringPrinter& port) {
        LinePrinter printer(port);
        PrintWorksheet(printer, heading, settings.layout, *sheet);
        PrintAnswerKey(printer, heading, settings.layout, *sheet);
      };
      StringPrinter plain;
      StringPrinter marked(true);
      print(plain);
      print(marked);
      EXPECT_TRUE(plain.marks().empty()) << name;
      // The marks' offsets are used below to index these bytes, so the test stops here if the
      // streams differ.
      ASSERT_EQ(marked.bytes(), plain.bytes()) << name;

      const std::vector<MathProblem> problems = sheet->Problems();
      int documents = 0;
      int next_row = 1;
      for (size_t m = 0; m < marked.marks().size(); ++m) {
        const PrintMark& mark = marked.marks()[m].mark;
        // The first document is the worksheet and the second the key; row numbers start again at 1
        // in both.
        if (mark.type == PrintMark::Type::kDocument) {
          ++documents;
          next_row = 1;
        }
        // Item marks are checked together with the row mark they follow, so the loop passes over
        // them here.
        if (mark.type != PrintMark::Type::kRow) continue;
        const bool key = documents == 2;
        // Rows must come in order without gaps. Stopping on a mismatch also keeps a wrong number
        // from indexing outside the problems.
        ASSERT_EQ(mark.number, next_row) << name;
        ASSERT_EQ(mark.spoken.size(), 2u) << name;
        for (int i = 0; i < 2; ++i) {
          const MathProblem& problem = problems[static_cast<size_t>(mark.number - 1 + i)];
          EXPECT_EQ(mark.spoken[static_cast<size_t>(i)],
                    key ? SpokenText(problem.answer) : SpokenText(problem))
              << name;
          // The item's mark, and its number printed at its column.
          const StreamMark& item = marked.marks()[m + 1 + static_cast<size_t>(i)];
          // The two item marks must come directly after their row mark, at m + 1 and m + 2, in the
          // order of the problems.
          ASSERT_EQ(item.mark.type, PrintMark::Type::kItem) << name;
          EXPECT_EQ(item.mark.number, mark.number + i) << name;
          // The label is the number with its full stop, so problem 7 has width 2 and problem 12
          // width 3.
          const std::string label = std::to_string(mark.number + i) + ".";
          EXPECT_EQ(item.mark.width, static_cast<int>(label.size())) << name;
          const std::string_view rest = std::string_view(marked.bytes()).substr(item.offset);
          const std::string_view line = rest.substr(0, rest.find('\r'));
          // Columns count from 1. The line must reach the label's end before a piece is cut from
          // it, since substr throws when its start lies past the end.
          ASSERT_GE(line.size(), static_cast<size_t>(item.mark.column - 1 + item.mark.width))
              << name;
          EXPECT_EQ(line.substr(static_cast<size_t>(item.mark.column - 1), label.size()), label)
              << name << ": " << line;
        }
        next_row += 2;
      }
      EXPECT_EQ(documents, 2) << name;
      // The 38 problems make 19 rows of two, so the counter ends at 1 + 19 * 2 = 39 after the key.
      EXPECT_EQ(next_row, 39) << name << ": every row marked";

      // The pages read with the marks are the pages read without them.
      MarkedStream stream{marked.bytes(), marked.marks()};
      std::vector<PrintedPage> with_marks = ReadPrintedPages(stream);
      const std::vector<PrintedPage> without = ReadPrintedPages(plain.bytes());
      ASSERT_EQ(with_marks.size(), without.size()) << name;
      for (size_t p = 0; p < without.size(); ++p) {
        // Only the lines are compared.
        EXPECT_EQ(with_marks[p].lines, without[p].lines) << name << ", page " << p + 1;
      }
    }
  }
}

}  // namespace
}  // namespace vordane
