#ifndef VORDANE_WORKSHEETS_SHEET_TEXT_H_
#define VORDANE_WORKSHEETS_SHEET_TEXT_H_

#include <string>

#include "worksheets/kind.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The line under a sheet's title, in its language: "Sheet 314 · Level 3"
// (with the decimal places that sheets of decimal systems ask for, and
// "distinct"), after "Answer Key · " on the key.
std::string SheetLine(const SheetModel& sheet, bool key);

// A sheet as UTF-8 text made from its model, for the kinds the classic page
// does not print: the heading, the title, the sheet line, then the
// worksheet's numbered problems (with the directions and a line for the
// student's name) or the key's answers (with the grade scale and, when
// `steps`, each answer's worked steps under it). Lines end in "\n". On a
// multiple-choice sheet each problem has its lettered choices under it and
// the worksheet ends with the answer grid; the key gives the right letter
// before each answer, and ends with the mistake each wrong letter stands
// for and what each mistake is.
// In the sheet's language.
std::string WorksheetText(const SheetModel& sheet);
std::string KeyText(const Kind& kind, const SheetModel& sheet, bool steps);

}  // namespace vordane

#endif  // VORDANE_WORKSHEETS_SHEET_TEXT_H_
