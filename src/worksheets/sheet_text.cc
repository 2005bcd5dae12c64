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
  return text + SheetLine(sheet, key) + "\n";
}

}  // namespace

std::string SheetLine(const SheetModel& sheet, bool key) {
  const Language& language = sheet.language;
  std::string line = key ? language.Text(N_("Answer Key")) + kMiddleDot : std::string();
  line += language.Format(N_("Sheet %d"), {std::to_string(sheet.sheet_number)}) + kMiddleDot +
          language.Format(N_("Level %d"), {std::to_string(sheet.level)});
  if (sheet.places > 0) {
    line += kMiddleDot + language.Plural(NP_("%d decimal place", "%d decimal places"),
                                         static_cast<uint64_t>(sheet.places),
                                         {std::to_string(sheet.places)});
  }
  // TRANSLATORS: on a sheet whose problems all differ (--distinct).
  if (sheet.distinct) line += kMiddleDot + language.Text(N_("distinct"));
  return line;
}

std::string WorksheetText(const SheetModel& sheet) {
  const Language& language = sheet.language;
  std::string text = Header(sheet, false);
  text += language.Text(N_("Name")) + " ____________________________  " +
          language.Text(N_("Date")) + " ______________  " + language.Text(N_("Period")) +
          " ______\n";
  if (!sheet.directions.empty()) text += "\n" + sheet.directions + "\n";
  for (const MathProblem& problem : sheet.problems) {
    text += "\n" + std::to_string(problem.number) + ". " + PlainText(problem, language) + "\n";
  }
  return text;
}

std::string KeyText(const Kind& kind, const SheetModel& sheet, bool steps) {
  const Language& language = sheet.language;
  std::string text = Header(sheet, true);
  const GradeScale grades = GradeScaleFor(sheet.count);
  // TRANSLATORS: the grade scale of a key made as text, before its grades:
  // "Grade scale (correct of 20):  A = 18  B = 16  C = 14  D = 12".
  text += language.Format(N_("Grade scale (correct of %d):"), {std::to_string(sheet.count)});
  const Message letters[] = {NC_("grade", "A"), NC_("grade", "B"), NC_("grade", "C"),
                             NC_("grade", "D")};
  const int values[] = {grades.a, grades.b, grades.c, grades.d};
  for (size_t i = 0; i < 4; ++i) {
    text += "  " + language.Text(letters[i]) + " = " + std::to_string(values[i]);
  }
  text += "\n";
  for (const MathProblem& problem : sheet.problems) {
    text +=
        "\n" + std::to_string(problem.number) + ". " + PlainText(problem.answer, language) + "\n";
    if (!steps) continue;
    text += "      " + PlainText(problem, language) + "\n";
    for (const Step& step : kind.Steps(problem)) {
      text += "      " + PlainText(step, language) + "\n";
    }
  }
  return text;
}

}  // namespace vordane
