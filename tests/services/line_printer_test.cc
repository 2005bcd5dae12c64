/*
 * Checks the bytes a LinePrinter sends to its port and the page pieces printed through it. The
 * printer tracks its column on an 80-column line: an item that no longer fits starts a new line,
 * and Tab and NextZone either pad with blanks or end the line. Some tests compare raw bytes, where
 * the line ends themselves matter, and others split the bytes into lines first.
 */
#include "services/line_printer.h"

#include <gtest/gtest.h>

#include "services/printer_kit.h"
#include "tests/support/memory_printer.h"
#include "tests/support/printed_stream.h"

namespace vordane {
namespace {

using testing::MemoryPrinter;
using testing::PrintedLines;

class LinePrinterTest : public ::testing::Test {
 protected:
  // The port is declared before the printer because members are built in this order and the
  // printer is given the port.
  MemoryPrinter port_;
  LinePrinter printer_{port_};
};

TEST_F(LinePrinterTest, LinesEndWithCarriageReturnAndLineFeed) {
  printer_.PrintLine("abc");
  printer_.EndLine();
  EXPECT_EQ(port_.all_bytes, "abc\r\n\r\n");
}

TEST_F(LinePrinterTest, AnItemThatDoesNotFitStartsANewLine) {
  printer_.Print(std::string(75, 'a'));
  printer_.Print("bcdef");  // fits exactly: columns 76-80
  printer_.Print("g");
  printer_.EndLine();
  EXPECT_EQ(port_.all_bytes, std::string(75, 'a') + "bcdef\r\ng\r\n");
}

TEST_F(LinePrinterTest, AFullLineGetsOnlyItsOwnLineEnd) {
  printer_.PrintLine(std::string(80, '='));
  printer_.PrintLine("next");
  // The wrap at column 80 and the line end must count as one, or an empty line would stand between
  // the two.
  EXPECT_EQ(PrintedLines(port_.all_bytes),
            (std::vector<std::string>{std::string(80, '='), "next"}));
}

TEST_F(LinePrinterTest, AnItemLongerThanALineWrapsAtColumnEighty) {
  printer_.Print("x");
  printer_.PrintLine(std::string(100, 'y'));
  // The x stays alone: 100 characters do not fit behind it, so they start on a new line and break
  // into 80 and 20.
  EXPECT_EQ(PrintedLines(port_.all_bytes),
            (std::vector<std::string>{"x", std::string(80, 'y'), std::string(20, 'y')}));
}

TEST_F(LinePrinterTest, TabMovesToAColumnOrStartsANewLineWhenPast) {
  // Columns count from 1, so Tab(2) sends one blank. "1." then ends in column 3 and Tab(9) adds
  // five blanks. After "text" the column is 13, so Tab(5) starts a new line. Tab(0) after "here"
  // does too and adds no blank.
  printer_.Tab(2);
  printer_.Print("1.");
  printer_.Tab(9);
  printer_.Print("text");
  printer_.Tab(5);
  printer_.Print("here");
  printer_.Tab(0);
  printer_.Print("z");
  printer_.EndLine();
  EXPECT_EQ(PrintedLines(port_.all_bytes),
            (std::vector<std::string>{" 1.     text", "    here", "z"}));
}

TEST_F(LinePrinterTest, TheZoneStepMovesToTheNextZoneOrEndsTheLine) {
  struct Case {
    int title_length;
    std::string expected;  // the line after the title
  };
  // A title of 13 leaves the column at 14, one blank short of the zone at 15. A title of 14 leaves
  // it at 15, already a zone start, so a full 14 blanks lead to 29.
  for (const Case& c : {Case{0, std::string(14, ' ') + "S"}, Case{13, std::string(1, ' ') + "S"},
                        Case{14, std::string(14, ' ') + "S"}, Case{27, std::string(1, ' ') + "S"},
                        Case{28, std::string(14, ' ') + "S"}, Case{41, " S"}, Case{55, " S"}}) {
    MemoryPrinter port;
    LinePrinter printer(port);
    printer.Print(std::string(static_cast<size_t>(c.title_length), 't'));
    printer.NextZone();
    printer.Print("S");
    printer.EndLine();
    EXPECT_EQ(PrintedLines(port.all_bytes)[0],
              std::string(static_cast<size_t>(c.title_length), 't') + c.expected)
        << "title of " << c.title_length;
  }
  // From column 57 on, the next zone (71) has no room for 14 columns.
  printer_.Print(std::string(60, 't'));
  printer_.NextZone();
  printer_.Print("S");
  printer_.EndLine();
  EXPECT_EQ(PrintedLines(port_.all_bytes), (std::vector<std::string>{std::string(60, 't'), "S"}));
}

TEST_F(LinePrinterTest, PrinterKitRoutinesSendTheirBytes) {
  // A count of zero or less sends nothing.
  PrintBlankLines(printer_, 0);
  PrintBlankLines(printer_, -2);
  EXPECT_EQ(port_.all_bytes, "");
  PrintBlankLines(printer_, 2);
  PrintFormFeed(printer_);
  SelectPica(printer_);
  EXPECT_EQ(port_.all_bytes, "\r\n\r\n\f\r\n\x1bP\r\n");
}

TEST_F(LinePrinterTest, SheetAndKeyHeadersHaveTwelveAndThreeLines) {
  PrintSheetHeader(printer_, "LINEAR EQUATIONS - WHOLE ROOTS", "second", " 537");
  auto lines = PrintedLines(port_.all_bytes);
  ASSERT_EQ(lines.size(), 12u);
  // A 30-character title: "SHEET # " from the zone at column 43.
  EXPECT_EQ(lines[0], "LINEAR EQUATIONS - WHOLE ROOTS" + std::string(12, ' ') + "SHEET #  537");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "second");
  for (size_t i = 3; i < 12; ++i) EXPECT_EQ(lines[i], "");

  MemoryPrinter key_port;
  LinePrinter key_printer(key_port);
  PrintKeyHeader(key_printer, "ANSWER KEY - WHOLE ROOTS", " 7  ");
  lines = PrintedLines(key_port.all_bytes);
  ASSERT_EQ(lines.size(), 3u);
  // The title has 24 characters, so the column is 25 and four blanks lead to the zone at 29.
  EXPECT_EQ(lines[0], "ANSWER KEY - WHOLE ROOTS    SHEET #  7  ");
}

TEST(ElapsedSecondsTest, RoundsHalfToEvenAndNeverGoesNegative) {
  // Differences of 2.5 and 3.5 s become 2 and 4. An end time below the start has passed midnight,
  // so a day of 86400 s is added: 3 - 86399 + 86400 = 4.
  EXPECT_EQ(ElapsedSeconds(100, 105.2), 5);
  EXPECT_EQ(ElapsedSeconds(100, 102.5), 2);
  EXPECT_EQ(ElapsedSeconds(100, 103.5), 4);
  EXPECT_EQ(ElapsedSeconds(86399, 3.0), 4);  // across midnight
}

}  // namespace
}  // namespace vordane
