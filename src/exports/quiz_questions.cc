/*
 * Turns a problem's answer into the questions a quiz asks: numbers to fill in, relations or kinds
 * of answer to choose, expressions to type. QuizBlanks leads: it puts the choice of what the
 * answer is first, adds the blanks NumberBlanks builds for the answer's form, and letters the
 * whole list. Numbers pass through Blank, which works in scaled integers, so an answer, its
 * tolerance and its limits are sums without floating-point error. The remaining functions build
 * the question's text, titles and identifiers from the sheet's fields.
 */
#include "exports/quiz_questions.h"

#include <cstdlib>

#include "exports/text_escapes.h"
#include "exports/typed_answers.h"
#include "worksheets/choices.h"
#include "worksheets/math/latex.h"
#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Quiz numbers are decimals of at most seven places, held as integers
// scaled by 10^7: the answers of a sheet are small, far inside 64 bits.
constexpr int kScalePlaces = 7;

// A negative count gives 1, not a fraction, so a difference such as kScalePlaces - places has to
// stay at zero or above for the scale to be right.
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
  // to_string drops the remainder's leading zeros, so they are put back before the trailing ones
  // go: 5000 becomes "0005000", then "0005", and the text is "0.0005".
  fraction.insert(0, static_cast<size_t>(kScalePlaces) - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  // The sign comes from `scaled` itself: the whole part of -0.5 is 0 and carries no minus.
  return (scaled < 0 ? "-" : "") + text;
}

// n/d rounded half away from zero to `places` places, scaled by 10^7.
int64_t Rounded(const Rational& value, int places) {
  const int64_t n = value.numerator * PowerOfTen(places);
  const int64_t d = value.denominator;
  // Integer division cuts toward zero, so half the denominator is added first, on the magnitude,
  // to round both signs alike. For 2/3 to six places: (2 * 2000000 + 3) / 6 = 666667, times 10
  // gives 6666670, written "0.666667". The denominator must be positive and the numerator times
  // 10^places must fit in 64 bits.
  const int64_t magnitude = (std::llabs(n) * 2 + d) / (2 * d);
  return (n < 0 ? -magnitude : magnitude) * PowerOfTen(kScalePlaces - places);
}

constexpr int kFractionPlaces = 6;

// The prompt of a blank to type an expression in: how to type it.
// TRANSLATORS: the prompt of a quiz blank where the student types an
// expression; the signs are those the quiz accepts.
constexpr Message kTypedPrompt =
    N_("Your answer (^ or \u00b2 for a power, \u221a or sqrt() for a root, * as you like):");

// The quiz's words in the sheet's language.
class QuizWords {
 public:
  explicit QuizWords(const Language& language) : language_(language) {}

  const Language& language() const { return language_; }
  std::string operator()(Message message) const { return language_.Text(message); }
  // The method's name hides the type Number inside this class, hence the qualified parameter type.
  std::string Number(const vordane::Number& number) const { return PlainText(number, language_); }

 private:
  // A reference, so the language must outlive this object; QuizBlanks holds its QuizWords for the
  // length of one call.
  const Language& language_;
};

// `name` goes into the feedback alone; `prompt` is what the student sees. The decimal test comes
// before the integer one, so a whole value shown with decimals still gets the tolerance of its
// places.
QuizBlank Blank(std::string label, std::string prompt, const std::string& name,
                const Number& number, const QuizWords& words) {
  int64_t answer = 0;
  int64_t tolerance = 0;
  std::string feedback = name + (number.approximate ? " \u2248 " : " = ") + words.Number(number);
  if (number.is_decimal()) {
    // With four places, 2.3333 is 23333 * 10^3 = 23333000 in the common scale, and half a unit of
    // the last place is 5 * 10^2 = 500, written "0.00005". The half unit takes one more digit than
    // the number shows, so `places` can be 6 at most.
    answer = number.ScaledDecimal() * PowerOfTen(kScalePlaces - number.places);
    tolerance = 5 * PowerOfTen(kScalePlaces - number.places - 1);
    if (number.approximate) {
      // TRANSLATORS: after a rounded answer in a quiz's feedback: "x ≈ 2.3333
      // (exactly 7/3)".
      feedback += " " + words.language().Format(N_("(exactly %s)"),
                                                {words.Number(Number::Exact(number.value))});
    }
  } else if (number.value.is_integer()) {
    // The tolerance stays 0, so low, high and answer are the same text.
    answer = number.value.numerator * PowerOfTen(kScalePlaces);
  } else {
    answer = Rounded(number.value, kFractionPlaces);
    // 5 * 10^3 is 0.0005 in the common scale. For -3/4 the answer is -7500000 and the limits are
    // "-0.7505" and "-0.7495"; low is the smaller one for negative answers too.
    tolerance = 5 * PowerOfTen(kScalePlaces - 4);
  }
  // Filled by position: these are the first seven fields of QuizBlank, all strings, so a change in
  // their order there would compile and mix them up. The fields after them keep their defaults,
  // which makes this neither a choice nor a typed blank.
  return QuizBlank{std::move(label),
                   std::move(prompt),
                   ScaledText(answer),
                   ScaledText(tolerance),
                   ScaledText(answer - tolerance),
                   ScaledText(answer + tolerance),
                   std::move(feedback)};
}

// A choice blank.
QuizBlank ChoiceBlank(std::string label, std::string prompt, std::vector<std::string> choices,
                      size_t right, std::string feedback) {
  // is_choice() goes by `choices` not being empty, so at least one must be given, and `right` must
  // be an index into them.
  QuizBlank blank;
  blank.label = std::move(label);
  blank.prompt = std::move(prompt);
  blank.choices = std::move(choices);
  blank.right = right;
  blank.feedback = std::move(feedback);
  return blank;
}

Message SortWords(AnswerSort sort) {
  // No default case, so a compiler that checks enum switches can report a new sort without words.
  // The empty message below covers a value outside the enum.
  switch (sort) {
    case AnswerSort::kNoSolution:
      return N_("no solution");
    case AnswerSort::kAllReals:
      return N_("every real number");
    case AnswerSort::kUndefinedSlope:
      return N_("the slope is undefined");
    case AnswerSort::kVerticalLine:
      return N_("a vertical line x = c");
  }
  return {};
}

// Which end of a solution set a blank asks for.
enum class End { kLower, kUpper, kOnly };

// The relations an end of a solution set is chosen from.
const std::vector<std::string>& RelationChoices() {
  // The order is shared with NumberBlanks, which passes 0 or 1 for an upper end and 2 or 3 for a
  // lower one. Built at the first call and kept, so the reference returned stays valid.
  static const std::vector<std::string> kChoices = {"<", "\u2264", ">", "\u2265"};
  return kChoices;
}

// An end of a solution set: x relation boundary, relation by index.
void AddEnd(std::vector<QuizBlank>& blanks, const Number& boundary, size_t relation, End which,
            const QuizWords& words) {
  // TRANSLATORS: the prompts of an end of an inequality's solution set:
  // the relation and the boundary, "x ? ? (the lower end)".
  constexpr Message kRelationPrompt[] = {N_("x ? ? (the lower end)"), N_("x ? ? (the upper end)"),
                                         N_("x ? ? (its end)")};
  constexpr Message kBoundaryPrompt[] = {N_("the boundary of the lower end = ?"),
                                         N_("the boundary of the upper end = ?"),
                                         N_("the boundary of its end = ?")};
  // End's enumerators index both prompt arrays: kLower 0, kUpper 1, kOnly 2. The enum and the
  // arrays must change together.
  const size_t index = static_cast<size_t>(which);
  QuizBlank choice = ChoiceBlank("", words(kRelationPrompt[index]), RelationChoices(), relation,
                                 "x " + RelationChoices()[relation] + " " + words.Number(boundary));
  // Set before the blank is moved into the list. It promises that the next blank is this end's
  // boundary, so the two must be pushed one right after the other.
  choice.with_next = true;
  blanks.push_back(std::move(choice));
  blanks.push_back(
      Blank("", words(kBoundaryPrompt[index]), words(N_("the boundary")), boundary, words));
}

// The form tells how many values there are: v[0] to v[2] are read without a look at the size,
// except for a slope, which may have none. Labels given here hold until QuizBlanks letters the
// whole list.
std::vector<QuizBlank> NumberBlanks(const MathProblem& problem, const QuizWords& words) {
  const std::vector<Number>& v = problem.answer.values;
  switch (problem.answer.form) {
    case AnswerForm::kRoot:
      return {Blank("", "x = ?", "x", v[0], words)};
    case AnswerForm::kTwoRoots: {
      // Compares the exact values, not their shown decimals, so two different roots that round to
      // the same text still get two blanks.
      if (v[0].value == v[1].value) {
        return {Blank("", words(N_("x = ? (the double root)")), "x", v[0], words)};
      }
      // The values may come in either order, but the prompts say which root is meant: 5 and -2
      // give a = -2, b = 5.
      const bool ordered = v[0].value < v[1].value;
      const Number& smaller = ordered ? v[0] : v[1];
      const Number& larger = ordered ? v[1] : v[0];
      return {Blank("a", words(N_("x = ? (the smaller root)")), "x", smaller, words),
              Blank("b", words(N_("x = ? (the larger root)")), "x", larger, words)};
    }
    case AnswerForm::kComplexRoots:
      // The values are taken as they stand, real part first; v[1] must already be positive to
      // agree with its prompt.
      return {Blank("a", words(N_("x = a \u00b1 bi: the real part a = ?")), "a", v[0], words),
              Blank("b", words(N_("x = a \u00b1 bi: the imaginary part b = ? (b > 0)")), "b", v[1],
                    words)};
    case AnswerForm::kPair:
      return {Blank("a", "x = ?", "x", v[0], words), Blank("b", "y = ?", "y", v[1], words)};
    case AnswerForm::kTriple:
      return {Blank("a", "x = ?", "x", v[0], words), Blank("b", "y = ?", "y", v[1], words),
              Blank("c", "z = ?", "z", v[2], words)};
    case AnswerForm::kSlope:
      if (v.empty()) return {};
      return {Blank("", "m = ?", "m", v[0], words)};
    case AnswerForm::kExpression:
    case AnswerForm::kPrime: {
      // The accepted texts come from the expression, the feedback from the whole answer as plain
      // text. `answer` and the limits stay empty, and is_typed() goes by `accepted`.
      QuizBlank blank;
      blank.prompt = words(kTypedPrompt);
      blank.accepted = TypedAnswers(problem.answer.expression, words.language());
      blank.feedback = PlainText(problem.answer, words.language());
      return {blank};
    }
    case AnswerForm::kSolutionSet: {
      std::vector<QuizBlank> blanks;
      // Whether the prompts must tell a lower end from an upper one: true for several intervals or
      // one bounded on both sides, false for a single ray such as x > 3, whose prompt says "its
      // end".
      const bool two = problem.answer.intervals.size() > 1 ||
                       (problem.answer.intervals.size() == 1 && problem.answer.intervals[0].lower &&
                        problem.answer.intervals[0].upper);
      // For -2 < x ≤ 5 this gives four blanks: the relation > (index 2), the boundary -2, the
      // relation ≤ (index 1), the boundary 5. A side without a bound adds nothing.
      for (const Interval& i : problem.answer.intervals) {
        if (i.lower) {
          AddEnd(blanks, *i.lower, i.lower_closed ? 3 : 2, two ? End::kLower : End::kOnly, words);
        }
        if (i.upper) {
          AddEnd(blanks, *i.upper, i.upper_closed ? 1 : 0, two ? End::kUpper : End::kOnly, words);
        }
      }
      return blanks;
    }
    case AnswerForm::kLine: {
      const Line& line = problem.answer.line;
      const auto exact = [](const Rational& r) { return Number::Exact(r); };
      if (line.form == Line::Form::kStandard) {
        return {Blank("", "Ax + By = C: A = ?", "A", exact(line.a), words),
                Blank("", "Ax + By = C: B = ?", "B", exact(line.b), words),
                Blank("", "Ax + By = C: C = ?", "C", exact(line.c), words)};
      }
      // Tested before the slope form below, which divides by b. With b zero, ax = c is the
      // vertical line x = c/a.
      if (line.b.is_zero()) {
        return {Blank("", "x = c: c = ?", "c", exact(line.c / line.a), words)};
      }
      // ax + by = c solved for y: 2x + 3y = 6 gives m = -2/3 and b = 2.
      return {Blank("", "y = mx + b: m = ?", "m", exact((line.a / line.b).Negated()), words),
              Blank("", "y = mx + b: b = ?", "b", exact(line.c / line.b), words)};
    }
    default:
      // Answers that are not numbers are asked by the choice.
      return {};
  }
}

}  // namespace

std::vector<QuizBlank> QuizBlanks(const MathProblem& problem,
                                  const std::vector<AnswerSort>& other_answers,
                                  const Language& language) {
  const QuizWords words(language);
  std::vector<QuizBlank> blanks;
  const std::optional<AnswerSort> sort = AnswerSortOf(problem.answer);
  // Depends on what the sheet can give, not on this problem, so it is also asked where the answer
  // is numbers and its presence gives nothing away.
  if (!other_answers.empty()) {
    // TRANSLATORS: the first choice of a quiz's "the answer is" when the
    // others are "no solution" and the like.
    std::vector<std::string> choices = {words(N_("the numbers asked for"))};
    size_t right = 0;
    for (const AnswerSort other : other_answers) {
      // The size before the push is the index this choice is about to get: with "no solution" then
      // "every real number", the latter is 2. An empty `sort` equals none of them and leaves 0,
      // the numbers. A sort that is set must be among `other_answers` for its index to be found.
      if (sort == other) right = choices.size();
      choices.push_back(words(SortWords(other)));
    }
    // Copied out first, because `choices` is moved away in the call below.
    const std::string feedback = right == 0 ? PlainText(problem.answer, language) : choices[right];
    blanks.push_back(
        ChoiceBlank("", words(N_("the answer is")), std::move(choices), right, feedback));
  }
  // A vertical line still has its number c to give.
  if (!sort || sort == AnswerSort::kVerticalLine) {
    // The loop keeps the returned vector alive to its end, so its blanks can be moved out.
    for (QuizBlank& blank : NumberBlanks(problem, words)) blanks.push_back(std::move(blank));
  }
  // Letters the list as it finally stands, over the labels set earlier: a choice followed by two
  // roots becomes a, b, c. A lone blank keeps its empty label.
  if (blanks.size() > 1) {
    for (size_t i = 0; i < blanks.size(); ++i)
      blanks[i].label = std::string(1, static_cast<char>('a' + i));
  }
  return blanks;
}

std::vector<QuizChoice> QuizChoices(const MathProblem& problem, const Language& language) {
  std::vector<QuizChoice> choices;
  for (const Choice& choice : problem.choices) {
    // Only `html` is escaped: a < in the LaTeX would otherwise open a tag. `plain` and `feedback`
    // are left for the writer to escape as its format needs.
    choices.push_back(QuizChoice{
        "\\( " + MarkupEscaped(Latex(choice.answer, language)) + " \\)",
        PlainText(choice.answer, language), choice.right(),
        language.Text(choice.mistake ? choice.mistake->description : kRightChoiceFeedback)});
  }
  return choices;
}

std::string QuizInstruction(const MathProblem& problem, const Language& language) {
  return language.Text(problem.equations.size() > 1 ? N_("Solve the system") : N_("Solve"));
}

std::string QuizStem(const SheetModel& sheet, const MathProblem& problem) {
  const Language& language = sheet.language;
  // TRANSLATORS: the start of a quiz question: "Problem 7."
  const std::string number =
      "<p>" + MarkupEscaped(language.Format(N_("Problem %d."), {std::to_string(problem.number)})) +
      " ";
  const std::string latex = Latex(problem, language);
  // Directions take the place of "Solve" and push the mathematics into a paragraph of its own.
  // `number` has already opened the first paragraph and ends in a blank.
  if (sheet.directions.empty()) {
    return number + MarkupEscaped(QuizInstruction(problem, language)) + " \\( " + latex +
           " \\).</p>";
  }
  return number + MarkupEscaped(sheet.directions) + "</p><p>\\( " + latex + " \\)</p>";
}

namespace {

// ", level 2[, 2 places]": the settings after a sheet's title.
std::string LevelAndPlaces(const SheetModel& sheet) {
  const Language& language = sheet.language;
  // Starts with a comma, so it can be put straight after a title.
  std::string settings = ", " + language.Format(N_("level %d"), {std::to_string(sheet.level)});
  if (sheet.places > 0) {
    settings +=
        ", " + language.Plural(NP_("%d place", "%d places"), static_cast<uint64_t>(sheet.places),
                               {std::to_string(sheet.places)});
  }
  return settings;
}

}  // namespace

std::string QuizCategory(const SheetModel& sheet) {
  const Language& language = sheet.language;
  std::string settings = sheet.title + LevelAndPlaces(sheet);
  settings +=
      ", " + language.Plural(NP_("%d problem", "%d problems"), static_cast<uint64_t>(sheet.count),
                             {std::to_string(sheet.count)});
  // A '/' starts a new category level, so the title and the translated words must not contain one.
  return "$course$/Vordane/" + settings + "/" +
         language.Format(N_("Sheet %d"), {std::to_string(sheet.sheet_number)});
}

std::string QuizTitle(const SheetModel& sheet, const MathProblem& problem,
                      const std::string& label) {
  return sheet.language.Format(N_("Sheet %d"), {std::to_string(sheet.sheet_number)}) + " \u00b7 " +
         std::to_string(problem.number) + label;
}

std::string WithoutControls(const std::string& text) {
  std::string clean = text;
  for (char& c : clean) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below
    // 0x20; as unsigned they are 0x80 or more and stay.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
  }
  return clean;
}

std::string QuizSheetLine(const SheetModel& sheet) {
  // Controls become blanks before the trimming, so tabs and line ends at the edges go too. A
  // heading of blanks alone is emptied by the first erase; the second then gets npos + 1, which is
  // 0, and the dash is left out.
  std::string line = WithoutControls(sheet.heading);
  line.erase(0, line.find_first_not_of(' '));
  line.erase(line.find_last_not_of(' ') + 1);
  if (!line.empty()) line += " \u2014 ";
  // TRANSLATORS: the end of the line that introduces a sheet's quiz
  // questions: "Linear Equations — Whole Roots, level 2, sheet 314".
  return line + sheet.title + LevelAndPlaces(sheet) + ", " +
         sheet.language.Format(N_("sheet %d"), {std::to_string(sheet.sheet_number)});
}

std::string QuizIdentifier(const SheetModel& sheet) {
  // Heading, directions and language have no part in it, so sheets that differ in those alone
  // share an identifier.
  std::string id =
      "vordane_" + sheet.kind + "_" + sheet.root_type + "_l" + std::to_string(sheet.level);
  if (sheet.places > 0) id += "_p" + std::to_string(sheet.places);
  return id + "_n" + std::to_string(sheet.count) + "_s" + std::to_string(sheet.sheet_number);
}

}  // namespace vordane
