/*
 * Checks the exact decimal expansion of a double and the half-up rounding and splitting done on
 * it. ExactDecimal yields a digit string and an exponent, the magnitude being the digits times ten
 * to that power. The sign is dropped, and zero is an empty string with exponent 0. The rounding
 * functions return the same form, and IntegerPart and FractionPart turn it into the text on each
 * side of the point.
 */
#include "services/exact_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>

namespace vordane {
namespace {

struct ExpansionCase {
  double value;
  const char* digits;
  int exponent;
};

TEST(ExactDecimalTest, GivesTheWholeExpansionOfTheBinaryValue) {
  // 100.0 is digit 1 with exponent 2, and -2.5 is 25 with exponent -1. The float 0.1f is widened
  // to double without change, so its digits are those of the float's binary value and differ from
  // the digits of 0.1.
  const ExpansionCase cases[] = {
      {0.0, "", 0},
      {-0.0, "", 0},
      {1.0, "1", 0},
      {100.0, "1", 2},
      {-2.5, "25", -1},
      {0.5, "5", -1},
      {0.1, "1000000000000000055511151231257827021181583404541015625", -55},
      {0.1f, "100000001490116119384765625", -27},
      {1.0f / 3, "3333333432674407958984375", -25},
      {12345665.0f, "12345665", 0},
      {1e22, "1", 22},
      {std::ldexp(1.0, 60), "1152921504606846976", 0},
  };
  for (const ExpansionCase& c : cases) {
    const DecimalDigits number = ExactDecimal(c.value);
    EXPECT_EQ(number.digits, c.digits) << std::setprecision(17) << c.value;
    EXPECT_EQ(number.exponent, c.exponent) << std::setprecision(17) << c.value;
  }
}

TEST(ExactDecimalTest, ReachesTheEndsOfTheDoubleRange) {
  const DecimalDigits largest = ExactDecimal(DBL_MAX);
  EXPECT_EQ(largest.IntegerDigitCount(), 309);
  EXPECT_EQ(largest.digits.substr(0, 17), "17976931348623157");

  // 2^-1074 = 5^1074 × 10^-1074: 751 significant digits.
  const DecimalDigits smallest = ExactDecimal(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(smallest.exponent, -1074);
  EXPECT_EQ(smallest.digits.size(), 751u);
  EXPECT_EQ(smallest.digits.substr(0, 16), "4940656458412465");
  EXPECT_EQ(smallest.digits.back(), '5');
}

struct RoundCase {
  DecimalDigits number;
  int places;
  DecimalDigits expected;
};

TEST(ExactDecimalTest, RoundsHalfUpToSignificantDigits) {
  // Here places counts significant digits. 12345664.999 to seven digits gives 1234566 with
  // exponent 1: the first dropped digit is 4, so the nines behind it cannot push the value up.
  const RoundCase cases[] = {
      {{"12345665", 0}, 7, {"1234567", 1}},  // an exact half goes up
      {{"12345664999", -3}, 7, {"1234566", 1}},
      {{"9999995", 0}, 6, {"1", 7}},  // the carry runs through every digit
      {{"19995", -4}, 4, {"2", 0}},   // trailing zeros move into the exponent
      {{"1200000001", -9}, 7, {"12", -1}},
      {{"15", 0}, 1, {"2", 1}},
      {{"123", 0}, 7, {"123", 0}},
      {{"", 0}, 7, {"", 0}},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(RoundToSignificant(c.number, c.places), c.expected)
        << c.number.digits << "E" << c.number.exponent << " to " << c.places;
  }
}

TEST(ExactDecimalTest, RoundsHalfUpToDecimalPlaces) {
  // Here places counts digits after the point, so -1 rounds to whole tens. A value that rounds
  // away entirely comes back as the zero form, with no digits and exponent 0.
  const RoundCase cases[] = {
      {{"3125", -5}, 4, {"313", -4}},   // .03125 → .0313
      {{"4", -1}, 0, {"", 0}},          // .4 → 0
      {{"5", -1}, 0, {"1", 0}},         // .5 → 1
      {{"49", -5}, 3, {"", 0}},         // .00049 → 0
      {{"5", -4}, 3, {"1", -3}},        // .0005 → .001
      {{"1", -9}, 2, {"", 0}},          // far below the last place
      {{"999995", -5}, 4, {"1", 1}},    // 9.99995 → 10
      {{"123", 0}, -1, {"12", 1}},      // whole tens
      {{"1505", -1}, 2, {"1505", -1}},  // already short enough
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(RoundToDecimals(c.number, c.places), c.expected)
        << c.number.digits << "E" << c.number.exponent << " to " << c.places;
  }
}

TEST(ExactDecimalTest, SplitsIntoIntegerAndFractionDigits) {
  const struct {
    DecimalDigits number;
    int decimals;
    const char* integer;
    const char* fraction;
  } cases[] = {
      {{"1505", -1}, 2, "150", "50"}, {{"5", -2}, 4, "", "0500"}, {{"1", 3}, 2, "1000", "00"},
      {{"123456", -6}, 3, "", "123"}, {{"", 0}, 2, "", "00"},     {{"25", -1}, 0, "2", ""},
  };
  // Neither function rounds: 2.5 with no decimals gives 2 and an empty fraction, so a caller that
  // wants rounding must do it first. Missing places are filled with zeros, as .05 to four decimals
  // gives 0500.
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerPart(c.number), c.integer) << c.number.digits << "E" << c.number.exponent;
    EXPECT_EQ(FractionPart(c.number, c.decimals), c.fraction)
        << c.number.digits << "E" << c.number.exponent;
  }
}

}  // namespace
}  // namespace vordane
