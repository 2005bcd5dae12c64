/*
 * Holds the sheet's three number texts against the general ones they must equal: first for each
 * hundredth from -999.99 to 999.99, then for values beyond that range or with more decimals. A
 * last table spells out the expected strings, so an error shared by both sides would still show.
 */
#include "worksheets/systems/systems_number_text.h"

#include <gtest/gtest.h>

#include "services/number_text.h"

namespace vordane {
namespace {

// Over the whole range of short decimals, and for values outside it, the
// sheet's texts are the general number texts.
TEST(SystemsNumberTextTest, EqualsTheGeneralTextsForEveryShortDecimal) {
  // Counting in whole hundredths and dividing once keeps rounding errors from adding up along the
  // loop.
  for (long hundredths = -99999; hundredths <= 99999; ++hundredths) {
    const float value = static_cast<float>(hundredths) / 100.0f;
    ASSERT_EQ(SheetNumText(value), NumText(value)) << hundredths;
    ASSERT_EQ(SheetNumberItem(value), NumberItem(value)) << hundredths;
    ASSERT_EQ(SheetTemplateText(value), FormatUsing("###.##", value)) << hundredths;
  }
}

TEST(SystemsNumberTextTest, OtherValuesTakeTheGeneralTexts) {
  // -999.999 lies within the range by size but needs -1000.00 at two places, so size alone does
  // not make a short decimal.
  for (float value :
       {1000.0f, -1234.5f, 1.0f / 3, -2.0f / 3, 0.001f, 1e7f, 123456789.0f, 0.125f, -999.999f}) {
    EXPECT_EQ(SheetNumText(value), NumText(value)) << value;
    EXPECT_EQ(SheetNumberItem(value), NumberItem(value)) << value;
    EXPECT_EQ(SheetTemplateText(value), FormatUsing("###.##", value)) << value;
  }
}

TEST(SystemsNumberTextTest, WritesTheSheetsForms) {
  struct Case {
    float value;
    const char* text;
    const char* item;
    const char* in_template;
  };
  const Case cases[] = {
      {7, "7", " 7 ", "  7.00"},
      {-3, "-3", "-3 ", " -3.00"},
      {0, " 0", " 0 ", "  0.00"},
      {0.4f, ".4", " .4 ", "  0.40"},
      {-0.35f, "-.35", "-.35 ", " -0.35"},
      {-150.5f, "-150.5", "-150.5 ", "-150.50"},
      {6.04f, "6.04", " 6.04 ", "  6.04"},
      {299.99f, "299.99", " 299.99 ", "299.99"},
      {-99.99f, "-99.99", "-99.99 ", "-99.99"},
      {-100, "-100", "-100 ", "-100.00"},
  };
  // Zero keeps its sign blank in the plain text, " 0", while 7 has none. The template is six wide,
  // yet -150.5 is written in full with seven characters and no mark.
  for (const Case& c : cases) {
    EXPECT_EQ(SheetNumText(c.value), c.text) << c.value;
    EXPECT_EQ(SheetNumberItem(c.value), c.item) << c.value;
    EXPECT_EQ(SheetTemplateText(c.value), c.in_template) << c.value;
  }
}

}  // namespace
}  // namespace vordane
