#ifndef VORDANE_TYPESET_FIGURES_H_
#define VORDANE_TYPESET_FIGURES_H_

#include <optional>

#include "typeset/math_box.h"
#include "worksheets/math/math_model.h"

namespace vordane {

// The small drawings the key shows under an answer, laid out as placed
// text and shapes from their top-left corner (ascent 0, the height as
// descent), to scale and labelled:
// - a solution set on a number line: ticks with their numbers, an open
//   circle at an end that is not in the set and a filled one at an end that
//   is, the set drawn thick, an arrow where it goes on to infinity;
// - a line (the answer's, or the one through the given points of a slope
//   problem) on a coordinate grid from −8 to 8, the axes labelled at ±4 and
//   ±8, the given points marked.
// A new figure is one more function here and its case in KeyFigure.

// The figure under `problem`'s answer, at most `width` wide; none for an
// answer that has no figure. In `print`'s large print the whole figure
// grows until its labels are large print.
std::optional<MathLayout> KeyFigure(const MathProblem& problem, double width,
                                    const TextMeasure& measure,
                                    const Language& language = Language::English(),
                                    const PrintSize& print = kRegularPrint);

// The numbers are written in `language`.
MathLayout NumberLineFigure(const std::vector<Interval>& intervals, double width,
                            const TextMeasure& measure,
                            const Language& language = Language::English(),
                            const PrintSize& print = kRegularPrint);
MathLayout LineGridFigure(const Line& line, const std::vector<Point>& points,
                          const TextMeasure& measure, const PrintSize& print = kRegularPrint);

// The grid's half-width in units: it shows −kGridUnits to kGridUnits.
inline constexpr int kGridUnits = 8;

}  // namespace vordane

#endif  // VORDANE_TYPESET_FIGURES_H_
