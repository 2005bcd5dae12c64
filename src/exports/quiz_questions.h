#ifndef VORDANE_EXPORTS_QUIZ_QUESTIONS_H_
#define VORDANE_EXPORTS_QUIZ_QUESTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "worksheets/math/math_model.h"

namespace vordane {

// How a sheet becomes quiz questions, the one rule the GIFT, Moodle XML
// and QTI files share. Their words are in the sheet's language (the
// prompts, feedback, titles and categories below are English's); the
// numbers the platforms read stay ASCII decimals. Each problem asks for each of its unknowns as a
// number:
//   one root            x = ?
//   two roots           x = ? (the smaller root), x = ? (the larger root);
//                       a double root is one blank, x = ? (the double root)
//   complex roots       x = a ± bi: the real part a = ?, the imaginary part
//                       b = ? (b > 0)
//   a system's pair     x = ?, y = ?
//   an expression       one blank to type it in (factored, multiplied out
//                       or simplified, or "prime"), accepted as any text of
//                       exports/typed_answers.h
// A number is accepted within a tolerance that takes the rounding a student
// would write: whole numbers exactly; fractions within 0.0005 of their
// value (written to six places), the fraction given in the feedback;
// decimals within half a unit of their last shown place.

// One blank: one unknown of one problem. Numbers are ASCII decimals
// ("-0.5", "3", "2.3333").
struct QuizBlank {
  std::string label;      // "a", "b" when the problem has two blanks, else ""
  std::string prompt;     // "x = ? (the smaller root)" (plain text)
  std::string answer;     // the accepted value
  std::string tolerance;  // "0", "0.0005", "0.00005"
  std::string low;        // answer − tolerance
  std::string high;       // answer + tolerance
  std::string feedback;   // "x = −3/4", "x ≈ 2.3333 (exactly 7/3)" (plain text)
  // A blank to choose in, not to write a number in: its choices (plain
  // text) and the right one's index. `answer` and the tolerances are then
  // empty.
  std::vector<std::string> choices = {};
  size_t right = 0;
  // The next blank stands on the same line as this one, its prompt left
  // out (an inequality's relation and its boundary: "x ≤ 3").
  bool with_next = false;

  // A blank to type an expression in: every text accepted (TypedAnswers in
  // exports/typed_answers.h), the key's answer first. `answer` and the
  // tolerances are then empty.
  std::vector<std::string> accepted = {};

  bool is_choice() const { return !choices.empty(); }
  bool is_typed() const { return !accepted.empty(); }
};

// The blanks of a problem. Beyond the numbers above:
//   a solution set      per end, the relation (<, ≤, >, ≥) as a choice and
//                       the boundary as a number: "x ? ? (the lower end)"
//   a triple            x = ?, y = ?, z = ?
//   a slope             m = ?
//   a line              y = mx + b: m = ?, b = ?; x = c: c = ?;
//                       Ax + By = C: A = ?, B = ?, C = ?
// and, first, when the sheet's settings can give answers that are not
// numbers (SheetModel::other_answers), a choice of what the answer is: the
// numbers asked for, or one of those ("no solution", "every real number",
// the slope undefined, a vertical line); a problem whose answer is no
// number has that choice alone.
std::vector<QuizBlank> QuizBlanks(const MathProblem& problem,
                                  const std::vector<AnswerSort>& other_answers = {},
                                  const Language& language = Language::English());

// A multiple-choice problem (MathProblem::choices) is one question, its
// choices in the sheet's order (the quiz files keep that order: the
// teacher's sheet and its letters are the same), each with its feedback:
// the mistake's description for a wrong choice, "Right." for the right one.
struct QuizChoice {
  std::string html;   // "\( x = 3 \)": the choice as HTML with its LaTeX
  std::string plain;  // "x = 3"
  bool right = false;
  std::string feedback;  // plain text
};
std::vector<QuizChoice> QuizChoices(const MathProblem& problem,
                                    const Language& language = Language::English());

// What the student is asked to do: "Solve" or "Solve the system".
std::string QuizInstruction(const MathProblem& problem,
                            const Language& language = Language::English());

// The question's text before its blanks (HTML): "<p>Problem 7. Solve
// \( … \).</p>"; for a sheet with directions, "<p>Problem 7. DIRECTIONS</p>
// <p>\( … \)</p>".
std::string QuizStem(const SheetModel& sheet, const MathProblem& problem);

// The question bank category of a sheet, '/' separating its levels:
// "$course$/Vordane/Linear Equations — Whole Roots, level 2, 20 problems/Sheet 314".
std::string QuizCategory(const SheetModel& sheet);

// "Sheet 314 · 7" and, for one of two blanks, "Sheet 314 · 7a".
std::string QuizTitle(const SheetModel& sheet, const MathProblem& problem,
                      const std::string& label = "");

// The line that introduces a sheet's questions: the heading, the title,
// the level and the sheet number. Control characters become blanks; blanks
// around the heading are dropped.
std::string QuizSheetLine(const SheetModel& sheet);

// Settings and sheet number as an identifier, the same for the same sheet:
// "vordane_quadratic_fractional_l3_n20_s314" (places as "_p2" when asked).
std::string QuizIdentifier(const SheetModel& sheet);

// `text` with its control characters (below U+0020 and DEL) as blanks.
std::string WithoutControls(const std::string& text);

}  // namespace vordane

#endif  // VORDANE_EXPORTS_QUIZ_QUESTIONS_H_
