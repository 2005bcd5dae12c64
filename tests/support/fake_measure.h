#ifndef VORDANE_TESTS_SUPPORT_FAKE_MEASURE_H_
#define VORDANE_TESTS_SUPPORT_FAKE_MEASURE_H_

#include <string_view>

#include "typeset/math_box.h"

namespace vordane::testing {

// Text measured without fonts: every character half an em wide, `ascent`
// em above the baseline and `descent` em below.
class FakeMeasure : public TextMeasure {
 public:
  explicit FakeMeasure(double ascent = 0.8, double descent = 0.25)
      : ascent_(ascent), descent_(descent) {}
  TextMetrics Measure(TextRole, double size, std::string_view text) const override {
    return TextMetrics{0.5 * size * static_cast<double>(text.size()), ascent_ * size,
                       descent_ * size};
  }

 private:
  double ascent_;
  double descent_;
};

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_FAKE_MEASURE_H_
