#ifndef VORDANE_WORKSHEETS_PAGE_FRAME_H_
#define VORDANE_WORKSHEETS_PAGE_FRAME_H_

#include <string>
#include <string_view>

#include "services/line_printer.h"
#include "worksheets/classic_kind.h"

namespace vordane {

// The DATE/PERIOD/UNIT/NAME line of every worksheet page: 80 characters.
inline constexpr std::string_view kNameLine =
    "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________";

// What the printed pages of one job say around the problems.
struct SheetHeading {
  std::string site_heading;  // SiteHeading
  std::string sheet_title;   // SheetTitle: the kind's title + RootSuffix
  std::string key_title;     // KeyTitle: "ANSWER KEY" + RootSuffix
  std::string sheet_number;  // SheetNumber, four characters
  int level = 1;
};

// The worksheet: the heading block, the problems in rows of two with room
// for work, a form feed after every full page followed by the continuation
// header while problems remain, and exactly one form feed at its end.
void PrintWorksheet(LinePrinter& printer, const SheetHeading& heading, const PageLayout& layout,
                    const ProblemSheet& sheet);

// The answer key: its heading block with the grade scale, the answers in
// rows of two, a form feed and the continuation header after every full
// page while answers remain. Its last page is left open for the job to end.
void PrintAnswerKey(LinePrinter& printer, const SheetHeading& heading, const PageLayout& layout,
                    const ProblemSheet& sheet);

// The grade scale for n problems: the counts of correct answers that earn
// A, B, C and D (n × 0.9, 0.8, 0.7, 0.6, rounded, halves to even).
struct GradeScale {
  int a, b, c, d;
};
GradeScale GradeScaleFor(int n);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_PAGE_FRAME_H_
