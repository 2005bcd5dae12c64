/*
 * These tests feed printer byte streams to the page reader and compare the pages that come out
 * with expected text. One group uses short hand-written streams, each about a single control code
 * or page-break rule, and compares them as flat text through PagesToText. A second group builds
 * whole print jobs and checks them line by line against a second split of the same stream. The
 * last tests drive PageReader itself through Feed, TakeFinishedPages and Finish, to show that
 * neither the size of the pieces nor the moment of taking pages changes the result.
 */
#include "services/printed_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "services/cp437.h"
#include "tests/support/sample_print_job.h"

namespace vordane {
namespace {

// Bytes by number, NUL included.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  // The cast keeps the low eight bits, so numbers above 127 come out as the intended byte even
  // where char is signed.
  for (int byte : bytes) out += static_cast<char>(byte);
  return out;
}

// An ESC sequence: ESC and the bytes after it.
std::string Esc(std::initializer_list<int> bytes) { return "\x1b" + Bytes(bytes); }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Numbered lines "1" to "count", each ended by CR LF.
std::string NumberedLines(int first, int count) {
  std::string out;
  for (int n = first; n < first + count; ++n) out += std::to_string(n) + "\r\n";
  return out;
}

// name is printed when the case fails, as the streams themselves are full of control bytes.
struct StreamCase {
  const char* name;
  std::string stream;
  std::string pages;  // PagesToText of the expected pages
};

// The parameters in these streams are printable bytes, so that one not
// consumed would show on the page.

TEST(PageReaderTest, ReadsStreamsAsThePrinterPrintsThem) {
  const std::string lines_1_to_66 = NumberedLines(1, 66);
  std::string first_page;
  for (int n = 1; n <= 66; ++n) first_page += std::to_string(n) + "\n";
  // For the tab case, stops lie at columns 9, 17, 25 and so on: A is in column 1, one HT puts B in
  // column 9, and two more pass 17 and put C in column 25. For the bit images, the two count bytes
  // are low then high: ESC K 3 0 is followed by 3 data bytes, while ESC * in mode 33 takes three
  // bytes per column, so its count of 2 covers 6.
  const StreamCase cases[] = {
      {"a line", "HELLO\r\n", "HELLO\n"},
      {"a line without its line end", "HELLO", "HELLO\n"},
      {"CR returns to column 1 and overprints", "ABCD\rXY\r\n", "XYCD\n"},
      {"a blank printed over a glyph leaves it", "ABCD\r  \r\n", "ABCD\n"},
      {"LF alone also returns to column 1", "AB\nCD\n", "AB\nCD\n"},
      {"empty lines keep their place", "A\r\n\r\n\r\nB\r\n", "A\n\n\nB\n"},
      {"HT moves to the next 8-column stop", "A\tB\t\tC\r\n", "A       B               C\n"},
      {"80 columns then CR LF is one line", Repeat("x", 80) + "\r\nB\r\n",
       Repeat("x", 80) + "\nB\n"},
      {"the 81st column wraps to the next line", Repeat("x", 81) + "\r\n",
       Repeat("x", 80) + "\nx\n"},
      {"CP437 glyphs", "3x\xFD + 2x \xF6 4\r\n\xC4\xC4\xDC\xDF\r\n", "3x² + 2x ÷ 4\n──▄▀\n"},
      {"a form feed starts the next page, its line end an empty line", "A\r\n\f\r\nB\r\n",
       "A\n\f\nB\n"},
      {"the job's closing form feed gives no blank page", "A\r\n\x1bP\r\n\f\r\n", "A\n"},
      {"a blank page within the stream stays", "A\r\n\f\r\n\f\r\nB\r\n", "A\n\f\f\nB\n"},
      {"a form feed at the top of the first page does nothing", "\fA\r\n", "A\n"},
      {"two form feeds in a row eject one page", "A\f\fB", "A\n\fB\n"},
      {"a form feed after line 66 gives no blank page", lines_1_to_66 + "\f\r\nB\r\n",
       first_page + "\f\nB\n"},
      {"line 67 continues at the top of the next page", lines_1_to_66 + "67\r\n",
       first_page + "\f67\n"},
      {"carriage returns at the top keep the paper at the top", lines_1_to_66 + "\r\r\f" + "B\r\n",
       first_page + "\fB\n"},
      {"ESC P is not printed", "\x1bPA\x1bM\x1b@B\r\n", "AB\n"},
      {"one-byte parameters are consumed",
       Esc({'W', '1'}) + "A" + Esc({'-', '1'}) + "B" + Esc({'x', '1'}) + "C\r\n", "ABC\n"},
      {"two-byte parameters are consumed", Esc({'$', 'Q', 0}) + "A" + Esc({'\\', 'R', 0}) + "B\r\n",
       "AB\n"},
      {"ESC C n and ESC C NUL n", Esc({'C', 66}) + "A" + Esc({'C', 0, '1'}) + "B\r\n", "AB\n"},
      {"tab lists end at NUL", Esc({'D', 'H', 'P', 0}) + "A" + Esc({'B', 'E', 0}) + "B\r\n",
       "AB\n"},
      {"bit-image data is skipped",
       Esc({'K', 3, 0, 'a', 'b', 'c'}) + "D" + Esc({'*', 33, 2, 0, '1', '2', '3', '4', '5', '6'}) +
           "E\r\n",
       "DE\n"},
      {"ESC ( commands skip their length", Esc({'(', 'U', 1, 0, 10}) + "F\r\n", "F\n"},
      {"other control bytes are ignored", Bytes({'A', 7, 14, 15, 127, 0, 8, 'B'}) + "\r\n", "AB\n"},
      {"an ESC at the end of the stream", "A\r\n\x1b", "A\n"},
      {"an empty stream has no page", "", ""},
      {"line feeds alone print no page", "\r\n\r\n\f\r\n", ""},
  };
  for (const StreamCase& c : cases) {
    // PagesToText ends printed lines with LF, puts a form feed between pages and drops empty lines
    // at the foot of a page. A blank page in the middle therefore shows as two form feeds in a
    // row.
    EXPECT_EQ(PagesToText(ReadPrintedPages(c.stream)), c.pages) << c.name;
  }
}

TEST(PageReaderTest, AJobComesOutAsItsPagesOfContinuousPaper) {
  struct JobCase {
    const char* name;
    testing::SampleJobShape shape;
    int count;
    size_t pages;
  };
  const JobCase cases[] = {
      {"linear, 100 problems: 6 worksheet and 3 key pages", testing::LinearShape(), 100, 9},
      {"linear, 36: the key fills its first page to line 66", testing::LinearShape(), 36, 3},
      {"linear, 2", testing::LinearShape(), 2, 2},
      {"quadratic, 24", testing::QuadraticShape(), 24, 3},
      {"systems, 100: the key's 84-line pages run over", testing::SystemsShape(), 100, 14},
  };
  // The stream is split twice, by the reader and by ExpectedPages, and the fixed page count is
  // checked against both. Without that count, two splits making the same mistake could agree
  // unnoticed.
  for (const JobCase& c : cases) {
    const std::string stream = testing::SamplePrintJob(c.shape, c.count);
    const std::vector<PrintedPage> pages = ReadPrintedPages(stream);
    const auto expected = testing::ExpectedPages(stream);
    ASSERT_EQ(pages.size(), c.pages) << c.name;
    // The loop below indexes expected with the page numbers of pages, so the test has to stop here
    // if the sizes differ.
    ASSERT_EQ(expected.size(), c.pages) << c.name;
    for (size_t p = 0; p < pages.size(); ++p) {
      for (int line = 1; line <= kPageLines; ++line) {
        // An expected page may hold fewer than kPageLines lines; the rest of the sheet must then
        // be empty. Lines count from 1 and the vector from 0, hence line - 1.
        const std::string want =
            static_cast<size_t>(line) <= expected[p].size() ? expected[p][line - 1] : "";
        EXPECT_EQ(pages[p].Line(line), want) << c.name << ", page " << p + 1 << ", line " << line;
      }
    }
  }
}

TEST(PageReaderTest, TheSystemsKeysLongFirstPageContinuesOnTheNextSheet) {
  const std::vector<PrintedPage> pages =
      ReadPrintedPages(testing::SamplePrintJob(testing::SystemsShape(), 100));
  // 9 worksheet pages; the key's first page has 84 lines: its 18 answer rows
  // of 4 lines start at line 13, row 14 (answers 27 and 28) fills lines 65
  // and 66, its empty lines and rows 15 to 18 go on the next sheet.
  ASSERT_EQ(pages.size(), 14u);
  // Index 9 is the tenth sheet, as the nine worksheet pages take 0 to 8.
  const PrintedPage& key = pages[9];
  EXPECT_NE(key.Line(6).find("ANSWER KEY - WHOLE SOLUTIONS"), std::string_view::npos);
  EXPECT_NE(key.Line(13).find(" 1."), std::string_view::npos);
  EXPECT_NE(key.Line(65).find("27."), std::string_view::npos);
  const PrintedPage& overflow = pages[10];
  EXPECT_EQ(overflow.Line(1), "");
  EXPECT_NE(overflow.Line(3).find("29."), std::string_view::npos);
  EXPECT_NE(overflow.Line(15).find("35."), std::string_view::npos);
  EXPECT_TRUE(overflow.Line(16).size() > 0);
  for (int line = 17; line <= kPageLines; ++line) EXPECT_EQ(overflow.Line(line), "") << line;
  // The form feed after that ends the overflow sheet; the key goes on with
  // its continuation header after one empty line.
  EXPECT_NE(pages[11].Line(2).find("ANSWER KEY - WHOLE SOLUTIONS"), std::string_view::npos);
}

TEST(PageReaderTest, FeedingInPiecesGivesTheSamePages) {
  // The sequences added at the end carry counted data, and the lone Z leaves a last page without a
  // line end or form feed. Feeding byte by byte then breaks the stream inside the command, inside
  // its count and inside its data, so the reader has to remember its place between calls.
  const std::string stream = testing::SamplePrintJob(testing::SystemsShape(), 40) +
                             Esc({'*', 33, 2, 0, '1', '2', '3', '4', '5', '6'}) +
                             Esc({'(', 'U', 1, 0, 10}) + "Z";
  const std::vector<PrintedPage> whole = ReadPrintedPages(stream);
  PageReader reader;
  std::vector<PrintedPage> pieces;
  for (char byte : stream) {
    // The view points at the loop variable, so it is good for this pass of the loop alone.
    reader.Feed(std::string_view(&byte, 1));
    // Pages are collected after each byte, so one handed out twice or out of order would make
    // pieces differ from whole.
    for (PrintedPage& page : reader.TakeFinishedPages()) pieces.push_back(std::move(page));
  }
  for (PrintedPage& page : reader.Finish()) pieces.push_back(std::move(page));
  EXPECT_EQ(pieces, whole);
}

TEST(PageReaderTest, ABlankPageIsHeldBackUntilSomethingPrintedFollows) {
  PageReader reader;
  // The first form feed ends the page with A. The second ends a page holding just an empty line,
  // and that one is held back, so one page is ready and not two.
  reader.Feed("A\f\r\n\f");
  EXPECT_EQ(reader.TakeFinishedPages().size(), 1u);
  reader.Feed("\r\n\f");
  EXPECT_TRUE(reader.TakeFinishedPages().empty());
  reader.Feed("B\f");
  const std::vector<PrintedPage> released = reader.TakeFinishedPages();
  // The two held blank pages come out ahead of the page with B, which keeps the sheets in printed
  // order.
  ASSERT_EQ(released.size(), 3u);
  EXPECT_TRUE(released[0].IsBlank());
  EXPECT_TRUE(released[1].IsBlank());
  EXPECT_EQ(released[2].Line(1), "B");
  // Nothing printed follows this time, so the blank page is dropped at Finish.
  reader.Feed("\r\n\f\r\n");
  EXPECT_TRUE(reader.Finish().empty());
}

}  // namespace
}  // namespace vordane
