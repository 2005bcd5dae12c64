/*
 * Builds a worksheet and its answer key as text from a SheetModel, appending piece by piece in the
 * sheet's language. Both begin with the same header, whose last line comes from SheetLine, and
 * then walk the problems in order. On a multiple-choice sheet each closes with its own part: the
 * answer grid for the worksheet, the table of mistakes for the key. The worked steps come from the
 * Kind passed in beside the model.
 */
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
  return text + SheetLine(sheet, key) + "\n";
}

// A problem's choices on one line under it: "   A. x = 3    B. x = −2".
std::string ChoicesLine(const MathProblem& problem, const Language& language) {
  std::string line = "  ";
  for (size_t i = 0; i < problem.choices.size(); ++i) {
    // Each choice brings two blanks on either side, so neighbours stand four apart; the blanks
    // after the last one are stripped below.
    line += "  " + ChoiceLabel(i) + ". " + PlainText(problem.choices[i].answer, language) + "  ";
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

// The answer grid: each problem's number and its letters to mark.
std::string GridText(const SheetModel& sheet) {
  const Language& language = sheet.language;
  std::string text =
      "\n" + language.Text(kAnswerGridTitle) + "\n" + language.Text(kAnswerGridDirections) + "\n";
  // Numbers are right-aligned to the width of the problem count: with 12 problems, "7." gets one
  // blank and "12." none. No problem number may have more digits than the count, since the
  // subtraction below is unsigned.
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
  const Language& language = sheet.language;
  std::string text = "\n" + language.Text(kMistakeTableTitle) + "\n";
  for (const MathProblem& problem : sheet.problems) {
    std::string line = std::to_string(problem.number) + ".";
    for (size_t i = 0; i < problem.choices.size(); ++i) {
      const Choice& choice = problem.choices[i];
      // A choice with no mistake is left out but still uses up its letter, so the letters match
      // the worksheet: if only B of A, B and C has none, the line names A and C.
      if (!choice.mistake) continue;
      line += "  " +
              language.Format(kWrongLetter, {ChoiceLabel(i), language.Text(choice.mistake->name)});
    }
    text += line + "\n";
  }
  text += "\n" + language.Text(kMistakeLegendTitle) + "\n";
  for (const Mistake& mistake : SheetMistakes(sheet)) {
    text += language.Format(kMistakeNamed, {language.Text(mistake.name)}) + " " +
            language.Text(mistake.description) + "\n";
  }
  return text;
}

}  // namespace

std::string SheetLine(const SheetModel& sheet, bool key) {
  const Language& language = sheet.language;
  std::string line = key ? language.Text(N_("Answer Key")) + kMiddleDot : std::string();
  line += language.Format(N_("Sheet %d"), {std::to_string(sheet.sheet_number)}) + kMiddleDot +
          language.Format(N_("Level %d"), {std::to_string(sheet.level)});
  // Each optional part brings its own dot in front, so leaving one out leaves no stray separator.
  // Level 3 with 2 places ends in "Level 3 · 2 decimal places".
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
    if (!problem.choices.empty()) text += ChoicesLine(problem, language);
  }
  // The grid depends on the sheet's setting, while the choice lines above depend on each problem's
  // own choices.
  if (sheet.choices > 0) text += GridText(sheet);
  return text;
}

std::string KeyText(const Kind& kind, const SheetModel& sheet, bool steps) {
  const Language& language = sheet.language;
  std::string text = Header(sheet, true);
  // The scale is worked from the sheet's count, not from the number of problems in the model.
  const GradeScale grades = GradeScaleFor(sheet.count);
  // TRANSLATORS: the grade scale of a key made as text, before its grades:
  // "Grade scale (correct of 20):  A = 18  B = 16  C = 14  D = 12".
  text += language.Format(N_("Grade scale (correct of %d):"), {std::to_string(sheet.count)});
  // The letters and the values below are matched by index, so both arrays must keep the same order
  // and length.
  const Message letters[] = {NC_("grade", "A"), NC_("grade", "B"), NC_("grade", "C"),
                             NC_("grade", "D")};
  const int values[] = {grades.a, grades.b, grades.c, grades.d};
  for (size_t i = 0; i < 4; ++i) {
    text += "  " + language.Text(letters[i]) + " = " + std::to_string(values[i]);
  }
  text += "\n";
  for (const MathProblem& problem : sheet.problems) {
    // With an empty label the answer directly follows the number: "7. x = 3" instead of "7. B. x =
    // 3".
    const std::string letter = RightLabel(problem);
    text += "\n" + std::to_string(problem.number) + ". " + (letter.empty() ? "" : letter + ". ") +
            PlainText(problem.answer, language) + "\n";
    if (!steps) continue;
    text += "      " + PlainText(problem, language) + "\n";
    // The steps are worked by the kind given, not looked up from sheet.kind, so the caller must
    // pass the kind that made the sheet.
    for (const Step& step : kind.Steps(problem)) {
      text += "      " + PlainText(step, language) + "\n";
    }
  }
  if (sheet.choices > 0) text += MistakesText(sheet);
  return text;
}

}  // namespace vordane
