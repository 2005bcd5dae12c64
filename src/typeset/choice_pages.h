#ifndef VORDANE_TYPESET_CHOICE_PAGES_H_
#define VORDANE_TYPESET_CHOICE_PAGES_H_

#include <cstddef>
#include <vector>

#include "typeset/math_box.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// In `print`'s large print each part grows until its smallest type is
// large print.

// The parts of a typeset multiple-choice sheet, laid out as placed text,
// rules and shapes from their top-left corner (ascent 0, their height as
// descent), for the sheet's planner (typeset/sheet_pages.h) to place:
// the choices under each problem, the key's letter before its answer, the
// bubble grid, and the key's table of the mistakes the wrong letters stand
// for.

// A problem's choices under it, "A." to "E." in bold each before its
// answer typeset as the key typesets answers: in as many even columns as
// fit `width` (all on one line, else in two or three columns, else one
// under another). Choice i's letter is tagged 2i and its answer 2i + 1,
// for the planner to map to the elements of its document.
MathLayout ChoicesBlock(const std::vector<Choice>& choices, double width,
                        const TextMeasure& measure, const Language& language = Language::English(),
                        const PrintSize& print = kRegularPrint);

// The key's answer of a multiple-choice problem: the right choice's letter
// in bold, then the answer.
MathNode KeyChoiceMath(const MathProblem& problem, const Language& language = Language::English());

// The bubble grid: a title, the directions and, problem by problem, its
// number and a circle for each choice with the choice's letter in it; the
// problems run down each column, then on to the next. `first` and `count`
// say which of the sheet's problems a part holds (a grid too tall for one
// page is laid out in parts).
struct AnswerGridShape {
  int columns = 1;
  int rows = 1;  // problems in each column
};
// How many problems fit each column of a grid part `height` points tall
// (its title included), and how many columns fit `width`.
AnswerGridShape AnswerGridFitting(const SheetModel& sheet, double width, double height,
                                  const TextMeasure& measure,
                                  const PrintSize& print = kRegularPrint);
MathLayout AnswerGridPart(const SheetModel& sheet, size_t first, size_t count,
                          const AnswerGridShape& shape, bool title, const TextMeasure& measure,
                          const PrintSize& print = kRegularPrint);

// The tags of a grid part's marks, for the planner to map to the elements
// of its document (MathLayout::MapTags): the title, the directions and the
// name line 0, 1 and 2; the number of problem k (0 for the first)
// AnswerGridRowTag(sheet, k), its letters the tags after it; the circles
// and the name's rule are drawing.
inline constexpr size_t kAnswerGridHeadTags = 3;
size_t AnswerGridRowTag(const SheetModel& sheet, size_t problem);
// How many tags the parts of the first `problems` problems use.
size_t AnswerGridTagCount(const SheetModel& sheet, size_t problems);

// The key's table of the wrong choices: a title, then for each problem its
// number and each wrong letter with the name of the mistake it stands for,
// then each mistake's name with its description; as lines to stack, each
// from its top, none wider than `width`, each line's words tagged 0.
std::vector<MathLayout> MistakeTableLines(const SheetModel& sheet, double width,
                                          const TextMeasure& measure,
                                          const PrintSize& print = kRegularPrint);

}  // namespace vordane

#endif  // VORDANE_TYPESET_CHOICE_PAGES_H_
