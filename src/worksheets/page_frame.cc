/*
 * Prints what stands around the problems of a worksheet and its answer key: headings, rules, page
 * breaks and the grade scale. Both printing functions follow one pattern: a mark is sent, the text
 * it describes is printed, and End follows, so the three must stay together and in that order.
 * FrameMarks drops the marks when the printer doesn't want them, and the text is printed either
 * way. Spoken forms are gathered before the first line, then handed out row by row.
 */
#include "worksheets/page_frame.h"

#include <utility>
#include <vector>

#include "services/number_text.h"
#include "services/printer_kit.h"
#include "worksheets/math/spoken_text.h"

namespace vordane {
namespace {

// What the lines of a printout are, told to a port that keeps the pages'
// structure (PrintMark); nothing is made for any other port.
class FrameMarks {
 public:
  // Whether marks are wanted is asked once, here. The printer is held by reference and must
  // outlive this object.
  explicit FrameMarks(LinePrinter& printer) : printer_(printer), on_(printer.WantsMarks()) {}

  bool on() const { return on_; }
  // Sent before anything is printed; unlike blocks and rows it is given no End here.
  void Document() { Put(Of(PrintMark::Type::kDocument)); }
  void Block(TagRole role) {
    PrintMark mark = Of(PrintMark::Type::kBlock);
    mark.role = role;
    Put(mark);
  }
  // For the rule and the continuation headers: the block carries an artifact number, and its role
  // stays at the default.
  void Decoration(int artifact) {
    PrintMark mark = Of(PrintMark::Type::kBlock);
    mark.artifact = artifact;
    Put(mark);
  }
  void Cell(TagRole role, int column) {
    PrintMark mark = Of(PrintMark::Type::kCell);
    mark.role = role;
    mark.column = column;
    Put(mark);
  }
  void Row(int k, std::vector<std::string> spoken) {
    PrintMark mark = Of(PrintMark::Type::kRow);
    mark.number = k;
    mark.spoken = std::move(spoken);
    Put(mark);
  }
  void End() { Put(Of(PrintMark::Type::kEnd)); }

 private:
  static PrintMark Of(PrintMark::Type type) {
    PrintMark mark;
    mark.type = type;
    return mark;
  }
  void Put(const PrintMark& mark) {
    // Marks are filtered here, so callers can open and close blocks without testing on() first.
    if (on_) printer_.Mark(mark);
  }

  LinePrinter& printer_;
  const bool on_;
};

// One line as a block of `role`.
void PrintLineAs(FrameMarks& marks, TagRole role, LinePrinter& printer, std::string_view text) {
  marks.Block(role);
  printer.PrintLine(text);
  marks.End();
}

// Tabs to the column that centres `text` (column 1 when it has 80 or more
// characters) and writes it as one line.
void PrintCentredLine(LinePrinter& printer, std::string_view text) {
  // A text of 10 characters starts at 40 - 5 = 35. size() counts bytes, so this takes one byte a
  // column.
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

void PrintRule(FrameMarks& marks, LinePrinter& printer) {
  marks.Decoration(kLayoutArtifact);
  printer.PrintLine(std::string(kPrinterWidth, '='));
  marks.End();
}

// The spoken forms of the problems (or of their answers) of a sheet, for
// the marks of its rows.
std::vector<std::string> SpokenItems(const FrameMarks& marks, const ProblemSheet& sheet,
                                     bool answers) {
  std::vector<std::string> spoken;
  // An empty list spares the work of putting the sheet into words when nobody asks for it.
  if (!marks.on()) return spoken;
  for (const MathProblem& problem : sheet.Problems()) {
    spoken.push_back(answers ? SpokenText(problem.answer) : SpokenText(problem));
  }
  return spoken;
}

void MarkRow(FrameMarks& marks, const std::vector<std::string>& spoken, int k) {
  if (!marks.on()) return;
  std::vector<std::string> row;
  // k counts from 1. With 5 problems the row at k = 5 gets one entry, since item 6 is past the
  // end.
  for (int item = k; item <= k + 1 && item <= static_cast<int>(spoken.size()); ++item) {
    row.push_back(spoken[static_cast<size_t>(item - 1)]);
  }
  marks.Row(k, std::move(row));
}

}  // namespace

// For 20 problems the counts are 18, 16, 14 and 12.
GradeScale GradeScaleFor(int n) {
  return GradeScale{RoundedTimes(n, 0.9f), RoundedTimes(n, 0.8f), RoundedTimes(n, 0.7f),
                    RoundedTimes(n, 0.6f)};
}

void PrintWorksheet(LinePrinter& printer, const SheetHeading& heading, const PageLayout& layout,
                    const ProblemSheet& sheet) {
  FrameMarks marks(printer);
  const std::vector<std::string> spoken = SpokenItems(marks, sheet, false);
  marks.Document();
  marks.Block(TagRole::kP);
  PrintCentredLine(printer, heading.site_heading);
  marks.End();
  printer.EndLine();
  PrintLineAs(marks, TagRole::kP, printer, kNameLine);
  PrintBlankLines(printer, 2);
  PrintLineAs(marks, TagRole::kH1, printer, heading.sheet_title);
  marks.Block(TagRole::kP);
  PrintSheetNumberLine(printer, heading, /*with_level=*/true);
  marks.End();
  PrintRule(marks, printer);
  PrintBlankLines(printer, layout.blank_lines_after_heading);

  const int n = sheet.size();
  bool page_just_ended = false;
  for (int k = 1; k <= n; k += 2) {
    MarkRow(marks, spoken, k);
    sheet.PrintProblemRow(printer, k);
    marks.End();
    PrintBlankLines(printer, layout.blank_lines_after_problem_row);
    // With 10 problems, 4 to a page, pages end at k = 3 and k = 7. k + 1 is even in all rows, so
    // problems_per_page must be even for a page to hold just that many, and it must not be 0.
    page_just_ended = (k + 1) % layout.problems_per_page == 0;
    if (page_just_ended) {
      PrintFormFeed(printer);
      if (k + 1 < n) {
        marks.Decoration(kHeaderArtifact);
        PrintSheetHeader(printer, heading.sheet_title, kNameLine, heading.sheet_number);
        marks.End();
      }
    }
  }
  // In that example the row at k = 9 ends no page, so the last feed comes from here. With 8
  // problems the feed after k = 7 was already the last, and a second would add an empty page. A
  // sheet without problems gets its one feed here.
  if (!page_just_ended) PrintFormFeed(printer);
}

void PrintAnswerKey(LinePrinter& printer, const SheetHeading& heading, const PageLayout& layout,
                    const ProblemSheet& sheet) {
  FrameMarks marks(printer);
  const std::vector<std::string> spoken = SpokenItems(marks, sheet, true);
  marks.Document();
  PrintBlankLines(printer, layout.blank_lines_before_key_title);
  marks.Block(TagRole::kH1);
  PrintCentredLine(printer, heading.key_title);
  marks.End();
  printer.EndLine();
  marks.Block(TagRole::kP);
  PrintSheetNumberLine(printer, heading, layout.level_on_key_sheet_line);
  marks.End();
  printer.EndLine();

  // The grade scale: a table of one row, each grade's header cell before
  // the count that earns it.
  const int n = sheet.size();
  const GradeScale grades = GradeScaleFor(n);
  marks.Block(TagRole::kTable);
  printer.Tab(19);
  const std::pair<const char*, int> scale[] = {
      {"A =", grades.a}, {"   B =", grades.b}, {"   C =", grades.c}, {"   D =", grades.d}};
  for (const auto& [grade, count] : scale) {
    // The column is read before the text is printed, so it is where the cell begins. Cells get no
    // End of their own; one End follows the whole line.
    marks.Cell(TagRole::kTH, printer.column());
    printer.Print(grade);
    marks.Cell(TagRole::kTD, printer.column());
    printer.Print(NumberItem(static_cast<float>(count)));
  }
  printer.EndLine();
  marks.End();
  PrintRule(marks, printer);
  PrintBlankLines(printer, layout.blank_lines_after_key_rule);

  for (int k = 1; k <= n; k += 2) {
    MarkRow(marks, spoken, k);
    sheet.PrintAnswerRow(printer, k);
    marks.End();
    PrintBlankLines(printer, layout.blank_lines_after_answer_row);
    // With 12 answers, 6 to a page, k = 5 starts a new page and k = 11 doesn't, because no answers
    // follow it.
    if ((k + 1) % layout.answers_per_page == 0 && k + 1 < n) {
      PrintFormFeed(printer);
      marks.Decoration(kHeaderArtifact);
      PrintKeyHeader(printer, heading.key_title, heading.sheet_number);
      marks.End();
    }
  }
}

}  // namespace vordane
