#include "exports/quiz_questions.h"

#include <cstdlib>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Quiz numbers are decimals of at most seven places, held as integers
// scaled by 10^7: the answers of a sheet are small, far inside 64 bits.
constexpr int kScalePlaces = 7;

int64_t PowerOfTen(int places) {
  int64_t power = 1;
  for (int i = 0; i < places; ++i) power *= 10;
  return power;
}

// A scaled decimal as text without trailing zeros: "-0.5", "3".
std::string ScaledText(int64_t scaled) {
  const int64_t scale = PowerOfTen(kScalePlaces);
  const int64_t magnitude = std::llabs(scaled);
  std::string text = std::to_string(magnitude / scale);
  std::string fraction = std::to_string(magnitude % scale);
  fraction.insert(0, static_cast<size_t>(kScalePlaces) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return (scaled < 0 ? "-" : "") + text;
}

// n/d rounded half away from zero to `places` places, scaled by 10^7.
int64_t Rounded(const Rational& value, int places) {
  const int64_t n = value.numerator * PowerOfTen(places);
  const int64_t d = value.denominator;
  const int64_t magnitude = (std::llabs(n) * 2 + d) / (2 * d);
  return (n < 0 ? -magnitude : magnitude) * PowerOfTen(kScalePlaces - places);
}

constexpr int kFractionPlaces = 6;

QuizBlank Blank(std::string label, std::string prompt, const std::string& name,
                const Number& number) {
  int64_t answer = 0;
  int64_t tolerance = 0;
  std::string feedback = name + (number.approximate ? " \u2248 " : " = ") + PlainText(number);
  if (number.is_decimal()) {
    answer = number.ScaledDecimal() * PowerOfTen(kScalePlaces - number.places);
    tolerance = 5 * PowerOfTen(kScalePlaces - number.places - 1);
    if (number.approximate) {
      feedback += " (exactly " + PlainText(Number::Exact(number.value)) + ")";
    }
  } else if (number.value.is_integer()) {
    answer = number.value.numerator * PowerOfTen(kScalePlaces);
  } else {
    answer = Rounded(number.value, kFractionPlaces);
    tolerance = 5 * PowerOfTen(kScalePlaces - 4);
  }
  return QuizBlank{std::move(label),
                   std::move(prompt),
                   ScaledText(answer),
                   ScaledText(tolerance),
                   ScaledText(answer - tolerance),
                   ScaledText(answer + tolerance),
                   std::move(feedback)};
}

}  // namespace

std::vector<QuizBlank> QuizBlanks(const MathProblem& problem) {
  const std::vector<Number>& v = problem.answer.values;
  switch (problem.answer.form) {
    case AnswerForm::kRoot:
      return {Blank("", "x = ?", "x", v[0])};
    case AnswerForm::kTwoRoots: {
      if (v[0].value == v[1].value) return {Blank("", "x = ? (the double root)", "x", v[0])};
      const bool ordered = v[0].value < v[1].value;
      const Number& smaller = ordered ? v[0] : v[1];
      const Number& larger = ordered ? v[1] : v[0];
      return {Blank("a", "x = ? (the smaller root)", "x", smaller),
              Blank("b", "x = ? (the larger root)", "x", larger)};
    }
    case AnswerForm::kComplexRoots:
      return {Blank("a", "x = a \u00b1 bi: the real part a = ?", "a", v[0]),
              Blank("b", "x = a \u00b1 bi: the imaginary part b = ? (b > 0)", "b", v[1])};
    case AnswerForm::kPair:
      return {Blank("a", "x = ?", "x", v[0]), Blank("b", "y = ?", "y", v[1])};
    case AnswerForm::kTriple:
      return {Blank("a", "x = ?", "x", v[0]), Blank("b", "y = ?", "y", v[1]),
              Blank("c", "z = ?", "z", v[2])};
    case AnswerForm::kSlope:
      if (v.empty()) return {};
      return {Blank("", "m = ?", "m", v[0])};
    default:
      // Answers that are not numbers are asked otherwise.
      return {};
  }
}

std::string QuizInstruction(const MathProblem& problem) {
  return problem.equations.size() > 1 ? "Solve the system" : "Solve";
}

std::string QuizCategory(const SheetModel& sheet) {
  std::string settings = sheet.title + ", level " + std::to_string(sheet.level);
  if (sheet.places > 0) settings += ", " + std::to_string(sheet.places) + " places";
  settings += ", " + std::to_string(sheet.count) + " problems";
  return "$course$/Vordane/" + settings + "/Sheet " + std::to_string(sheet.sheet_number);
}

std::string QuizTitle(const SheetModel& sheet, const MathProblem& problem,
                      const std::string& label) {
  return "Sheet " + std::to_string(sheet.sheet_number) + " \u00b7 " +
         std::to_string(problem.number) + label;
}

std::string WithoutControls(const std::string& text) {
  std::string clean = text;
  for (char& c : clean) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
  }
  return clean;
}

std::string QuizSheetLine(const SheetModel& sheet) {
  std::string line = WithoutControls(sheet.heading);
  line.erase(0, line.find_first_not_of(' '));
  line.erase(line.find_last_not_of(' ') + 1);
  if (!line.empty()) line += " \u2014 ";
  line += sheet.title + ", level " + std::to_string(sheet.level);
  if (sheet.places > 0) line += ", " + std::to_string(sheet.places) + " places";
  return line + ", sheet " + std::to_string(sheet.sheet_number);
}

std::string QuizIdentifier(const SheetModel& sheet) {
  std::string id =
      "vordane_" + sheet.kind + "_" + sheet.root_type + "_l" + std::to_string(sheet.level);
  if (sheet.places > 0) id += "_p" + std::to_string(sheet.places);
  return id + "_n" + std::to_string(sheet.count) + "_s" + std::to_string(sheet.sheet_number);
}

}  // namespace vordane
