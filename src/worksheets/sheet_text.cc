#include "worksheets/sheet_text.h"

#include "worksheets/choices.h"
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

// A problem's choices on one line under it: "   A. x = 3    B. x = −2".
std::string ChoicesLine(const MathProblem& problem) {
  std::string line = "  ";
  for (size_t i = 0; i < problem.choices.size(); ++i) {
    line += "  " + ChoiceLabel(i) + ". " + PlainText(problem.choices[i].answer) + "  ";
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

// The answer grid: each problem's number and its letters to mark.
std::string GridText(const SheetModel& sheet) {
  std::string text =
      "\n" + std::string(kAnswerGridTitle) + "\n" + std::string(kAnswerGridDirections) + "\n";
  const std::string widest = std::to_string(sheet.problems.size()) + ".";
  for (const MathProblem& problem : sheet.problems) {
    std::string number = std::to_string(problem.number) + ".";
    text += std::string(widest.size() - number.size(), ' ') + number;
    for (size_t i = 0; i < problem.choices.size(); ++i) text += "  (" + ChoiceLabel(i) + ")";
    text += "\n";
  }
  return text;
}

// For each problem the mistake each wrong letter stands for, then what each
// mistake is.
std::string MistakesText(const SheetModel& sheet) {
  std::string text = "\n" + std::string(kMistakeTableTitle) + "\n";
  for (const MathProblem& problem : sheet.problems) {
    std::string line = std::to_string(problem.number) + ".";
    for (size_t i = 0; i < problem.choices.size(); ++i) {
      const Choice& choice = problem.choices[i];
      if (!choice.mistake) continue;
      line += "  " + ChoiceLabel(i) + ": " + std::string(choice.mistake->name);
    }
    text += line + "\n";
  }
  text += "\n" + std::string(kMistakeLegendTitle) + "\n";
  for (const Mistake& mistake : SheetMistakes(sheet)) {
    text += std::string(mistake.name) + ": " + std::string(mistake.description) + "\n";
  }
  return text;
}

}  // namespace

std::string WorksheetText(const SheetModel& sheet) {
  std::string text = Header(sheet, false);
  text += "Name ____________________________  Date ______________  Period ______\n";
  if (!sheet.directions.empty()) text += "\n" + sheet.directions + "\n";
  for (const MathProblem& problem : sheet.problems) {
    text += "\n" + std::to_string(problem.number) + ". " + PlainText(problem) + "\n";
    if (!problem.choices.empty()) text += ChoicesLine(problem);
  }
  if (sheet.choices > 0) text += GridText(sheet);
  return text;
}

std::string KeyText(const Kind& kind, const SheetModel& sheet, bool steps) {
  std::string text = Header(sheet, true);
  const GradeScale grades = GradeScaleFor(sheet.count);
  text += "Grade scale (correct of " + std::to_string(sheet.count) +
          "):  A = " + std::to_string(grades.a) + "  B = " + std::to_string(grades.b) +
          "  C = " + std::to_string(grades.c) + "  D = " + std::to_string(grades.d) + "\n";
  for (const MathProblem& problem : sheet.problems) {
    const std::string letter = RightLabel(problem);
    text += "\n" + std::to_string(problem.number) + ". " + (letter.empty() ? "" : letter + ". ") +
            PlainText(problem.answer) + "\n";
    if (!steps) continue;
    text += "      " + PlainText(problem) + "\n";
    for (const Step& step : kind.Steps(problem)) text += "      " + PlainText(step) + "\n";
  }
  if (sheet.choices > 0) text += MistakesText(sheet);
  return text;
}

}  // namespace vordane
