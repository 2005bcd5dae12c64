#include "worksheets/sheet_text.h"

#include "worksheets/math/plain_text.h"
#include "worksheets/page_frame.h"

namespace vordane {
namespace {

constexpr const char* kMiddleDot = " \u00b7 ";

std::string Header(const SheetModel& sheet, bool key) {
  std::string text;
  if (!sheet.heading.empty()) text += sheet.heading + "\n";
  text += sheet.title + "\n";
  text += std::string(key ? "Answer Key" + std::string(kMiddleDot) : "") + "Sheet " +
          std::to_string(sheet.sheet_number) + kMiddleDot + "Level " + std::to_string(sheet.level);
  if (sheet.distinct) text += kMiddleDot + std::string("distinct");
  return text + "\n";
}

}  // namespace

std::string WorksheetText(const SheetModel& sheet) {
  std::string text = Header(sheet, false);
  text += "Name ____________________________  Date ______________  Period ______\n";
  if (!sheet.directions.empty()) text += "\n" + sheet.directions + "\n";
  for (const MathProblem& problem : sheet.problems) {
    text += "\n" + std::to_string(problem.number) + ". " + PlainText(problem) + "\n";
  }
  return text;
}

std::string KeyText(const Kind& kind, const SheetModel& sheet, bool steps) {
  std::string text = Header(sheet, true);
  const GradeScale grades = GradeScaleFor(sheet.count);
  text += "Grade scale (correct of " + std::to_string(sheet.count) +
          "):  A = " + std::to_string(grades.a) + "  B = " + std::to_string(grades.b) +
          "  C = " + std::to_string(grades.c) + "  D = " + std::to_string(grades.d) + "\n";
  for (const MathProblem& problem : sheet.problems) {
    text += "\n" + std::to_string(problem.number) + ". " + PlainText(problem.answer) + "\n";
    if (!steps) continue;
    text += "      " + PlainText(problem) + "\n";
    for (const Step& step : kind.Steps(problem)) text += "      " + PlainText(step) + "\n";
  }
  return text;
}

}  // namespace vordane
