// The typeset pages' text as TypesetTextMeasure measures it: widths and the
// line's ascent and descent of runs in each role, against fixed numbers (in
// points at 10 pt), so that a change in how text is shaped cannot move the
// pages' layout unseen.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/typeset_pdf.h"

namespace vordane {
namespace {

struct Case {
  TextRole role;
  const char* text;
  double width, ascent, descent;
};

// The line's ascent and descent are its faces' (the largest when a run uses
// more than one): TeX Gyre Termes Regular, Italic, Bold and Math, and
// DejaVu Sans for what those lack.
const Case kCases[] = {
    {TextRole::kIdentifier, "x", 4.440430, 10.700195, 2.700195},
    {TextRole::kIdentifier, "y", 4.440430, 10.700195, 2.700195},
    {TextRole::kNumber, "2", 5.000000, 10.549805, 2.809570},
    {TextRole::kNumber, "12", 10.000000, 10.549805, 2.809570},
    {TextRole::kNumber, "1755", 20.000000, 10.549805, 2.809570},
    {TextRole::kOperator, "\u2212", 6.599609, 7.820312, 2.179688},
    {TextRole::kOperator, "=", 6.599609, 7.820312, 2.179688},
    {TextRole::kOperator, "+", 6.599609, 7.820312, 2.179688},
    {TextRole::kOperator, "\u00b1", 6.599609, 7.820312, 2.179688},
    {TextRole::kOperator, "\u2248", 6.419922, 7.820312, 2.179688},
    {TextRole::kOperator, "\u22c5", 2.719727, 7.820312, 2.179688},
    // The math face has no superscript two: DejaVu Sans's.
    {TextRole::kOperator, "\u00b2", 4.008789, 9.282227, 2.358398},
    {TextRole::kText, "Hillcrest Middle School", 95.811523, 10.549805, 2.809570},
    {TextRole::kText, "\u00c9cole Sainte-Th\u00e9r\u00e8se", 84.503906, 10.549805, 2.809570},
    {TextRole::kText, "Sheet 314 \u00b7 Level 5", 76.892578, 10.549805, 2.809570},
    // Kerned pairs and ligatures.
    {TextRole::kText, "AVA To Wa", 47.400391, 10.549805, 2.809570},
    {TextRole::kText, "fish office", 39.099609, 10.549805, 2.809570},
    // Greek and Latin shaped apart; a closing bracket with its opening one.
    {TextRole::kText, "\u03a9mega", 29.121094, 10.549805, 2.809570},
    {TextRole::kText, "(\u03c0)", 12.620117, 10.549805, 2.809570},
    // Only DejaVu Sans has these; the blank after the face goes back to
    // Termes with the digit.
    {TextRole::kText, "\u263a", 10.424805, 9.282227, 2.358398},
    {TextRole::kText, "Room \u263a 5", 44.525391, 10.549805, 2.809570},
    {TextRole::kText, "\u03a9 \u263a \u2302 Room", 57.390625, 10.549805, 2.809570},
    {TextRole::kText, "", 0, 10.549805, 2.809570},
    {TextRole::kBold, "Quadratic Equations \u2014 Fractional Roots", 175.620117, 11.179688,
     3.410156},
    {TextRole::kBold, "Grade", 27.220703, 11.179688, 3.410156},
};

constexpr double kTolerance = 0.000005;

TEST(TypesetMeasureTest, EveryRunMeasuresAsBefore) {
  std::string error;
  const TextMeasure* measure = TypesetTextMeasure(error);
  ASSERT_NE(measure, nullptr) << error;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("role ") + std::to_string(static_cast<int>(c.role)) + " \"" + c.text +
                 "\"");
    const TextMetrics at_10 = measure->Measure(c.role, 10, c.text);
    EXPECT_NEAR(at_10.width, c.width, kTolerance);
    EXPECT_NEAR(at_10.ascent, c.ascent, kTolerance);
    EXPECT_NEAR(at_10.descent, c.descent, kTolerance);
    // Any other size is the same run scaled.
    const TextMetrics at_13 = measure->Measure(c.role, 13, c.text);
    EXPECT_NEAR(at_13.width, c.width * 1.3, kTolerance * 1.3);
    EXPECT_NEAR(at_13.ascent, c.ascent * 1.3, kTolerance * 1.3);
    EXPECT_NEAR(at_13.descent, c.descent * 1.3, kTolerance * 1.3);
  }
}

}  // namespace
}  // namespace vordane
