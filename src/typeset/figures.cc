/*
 * Draws the small figures under the key's answers by filling a MathLayout with texts and shapes,
 * in points from the top-left corner with y growing downwards. KeyFigure picks the drawing by the
 * answer's form, and for a slope problem first works out the line through its two points. Both
 * drawing functions take a scale f from the print size, multiply their lengths by it, and turn
 * values into positions with small lambdas. Marks are pushed straight into the layout's lists,
 * which leaves its extents alone, so both set width and descent by hand at the end.
 */
#include "typeset/figures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "worksheets/math/plain_text.h"

namespace vordane {
namespace {

// Divides as doubles, so that 1/2 gives 0.5 and not 0. The denominator must not be zero.
double Value(const Rational& r) {
  return static_cast<double>(r.numerator) / static_cast<double>(r.denominator);
}

// Sizes, in points.
constexpr double kLabelSize = 8;
constexpr double kAxisLine = 0.7;
constexpr double kTickLine = 0.6;
constexpr double kSetLine = 2.4;  // the solution set, drawn thick
constexpr double kCircle = 3;     // an end's circle, its radius
constexpr double kArrowRoom = 7;  // beyond the last tick, for the arrowheads
constexpr double kWidest = 220;   // a number line's width at most

// For segments and arrows, width and height are signed distances from (x, y), so a negative width
// runs left; for discs and rings they are the size of a box whose top-left corner is (x, y).
PlacedShape Shape(PlacedShape::Type type, double x, double y, double width, double height,
                  double line, double grey = 0) {
  return PlacedShape{type, x, y, width, height, line, grey};
}

// `text` centred on x with its baseline at `baseline`.
void Centred(MathLayout& layout, const TextMeasure& measure, TextRole role, double size,
             const std::string& text, double x, double baseline) {
  // Texts are placed by their left edge, so half the measured width comes off x.
  const double width = measure.Measure(role, size, text).width;
  layout.texts.push_back(PlacedText{x - width / 2, baseline, size, role, text});
}

// Takes no language; it writes the grid's fixed numbers, ±4 and ±8, while the number line passes
// its language to PlainText itself.
std::string Label(int64_t value) { return PlainText(Number::Integer(value)); }

}  // namespace

MathLayout NumberLineFigure(const std::vector<Interval>& intervals, double width,
                            const TextMeasure& measure, const Language& language,
                            const PrintSize& print) {
  // Everything grows with the labels' type.
  const double f = print.DrawingScale(kLabelSize);
  std::vector<Rational> ends;
  for (const Interval& i : intervals) {
    if (i.lower) ends.push_back(i.lower->value);
    if (i.upper) ends.push_back(i.upper->value);
  }
  // These stand when no interval has an end; the widening below then gives ticks from −5 to 5.
  double least = -4;
  double most = 4;
  if (!ends.empty()) {
    least = most = Value(ends[0]);
    for (const Rational& e : ends) {
      least = std::min(least, Value(e));
      most = std::max(most, Value(e));
    }
  }
  // Ticks a step apart: the smallest step that keeps them to a dozen, at
  // least eight of them, the ends a step or more inside.
  int64_t step = 1;
  int64_t low = 0;
  int64_t high = 0;
  // Low and high are rounded outwards to multiples of the step, at least one unit beyond the
  // outermost ends. Ends −7 and 12 give −8 to 13 at step 1, which is 21 gaps, then −8 to 14 at
  // step 2, which is 11, and the search stops. If no step is large enough, 20 stays.
  for (const int64_t s : {1, 2, 5, 10, 20}) {
    step = s;
    low = static_cast<int64_t>(std::floor((least - 1) / static_cast<double>(s))) * s;
    high = static_cast<int64_t>(std::ceil((most + 1) / static_cast<double>(s))) * s;
    if ((high - low) / s <= 12) break;
  }
  // Widens by whole steps, so the ticks stay multiples of the step, the low side first. Ends 0 and
  // 11 give −2 to 12 at step 2, seven gaps; one move of low to −4 makes eight. A single end at 3
  // grows from 2 to 4 out to −1 to 7.
  while ((high - low) / step < 8) {
    low -= step;
    if ((high - low) / step < 8) high += step;
  }
  const double full = std::min(width, kWidest * f);
  const double left_end = 2 * f;
  const double right_end = full - 2 * f;
  const double first_tick = left_end + kArrowRoom * f;
  const double last_tick = right_end - kArrowRoom * f;
  // With f = 1 and a full width of 220, the ticks run from 9 to 211; for −5 to 5 that is 20.2
  // points a unit, and 0 falls at 110, the middle.
  const double per_unit = (last_tick - first_tick) / static_cast<double>(high - low);
  const auto at = [&](double v) { return first_tick + (v - static_cast<double>(low)) * per_unit; };
  const double axis = 13 * f;  // the axis's height, from the top
  MathLayout figure;
  const double middle = (left_end + right_end) / 2;
  // The axis is two arrows from the middle outwards, one for each arrowhead.
  figure.shapes.push_back(
      Shape(PlacedShape::Type::kArrow, middle, axis, left_end - middle, 0, kAxisLine * f));
  figure.shapes.push_back(
      Shape(PlacedShape::Type::kArrow, middle, axis, right_end - middle, 0, kAxisLine * f));
  for (int64_t v = low; v <= high; v += step) {
    const double x = at(static_cast<double>(v));
    figure.shapes.push_back(
        Shape(PlacedShape::Type::kSegment, x, axis - 3 * f, 0, 6 * f, kTickLine * f));
    Centred(figure, measure, TextRole::kNumber, kLabelSize * f,
            PlainText(Number::Integer(v), language), x, axis + 12 * f);
  }
  // The set, thick: to an arrowhead where it goes on to infinity.
  for (const Interval& i : intervals) {
    // A missing end stands for infinity, so the set runs past the outermost tick to the tip of the
    // axis.
    const double from = i.lower ? at(Value(i.lower->value)) : left_end;
    const double to = i.upper ? at(Value(i.upper->value)) : right_end;
    // An interval whose two ends are equal gets a segment of no length here, and its circle marks
    // it.
    if (i.lower && i.upper) {
      figure.shapes.push_back(
          Shape(PlacedShape::Type::kSegment, from, axis, to - from, 0, kSetLine * f));
    } else if (i.lower) {
      figure.shapes.push_back(
          Shape(PlacedShape::Type::kArrow, from, axis, to - from, 0, kSetLine * f));
    } else if (i.upper) {
      // Starts at the finite end and has a negative width, so that the head points left.
      figure.shapes.push_back(
          Shape(PlacedShape::Type::kArrow, to, axis, from - to, 0, kSetLine * f));
    } else {
      // With neither end the set is the whole line, so both halves of the axis are drawn again,
      // thick.
      figure.shapes.push_back(
          Shape(PlacedShape::Type::kArrow, middle, axis, left_end - middle, 0, kSetLine * f));
      figure.shapes.push_back(
          Shape(PlacedShape::Type::kArrow, middle, axis, right_end - middle, 0, kSetLine * f));
    }
  }
  // A filled circle at an end in the set, an open one at an end outside
  // it; an end that is not a tick's number is written above it.
  const auto end = [&](const Number& value, bool closed) {
    const double x = at(Value(value.value));
    figure.shapes.push_back(Shape(closed ? PlacedShape::Type::kDisc : PlacedShape::Type::kRing,
                                  x - kCircle * f, axis - kCircle * f, 2 * kCircle * f,
                                  2 * kCircle * f, 0.8 * f));
    // Ticks are multiples of the step, so any other end has no number below it. At step 2 an end
    // at 3 or 5/2 is written above the axis, and one at −4 is not.
    if (!value.value.is_integer() || value.value.numerator % step != 0) {
      Centred(figure, measure, TextRole::kNumber, kLabelSize * f, PlainText(value, language), x,
              axis - 5 * f);
    }
  };
  for (const Interval& i : intervals) {
    if (i.lower) end(*i.lower, i.lower_closed);
    if (i.upper) end(*i.upper, i.upper_closed);
  }
  figure.width = full;
  figure.ascent = 0;
  // The tick numbers' baseline is 12f below the axis; the other 3f leaves room under it.
  figure.descent = axis + 15 * f;
  return figure;
}

MathLayout LineGridFigure(const Line& line, const std::vector<Point>& points,
                          const TextMeasure& measure, const PrintSize& print) {
  constexpr double kSmallest = 6.5;  // the labels' type
  // Everything grows with the labels' type.
  const double f = print.DrawingScale(kSmallest);
  const double kSide = 120 * f;  // the grid's square
  const double kLeft = 14 * f;   // room for the y axis's labels
  const double kTop = 6 * f;
  const double kSmall = kSmallest * f;
  // With f = 1 the 120-point square shows 16 units at 7.5 points each, so x = 0 falls at 74 and y
  // = 0 at 66.
  const double per_unit = kSide / (2 * kGridUnits);
  const auto px = [&](double x) { return kLeft + (x + kGridUnits) * per_unit; };
  // Turned over, because y grows upwards in the mathematics and downwards on the page.
  const auto py = [&](double y) { return kTop + (kGridUnits - y) * per_unit; };
  MathLayout figure;
  for (int i = -kGridUnits; i <= kGridUnits; ++i) {
    // The axes are drawn here instead, darker and with arrowheads.
    if (i == 0) continue;
    figure.shapes.push_back(
        Shape(PlacedShape::Type::kSegment, px(i), py(kGridUnits), 0, kSide, 0.3 * f, 0.78));
    figure.shapes.push_back(
        Shape(PlacedShape::Type::kSegment, px(-kGridUnits), py(i), kSide, 0, 0.3 * f, 0.78));
  }
  figure.shapes.push_back(
      Shape(PlacedShape::Type::kArrow, px(-kGridUnits), py(0), kSide + 5 * f, 0, kAxisLine * f));
  // Starts at the bottom edge; the negative height takes it up, 5f past the top of the square.
  figure.shapes.push_back(
      Shape(PlacedShape::Type::kArrow, px(0), py(-kGridUnits), 0, -kSide - 5 * f, kAxisLine * f));
  for (const int v : {-kGridUnits, -kGridUnits / 2, kGridUnits / 2, kGridUnits}) {
    Centred(figure, measure, TextRole::kNumber, kSmall, Label(v), px(v), py(0) + 8 * f);
    const std::string text = Label(v);
    const double w = measure.Measure(TextRole::kNumber, kSmall, text).width;
    // Set flush right, 2f left of the y axis, so that "−8" and "8" end at the same place; the
    // baseline sits a little below the grid line to bring the digits level with it.
    figure.texts.push_back(
        PlacedText{px(0) - 2 * f - w, py(v) + 2.2 * f, kSmall, TextRole::kNumber, text});
  }
  figure.texts.push_back(
      PlacedText{px(kGridUnits) + 6 * f, py(0) + 2.5 * f, kSmall + f, TextRole::kIdentifier, "x"});
  figure.texts.push_back(
      PlacedText{px(0) + 3 * f, py(kGridUnits) - f, kSmall + f, TextRole::kIdentifier, "y"});
  // The line, cut off at the edges of the square: where a·x + b·y = c
  // meets them.
  const double a = Value(line.a);
  const double b = Value(line.b);
  const double c = Value(line.c);
  const double edge = kGridUnits;
  // Holds the points where the line crosses the square's four sides, without repeats.
  std::vector<std::pair<double, double>> meets;
  const auto add = [&](double x, double y) {
    // The small tolerance keeps a crossing at a corner that rounding has pushed just outside.
    if (x < -edge - 1e-9 || x > edge + 1e-9 || y < -edge - 1e-9 || y > edge + 1e-9) return;
    // A line through a corner meets two sides at one point. For 2x − y = −8, the left and bottom
    // sides both give (−8, −8); kept twice, they would be the first two entries and draw a segment
    // of no length instead of one to (0, 8).
    for (const auto& [mx, my] : meets) {
      if (std::abs(mx - x) < 1e-9 && std::abs(my - y) < 1e-9) return;
    }
    meets.emplace_back(x, y);
  };
  // At x = −edge, b·y = c + a·edge. A vertical line has b = 0 and no such crossing, and a
  // horizontal one has a = 0 and skips the next pair, so neither divides by zero.
  if (b != 0) {
    add(-edge, (c + a * edge) / b);
    add(edge, (c - a * edge) / b);
  }
  if (a != 0) {
    add((c + b * edge) / a, -edge);
    add((c - b * edge) / a, edge);
  }
  // Fewer than two crossings means that the line misses the square or only touches a corner, and
  // nothing is drawn for it.
  if (meets.size() >= 2) {
    const auto [x1, y1] = meets[0];
    const auto [x2, y2] = meets[1];
    figure.shapes.push_back(Shape(PlacedShape::Type::kSegment, px(x1), py(y1), px(x2) - px(x1),
                                  py(y2) - py(y1), 1.2 * f));
  }
  for (const Point& p : points) {
    // Moved back by the radius, 2.4f, so that the disc's centre is on the point. Points are not
    // cut off at the square as the line is.
    figure.shapes.push_back(Shape(PlacedShape::Type::kDisc, px(Value(p.x)) - 2.4 * f,
                                  py(Value(p.y)) - 2.4 * f, 4.8 * f, 4.8 * f, 0.5 * f));
  }
  figure.width = kLeft + kSide + 14 * f;
  figure.ascent = 0;
  figure.descent = kTop + kSide + 12 * f;
  return figure;
}

// Only the number line is fitted to `width`; the grid's size follows from `print` alone.
std::optional<MathLayout> KeyFigure(const MathProblem& problem, double width,
                                    const TextMeasure& measure, const Language& language,
                                    const PrintSize& print) {
  const Answer& answer = problem.answer;
  const std::vector<Point>& points = problem.given.points;
  switch (answer.form) {
    case AnswerForm::kSolutionSet:
      if (answer.intervals.empty()) return std::nullopt;
      return NumberLineFigure(answer.intervals, width, measure, language, print);
    case AnswerForm::kLine:
      return LineGridFigure(answer.line, points, measure, print);
    case AnswerForm::kSlope:
      // Two points are needed to fix a line.
      if (points.size() != 2) return std::nullopt;
      {
        Line through;
        // Puts the line in the form a·x + b·y = c without dividing, so a vertical one works too.
        // Points (1, 2) and (3, 6) give a = 4, b = −2 and c = 0, and 4·3 − 2·6 = 0 holds for the
        // second point as well.
        through.a = points[1].y - points[0].y;
        through.b = points[0].x - points[1].x;
        through.c = through.a * points[0].x + through.b * points[0].y;
        return LineGridFigure(through, points, measure, print);
      }
    default:
      return std::nullopt;
  }
}

}  // namespace vordane
