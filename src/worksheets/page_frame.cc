/*
 * Prints the worksheet pages and the answer key as one forward stream of lines, so the order of
 * the calls is the layout. Both printers write a heading block and then walk the problems in steps
 * of two, handing the ProblemSheet the number of the first problem in each row, counted from 1.
 * Page breaks fall between rows, when the number of the row's second place is a multiple of the
 * page size.
 */
#include "worksheets/page_frame.h"

#include "services/number_text.h"
#include "services/printer_kit.h"

namespace vordane {
namespace {

// Tabs to the column that centres `text` (column 1 when it has 80 or more
// characters) and writes it as one line.
void PrintCentredLine(LinePrinter& printer, std::string_view text) {
  printer.Tab(40 - static_cast<int>(text.size()) / 2);
  printer.PrintLine(text);
}

void PrintSheetNumberLine(LinePrinter& printer, const SheetHeading& heading, bool with_level) {
  printer.Print("SHEET # ");
  printer.Print(heading.sheet_number);
  if (with_level) {
    printer.Print(" - LEVEL:");
    printer.Print(PlainText(static_cast<float>(heading.level)));
  }
  printer.EndLine();
}

void PrintRule(LinePrinter& printer) { printer.PrintLine(std::string(kPrinterWidth, '=')); }

}  // namespace

// For 20 problems this gives 18, 16, 14 and 12.
GradeScale GradeScaleFor(int n) {
  return GradeScale{RoundedTimes(n, 0.9f), RoundedTimes(n, 0.8f), RoundedTimes(n, 0.7f),
                    RoundedTimes(n, 0.6f)};
}

void PrintWorksheet(LinePrinter& printer, const SheetHeading& heading, const PageLayout& layout,
                    const ProblemSheet& sheet) {
  PrintCentredLine(printer, heading.site_heading);
  printer.EndLine();
  printer.PrintLine(kNameLine);
  PrintBlankLines(printer, 2);
  printer.PrintLine(heading.sheet_title);
  PrintSheetNumberLine(printer, heading, /*with_level=*/true);
  PrintRule(printer);
  PrintBlankLines(printer, layout.blank_lines_after_heading);

  const int n = sheet.size();
  bool page_just_ended = false;
  for (int k = 1; k <= n; k += 2) {
    sheet.PrintProblemRow(printer, k);
    PrintBlankLines(printer, layout.blank_lines_after_problem_row);
    // With 6 problems per page the break comes after the rows starting at 5 and 11. For n = 12 the
    // first break is followed by a header; the second is not, since 12 < 12 fails.
    page_just_ended = (k + 1) % layout.problems_per_page == 0;
    if (page_just_ended) {
      PrintFormFeed(printer);
      if (k + 1 < n) {
        PrintSheetHeader(printer, heading.sheet_title, kNameLine, heading.sheet_number);
      }
    }
  }
  // A full last page has already been ended in the loop, and a second form feed would eject a
  // blank sheet. With n = 0 this is the only one.
  if (!page_just_ended) PrintFormFeed(printer);
}

void PrintAnswerKey(LinePrinter& printer, const SheetHeading& heading, const PageLayout& layout,
                    const ProblemSheet& sheet) {
  PrintBlankLines(printer, layout.blank_lines_before_key_title);
  PrintCentredLine(printer, heading.key_title);
  printer.EndLine();
  PrintSheetNumberLine(printer, heading, layout.level_on_key_sheet_line);
  printer.EndLine();

  const int n = sheet.size();
  const GradeScale grades = GradeScaleFor(n);
  printer.Tab(19);
  printer.Print("A =");
  printer.Print(NumberItem(static_cast<float>(grades.a)));
  printer.Print("   B =");
  printer.Print(NumberItem(static_cast<float>(grades.b)));
  printer.Print("   C =");
  printer.Print(NumberItem(static_cast<float>(grades.c)));
  printer.Print("   D =");
  printer.Print(NumberItem(static_cast<float>(grades.d)));
  printer.EndLine();
  PrintRule(printer);
  PrintBlankLines(printer, layout.blank_lines_after_key_rule);

  for (int k = 1; k <= n; k += 2) {
    sheet.PrintAnswerRow(printer, k);
    PrintBlankLines(printer, layout.blank_lines_after_answer_row);
    // Unlike the worksheet loop, this feeds only if answers remain, so a full last page stays
    // open.
    if ((k + 1) % layout.answers_per_page == 0 && k + 1 < n) {
      PrintFormFeed(printer);
      PrintKeyHeader(printer, heading.key_title, heading.sheet_number);
    }
  }
}

}  // namespace vordane
