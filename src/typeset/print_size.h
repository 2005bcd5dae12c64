#ifndef VORDANE_TYPESET_PRINT_SIZE_H_
#define VORDANE_TYPESET_PRINT_SIZE_H_

#include <algorithm>

namespace vordane {

// How large a typeset sheet is printed: its regular size, or large print
// for students with low vision (every type at least kLargePrintPoints,
// lines at least 1.5 apart, the spaces and drawings grown with the type).
// The planners write their sizes as the regular print's and pass each
// through here.
struct PrintSize {
  double scale = 1;  // of every type size and length
  double least = 0;  // no type smaller than this, in points

  // A type size of the regular print, as printed.
  double Type(double size) const { return std::max(size * scale, least); }
  // A length (a gap, a work space) of the regular print, as printed.
  double Length(double points) const { return points * scale; }
  // The scale of a drawing (a number line, a bubble grid) whose smallest
  // type is `smallest` points in the regular print: the whole drawing
  // grows until that type reaches `least`.
  double DrawingScale(double smallest) const { return std::max(scale, least / smallest); }
  // From one line's baseline to the next's, for lines of type `size`
  // whose own height is `natural`: at least 1.5 times the size in large
  // print.
  double LinePitch(double size, double natural) const {
    return large() ? std::max(natural, kLargeLineSpacing * size) : natural;
  }
  bool large() const { return least > 0; }

  static constexpr double kLargePrintPoints = 18;
  static constexpr double kLargeLineSpacing = 1.5;
};

inline constexpr PrintSize kRegularPrint{};
inline constexpr PrintSize kLargePrint{1.5, PrintSize::kLargePrintPoints};

}  // namespace vordane

#endif  // VORDANE_TYPESET_PRINT_SIZE_H_
