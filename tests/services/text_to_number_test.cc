/*
 * These tests read numbers from the front of a text and check the value, its float form, how many
 * characters were used and whether there was a digit. Val must agree with ReadNumberPrefix on the
 * ordinary cases. The later tests go to the limits of floating point: ties, overflow, subnormals
 * and rounding to float.
 */
#include "services/text_to_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vordane {
namespace {

// consumed counts leading blanks as well as the number, so "  12" gives 4; blanks after the number
// are left unread.
struct ReadCase {
  std::string text;
  double value;
  size_t consumed;
  bool has_digits;
};

TEST(TextToNumberTest, ReadsSignDigitsAndOnePointFromTheFront) {
  const ReadCase cases[] = {
      {"", 0, 0, false},
      {"12", 12, 2, true},
      {"  12", 12, 4, true},
      {"-3.5x", -3.5, 4, true},
      {"+.5", 0.5, 3, true},
      {"5.", 5, 2, true},
      {"1.2.3", 1.2, 3, true},
      {"12 34", 12, 2, true},
      {"1E5", 1, 1, true},
      {" 7  ", 7, 2, true},
      {"007", 7, 3, true},
      {"-0", -0.0, 2, true},
      // Without digits: 0, and only the blanks are read.
      {"abc", 0, 0, false},
      {"  abc", 0, 2, false},
      {".", 0, 0, false},
      {"-", 0, 0, false},
      {"- 5", 0, 0, false},
      {"  +x", 0, 2, false},
  };
  for (const ReadCase& c : cases) {
    const NumberPrefix number = ReadNumberPrefix(c.text);
    // Negative and positive zero compare equal, so the "-0" case does not check the sign of the
    // result.
    EXPECT_EQ(number.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(number.single_value, static_cast<float>(c.value)) << '"' << c.text << '"';
    EXPECT_EQ(number.consumed, c.consumed) << '"' << c.text << '"';
    EXPECT_EQ(number.has_digits, c.has_digits) << '"' << c.text << '"';
    EXPECT_EQ(Val(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(TextToNumberTest, ConvertsLongDigitStringsCorrectlyRounded) {
  // The text is the exact decimal value of the double nearest to 0.1, so nothing may be lost from
  // its long tail.
  EXPECT_EQ(Val("0.1000000000000000055511151231257827021181583404541015625"), 0.1);
  EXPECT_EQ(Val("0000000000000000000000000000000000000001"), 1.0);
  EXPECT_EQ(Val("9007199254740993"), 9007199254740992.0);  // a tie goes to even
  // The value before the point lies midway between two doubles; the tiny fraction tips it upward,
  // so digits far past the 17th still count.
  EXPECT_EQ(Val("9007199254740993.0000000000001"), 9007199254740994.0);
}

TEST(TextToNumberTest, BeyondTheRangeGivesInfinityAndBelowItZero) {
  const std::string huge = "1" + std::string(400, '0');
  const std::string tiny = "." + std::string(400, '0') + "1";
  EXPECT_EQ(Val(huge), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val("-" + huge), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(Val(tiny), 0.0);
  EXPECT_EQ(Val("-" + tiny), 0.0);
  // 1 with 39 zeros is beyond the largest float, about 3.4e38, though a double holds it easily.
  EXPECT_EQ(ReadNumberPrefix("1" + std::string(39, '0')).single_value,
            std::numeric_limits<float>::infinity());
  // Overflow does not cut the reading short: the digits are still consumed to the end.
  EXPECT_EQ(ReadNumberPrefix(huge).consumed, huge.size());
  // Values below the normal range still read as the nearest subnormal.
  const std::string smallest = "." + std::string(323, '0') + "3";
  // The text is 3e-324, more than half of the smallest subnormal, about 4.9e-324, so it rounds up
  // to that and not down to zero.
  EXPECT_EQ(Val(smallest), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(ReadNumberPrefix(smallest).single_value, 0.0f);
  EXPECT_EQ(ReadNumberPrefix("." + std::string(44, '0') + "1").single_value,
            std::numeric_limits<float>::denorm_min());
}

TEST(TextToNumberTest, TheSingleValueIsRoundedOnceFromTheDigits) {
  // Just above the midpoint between 1 and the next float: a double would
  // land on the midpoint itself, and a float from that double on 1.
  const NumberPrefix number = ReadNumberPrefix("1.000000059604644775390625000001");
  EXPECT_EQ(number.single_value, std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(static_cast<float>(number.value), 1.0f);
}

}  // namespace
}  // namespace vordane
