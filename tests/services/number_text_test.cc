/*
 * Checks the number texts and the small arithmetic beside them: random whole numbers, fraction
 * reduction, pauses and grade limits. PlainText is the base form; NumberItem and NumText vary the
 * blanks around it, and FormatUsing fits a value into a template. The Append functions add such
 * texts to a string that already has content and are held equal to the general ones. Two rounding
 * rules must stay apart: number texts round halves up in magnitude, while RoundedTimes and
 * RoundHalfEven send halves to the even neighbour.
 */
#include "services/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <limits>
#include <set>

#include "services/failure.h"
#include "services/random.h"
#include "tests/support/scripted_random.h"

namespace vordane {
namespace {

struct PlainCase {
  float value;
  const char* expected;
};

TEST(PlainTextTest, WritesSevenSignificantDigitsInFixedOrExponentNotation) {
  // The first character is the sign position, a blank or a minus. 0.09999999 needs eight places
  // after the point, so it goes to exponent form, while 0.00001 needs five and stays fixed.
  // 12345665 lies halfway between two seven-digit values, where rounding to even would give
  // 1.234566E+07.
  const PlainCase cases[] = {
      // Zero, signs, no zero before the point.
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {5.0f, " 5"},
      {4.0f, " 4"},
      {100.0f, " 100"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.05f, " .05"},
      {-1.5f, "-1.5"},
      {0.1f, " .1"},
      // Thirds: the binary value rounded to seven digits.
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {-7.0f / 3, "-2.333333"},
      {123.4567f, " 123.4567"},
      // Whole numbers: seven digits stay fixed, eight go to exponent form.
      {1000000.0f, " 1000000"},
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},  // the largest fixed-notation value
      {10000000.0f, " 1E+07"},
      {-10000000.0f, "-1E+07"},
      {12345665.0f, " 1.234567E+07"},  // an exact half rounds up
      {12345678.0f, " 1.234568E+07"},
      // Small values: fixed only while every digit is within 7 places.
      {1e-7f, " .0000001"},  // the smallest fixed-notation value
      {1.2e-6f, " .0000012"},
      {1.5e-7f, " 1.5E-07"},
      {1e-8f, " 1E-08"},
      {1.234567e-8f, " 1.234567E-08"},
      {0.001234567f, " 1.234567E-03"},
      {0.09999999f, " 9.999999E-02"},
      {1e-5f, " .00001"},
      // Rounding that carries into a new leading digit.
      {std::nextafter(1.0f, 0.0f), " .9999999"},
      {9.99999950274e-33f, " 1E-32"},
      // The ends of the range.
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(PlainText(c.value), c.expected) << std::setprecision(9) << c.value;
  }
}

TEST(PlainTextTest, WritesValuesNoWorksheetReachesWithoutFailing) {
  EXPECT_EQ(PlainText(std::numeric_limits<float>::infinity()), " Inf");
  EXPECT_EQ(PlainText(-std::numeric_limits<float>::infinity()), "-Inf");
  EXPECT_EQ(PlainText(std::numeric_limits<float>::quiet_NaN()), " NaN");
}

struct PlainDoubleCase {
  double value;
  const char* expected;
};

TEST(PlainTextTest, WritesSixteenDigitsAndTheLetterDForDoublePrecision) {
  // The layout is that of the single-precision text, with sixteen digits as the limit: 1e15 has
  // sixteen and stays fixed, 1e16 has seventeen and does not. 0.1 + 0.2 is
  // 0.3000000000000000444..., which sixteen digits round to .3.
  const PlainDoubleCase cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {0.1, " .1"},
      {0.1 + 0.2, " .3"},
      {1.0 / 3, " .3333333333333333"},
      {-7.0 / 3, "-2.333333333333333"},
      {12345678.0, " 12345678"},
      {1234567890123456.5, " 1234567890123457"},  // half-up, where printf gives ...456
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {1e-16, " .0000000000000001"},
      {1.5e-17, " 1.5D-17"},
      {1e300, " 1D+300"},
      {DBL_MAX, " 1.797693134862316D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
  };
  for (const PlainDoubleCase& c : cases) {
    EXPECT_EQ(PlainTextDouble(c.value), c.expected) << std::setprecision(17) << c.value;
  }
}

TEST(PlainTextTest, ANumberItemEndsWithOneBlank) {
  EXPECT_EQ(NumberItem(5), " 5 ");
  EXPECT_EQ(NumberItem(-3), "-3 ");
  EXPECT_EQ(NumberItem(-7.0f / 3), "-2.333333 ");
  EXPECT_EQ(NumberItem(1.0f / 3), " .3333333 ");
}

TEST(NumTextTest, DropsTheSignBlankOfAPositiveValueOnly) {
  // Zero is not a positive value, so it keeps its blank: 0 gives " 0" while 7 gives "7".
  const PlainCase cases[] = {
      {7.0f, "7"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {0.25f, ".25"},
      {0.5f, ".5"},
      {-1.5f, "-1.5"},
      {-3.0f, "-3"},
      {100.0f, "100"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(NumText(c.value), c.expected) << std::setprecision(9) << c.value;
  }
}

struct TemplateCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(FormatUsingTest, RightAlignsTheRoundedValueInTheField) {
  // Rounding works on the magnitude, so -0.5 becomes -1. The minus takes one of the positions
  // before the point and follows the value before rounding: -0.001 prints as -0.00, while negative
  // zero prints without a minus.
  const TemplateCase cases[] = {
      // Whole-number templates.
      {"###", -12, "-12"},
      {"###", 5, "  5"},
      {"###", -5, " -5"},
      {"##", 7, " 7"},
      {"##", 99, "99"},
      {"##", 0, " 0"},
      {"##", -0.0, " 0"},
      {"##", 0.4, " 0"},
      {"##", 0.5, " 1"},
      {"##", 2.5, " 3"},  // half-up, not to even
      {"##", -0.5, "-1"},
      {"####", 1234, "1234"},
      {"####", -123, "-123"},
      {"####", 7, "   7"},
      // A 0 before the point when a position is free.
      {"##.####", 0.5, " 0.5000"},
      {"##.####", -0.5, "-0.5000"},
      {"##.####", 1.0f / 3, " 0.3333"},
      {"##.####", 2.0f / 3, " 0.6667"},
      {"##.####", -7.0f / 3, "-2.3333"},
      {"##.####", 12.5, "12.5000"},
      {"##.####", -9.5, "-9.5000"},
      {"##.####", 0, " 0.0000"},
      // Half-up on the exact binary value: .03125 is exact and goes up;
      // 1.00005f is 1.0000499486..., so it goes down.
      {"##.####", 0.03125, " 0.0313"},
      {"##.####", 1.00005f, " 1.0000"},
      {"###.##", 0.4, "  0.40"},
      {"###.##", -0.4, " -0.40"},
      {"###.##", 0.125, "  0.13"},
      {"###.##", -0.125, " -0.13"},
      {"###.##", 299.99, "299.99"},
      {"###.##", -99.99, "-99.99"},
      {"###.##", 100, "100.00"},
      {"###.##", -0.0, "  0.00"},
      {"###.##", -0.001, " -0.00"},
  };
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(FormatUsing(c.pattern, c.value), c.expected)
        << c.pattern << " with " << std::setprecision(17) << c.value;
  }
}

TEST(FormatUsingTest, WritesAValueTooWideInFullAfterPercent) {
  // 100000 needs six positions, four more than ## has, and stays fixed. 1000000 needs seven, five
  // more, and changes to exponent form, as does -100000 with its sign. The fit has to be judged
  // after rounding: -9.99999 becomes -10.0000, which takes three positions where two exist.
  const TemplateCase cases[] = {
      // "##" short by one to five positions; from five on, exponent form.
      {"##", 100, "%100"},
      {"##", 1000, "%1000"},
      {"##", 10000, "%10000"},
      {"##", 100000, "%100000"},
      {"##", 1000000, "%1E+06"},
      {"##", 12345678, "%1.234568E+07"},
      // The sign counts as a position.
      {"##", -10, "%-10"},
      {"##", -100000, "%-1E+05"},
      {"###.##", -150.5, "%-150.50"},
      {"###.##", -100, "%-100.00"},
      {"###.##", 1000, "%1000.00"},
      {"##.####", 100, "%100.0000"},
      {"##.####", -10, "%-10.0000"},
      {"##.####", -9.99999, "%-10.0000"},  // rounding makes it too wide
      {"##.####", 123456, "%123456.0000"},
      {"##.####", 1234567, "%1.234567E+06"},
      {"##.####", -1234567, "%-1.234567E+06"},
      {"####", -1234, "%-1234"},
  };
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(FormatUsing(c.pattern, c.value), c.expected)
        << c.pattern << " with " << std::setprecision(17) << c.value;
  }
}

TEST(FixedFieldTest, LeftAlignsPadsAndCuts) {
  EXPECT_EQ(FixedField("AB", 4), "AB  ");
  EXPECT_EQ(FixedField("ABCDEF", 4), "ABCD");
  EXPECT_EQ(FixedField("", 3), "   ");
  EXPECT_EQ(FixedField("ABCD", 4), "ABCD");
}

TEST(FixedFieldTest, TheSheetNumberIsThePlainTextCutToFourCharacters) {
  // The sign blank uses one of the four characters and leaves three for digits: 999 fits whole,
  // and 1000 is cut to " 100".
  const PlainCase cases[] = {
      {7, " 7  "},
      {57, " 57 "},
      {999, " 999"},
      {1000, " 100"},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(FixedField(PlainText(c.value), kSheetNumberWidth), c.expected) << c.value;
  }
}

TEST(RandomIntTest, IsFloorOfRTimesNPlusOne) {
  // r runs from 0 up to but not including 1, so the result runs from 1 to n: 0.5 with n = 10 gives
  // floor(5) + 1 = 6. The double just below 1/3, times 3, is exactly 1 - 2^-54. A double product
  // rounds that to 1 and would give 2; the expected 1 needs the floor of the exact product.
  const struct {
    double r;
    int n;
    int expected;
  } cases[] = {
      {0.0, 1, 1},
      {0.0, 1000, 1},
      {0.999, 1, 1},
      {0.5, 10, 6},
      {0.0999999, 10, 1},
      {0.1, 10, 2},
      {std::nextafter(1.0, 0.0), 1000, 1000},
      {std::nextafter(1.0, 0.0), 3, 3},
      // Just below 1/3 and 3/5: r × n rounds up onto a whole number.
      {0x1.5555555555555p-2, 3, 1},
      {0x1.3333333333333p-1, 5, 3},
      {0x1.5555555555555p-5, 24, 1},
  };
  for (const auto& c : cases) {
    testing::ScriptedRandom random({c.r});
    EXPECT_EQ(RandomInt(random, c.n), c.expected) << std::hexfloat << c.r << " n=" << c.n;
  }
}

TEST(RandomIntTest, EveryValueOneToNOccursAndNoOther) {
  for (const int n : {1, 2, 5, 10, 1000}) {
    Random random(uint64_t{42});
    random.ReseedFromKey(static_cast<uint64_t>(n));
    std::set<int> seen;
    // With 20 draws per value plus 100, an evenly drawn value is missed with a chance of about
    // e^-20 at most, so all n values can be expected to turn up.
    for (int draw = 0; draw < 20 * n + 100; ++draw) {
      const int value = RandomInt(random, n);
      ASSERT_GE(value, 1) << "n=" << n;
      ASSERT_LE(value, n) << "n=" << n;
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n) << "n=" << n;
  }
}

TEST(RandomSignTest, OddDrawsGiveMinusOneAndEvenDrawsPlusOne) {
  for (int draw = 1; draw <= 10; ++draw) {
    // The sign comes from a draw among ten, scripted here through each outcome: 1 gives -1, 2
    // gives +1, and so on by parity.
    testing::ScriptedRandom random({testing::DrawFor(draw, 10)});
    EXPECT_EQ(RandomSign(random), draw % 2 == 0 ? 1 : -1) << "draw " << draw;
  }
}

// The overflow test gives meaning to the first two fields alone; it does not read the reduced
// values.
struct FractionCase {
  int16_t numerator;
  int16_t denominator;
  int16_t reduced_numerator;
  int16_t reduced_denominator;
};

TEST(ReduceFractionTest, DividesByTheSignedDivisorSoSignsCanMove) {
  // Both parts are divided by the same divisor, which may be negative. For 4/-6 it is -2, giving
  // -2/3; for 6/-4 it is 2, giving 3/-2, so a denominator can end up negative. -32768/1 must be
  // left alone before any subtraction, since -32768 - 1 does not fit in 16 bits.
  const FractionCase cases[] = {
      // The six sign cases.
      {4, 6, 2, 3},
      {-4, 6, -2, 3},
      {4, -6, -2, 3},
      {6, -4, 3, -2},
      {-6, 4, 3, -2},
      {-6, -4, 3, 2},
      {12, 18, 2, 3},
      {7, -1, -7, 1},
      {-16384, 16384, 1, -1},
      // Unchanged: a zero numerator, a denominator of 0 or 1, coprime parts.
      {0, 5, 0, 5},
      {0, -5, 0, -5},
      {7, 1, 7, 1},
      {-32768, 1, -32768, 1},
      {3, 0, 3, 0},
      {3, 7, 3, 7},
      // Equal parts.
      {5, 5, 1, 1},
      {-5, -5, 1, 1},
      {-32768, -32768, 1, 1},
  };
  for (const FractionCase& c : cases) {
    int16_t numerator = c.numerator;
    int16_t denominator = c.denominator;
    ReduceFraction(numerator, denominator);
    EXPECT_EQ(numerator, c.reduced_numerator) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(denominator, c.reduced_denominator) << c.numerator << "/" << c.denominator;
  }
}

TEST(ReduceFractionTest, ADifferenceOrResultBeyondSixteenBitsIsAnOverflow) {
  // The difference is numerator minus denominator: 16384 - -16384 is 32768, one above the largest
  // 16-bit value. The mirrored -16384/16384 gives -32768, which fits, so the test before can
  // reduce it.
  const FractionCase cases[] = {
      {30000, -30000, 0, 0}, {32767, -1, 0, 0},  {-32768, 2, 0, 0},
      {16384, -16384, 0, 0}, {-32768, -1, 0, 0},  // the difference fits, but -32768 / -1 does not
  };
  for (const FractionCase& c : cases) {
    int16_t numerator = c.numerator;
    int16_t denominator = c.denominator;
    try {
      ReduceFraction(numerator, denominator);
      ADD_FAILURE() << "no failure for " << c.numerator << "/" << c.denominator;
    } catch (const PlatformFailure& failure) {
      EXPECT_EQ(failure.message(), kOverflow) << c.numerator << "/" << c.denominator;
    }
  }
}

// The pauses after printing and the grade scale, from the single-precision
// factors 0.8f (just above 0.8), 2.4f (just above 2.4), 0.7f (just below
// 0.7) and 0.9f, 0.6f.
struct JobCountCase {
  int n;
  // The pause columns are cut to whole numbers: 12 × 0.8 is 9.6 and gives 9.
  int times_0_8;
  int divided_by_2_4;
  int times_0_7;
  // The grade columns are rounded to the nearest whole number: 24 × 0.9 is 21.6 and gives 22.
  int grade_a, grade_b, grade_c, grade_d;
};

TEST(PauseAndGradeTest, FollowTheSinglePrecisionFactorsExactly) {
  // Rows whose decimal product is whole show which side of it the factor falls on. 10 × 0.8f is a
  // little above 8 and gives 8. 100 × 0.7f is a little below 70, so it is cut to 69 for the pause
  // yet rounds to 70 for the grade. 24 / 2.4f is a little below 10 and gives 9.
  const JobCountCase cases[] = {
      {2, 1, 0, 1, 2, 2, 1, 1},          {6, 4, 2, 4, 5, 5, 4, 4},
      {10, 8, 4, 6, 9, 8, 7, 6},         {12, 9, 4, 8, 11, 10, 8, 7},
      {20, 16, 8, 13, 18, 16, 14, 12},   {24, 19, 9, 16, 22, 19, 17, 14},
      {36, 28, 14, 25, 32, 29, 25, 22},  {72, 57, 29, 50, 65, 58, 50, 43},
      {100, 80, 41, 69, 90, 80, 70, 60},
  };
  for (const JobCountCase& c : cases) {
    EXPECT_EQ(WholeSecondsTimes(c.n, 0.8f), c.times_0_8) << "n=" << c.n;
    EXPECT_EQ(WholeSecondsDividedBy(c.n, 2.4f), c.divided_by_2_4) << "n=" << c.n;
    EXPECT_EQ(WholeSecondsTimes(c.n, 0.7f), c.times_0_7) << "n=" << c.n;
    EXPECT_EQ(RoundedTimes(c.n, 0.9f), c.grade_a) << "n=" << c.n;
    EXPECT_EQ(RoundedTimes(c.n, 0.8f), c.grade_b) << "n=" << c.n;
    EXPECT_EQ(RoundedTimes(c.n, 0.7f), c.grade_c) << "n=" << c.n;
    EXPECT_EQ(RoundedTimes(c.n, 0.6f), c.grade_d) << "n=" << c.n;
  }
}

TEST(PauseAndGradeTest, ProductsThatRoundOntoAWholeNumberOrAHalfAreCorrected) {
  // (2^30 + 1) × (1 - 2^-24) is 1073741761 - 2^-24, which a double rounds
  // up to 1073741761.
  EXPECT_EQ(WholeSecondsTimes((1 << 30) + 1, 1.0f - std::ldexp(1.0f, -24)), 1073741760);
  // The cut goes toward zero, so the negative product gives the same magnitude.
  EXPECT_EQ(WholeSecondsTimes(-((1 << 30) + 1), 1.0f - std::ldexp(1.0f, -24)), -1073741760);
  // Products just beside a half that a double rounds onto it.
  EXPECT_EQ(RoundedTimes((1 << 30) + 1, 0.5f + std::ldexp(1.0f, -24)), 536870977);
  // This product is 553648095.5 - 2^-25. A double would hold 553648095.5, and the tie would go to
  // the even 553648096. The product above is 536870976.5 + 2^-24, which a tie to even would bring
  // down to 536870976.
  EXPECT_EQ(RoundedTimes((1 << 30) + (1 << 25) + 1, 0.5f - std::ldexp(1.0f, -25)), 553648095);
  // 5 × 0.7f is 3.49999994...: a float product would round to 3.5, then 4.
  EXPECT_EQ(RoundedTimes(5, 0.7f), 3);
  // True halves go to the even neighbour.
  EXPECT_EQ(RoundedTimes(5, 0.5f), 2);
  EXPECT_EQ(RoundedTimes(7, 0.5f), 4);
  EXPECT_EQ(RoundedTimes(-5, 0.5f), -2);
}

TEST(RoundHalfEvenTest, RoundsToTheNearestWholeNumberHalvesToEven) {
  // Results beyond the range of long stop at its largest or smallest value and NaN gives 0, since
  // converting such doubles directly is undefined in C++.
  const struct {
    double value;
    long expected;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {2.4999999, 2},
      {2.5000001, 3},
      {-2.5000001, -3},
      {-0.0, 0},
      {7.0, 7},
      {1e300, std::numeric_limits<long>::max()},
      {-1e300, std::numeric_limits<long>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected) << std::setprecision(17) << c.value;
  }
}

// The appended texts, after a text already on the line.
std::string Appended(void (*append)(std::string&, float), float value) {
  // The line starts with four characters so that an append that replaced the string would show.
  // substr(4) takes off just that start.
  std::string line = "x = ";
  append(line, value);
  return line.substr(4);
}

std::string AppendedTemplate(float value) {
  std::string line = "x = ";
  AppendFormatUsing(line, "###.##", value);
  return line.substr(4);
}

TEST(AppendedNumberTextTest, DigitsAreTheMagnitudesDigits) {
  for (const long n : {0L, 7L, -12L, 100L, -32768L, 1000000L}) {
    std::string text;
    AppendDigits(text, n);
    // AppendDigits writes no sign: -12 gives 12, so a caller has to write the minus itself.
    EXPECT_EQ(text, std::to_string(n < 0 ? -n : n)) << n;
  }
}

TEST(AppendedNumberTextTest, OtherTemplatesTakeTheGeneralForm) {
  EXPECT_EQ(AppendedTemplate(6.04f), "  6.04");
  std::string text;
  AppendFormatUsing(text, "##.####", 0.5f);
  EXPECT_EQ(text, FormatUsing("##.####", 0.5f));
}

// Over the whole range of short decimals, and for values outside it, the
// appended texts are the general number texts.
TEST(AppendedNumberTextTest, EqualsTheGeneralTextsForEveryShortDecimal) {
  // Covers -999.99 to 999.99 in steps of 0.01, with three texts compared for each value. The
  // checks are asserts, so the first mismatch ends the test and names its hundredths.
  for (long hundredths = -99999; hundredths <= 99999; ++hundredths) {
    // Whole numbers up to 99999 are exact in a float, so this one division gives the float nearest
    // to the decimal, the same one a literal such as 6.04f has.
    const float value = static_cast<float>(hundredths) / 100.0f;
    ASSERT_EQ(Appended(AppendNumText, value), NumText(value)) << hundredths;
    ASSERT_EQ(Appended(AppendNumberItem, value), NumberItem(value)) << hundredths;
    ASSERT_EQ(AppendedTemplate(value), FormatUsing("###.##", value)) << hundredths;
  }
}

TEST(AppendedNumberTextTest, OtherValuesTakeTheGeneralTexts) {
  // These fall outside the short decimals in one way or another: 1000 and -1234.5 are too large,
  // while 1/3, 0.001, 0.125 and -999.999 have more than two decimals.
  for (float value :
       {1000.0f, -1234.5f, 1.0f / 3, -2.0f / 3, 0.001f, 1e7f, 123456789.0f, 0.125f, -999.999f}) {
    EXPECT_EQ(Appended(AppendNumText, value), NumText(value)) << value;
    EXPECT_EQ(Appended(AppendNumberItem, value), NumberItem(value)) << value;
    EXPECT_EQ(AppendedTemplate(value), FormatUsing("###.##", value)) << value;
  }
}

TEST(AppendedNumberTextTest, WritesTheSheetsForms) {
  struct Case {
    float value;
    const char* text;
    const char* item;
    const char* in_template;
  };
  // Literal texts pin the forms without leaning on the general functions. With its minus, -150.5
  // needs four positions before the point, one more than ###.## has, so it prints after a percent
  // sign.
  const Case cases[] = {
      {7, "7", " 7 ", "  7.00"},
      {-3, "-3", "-3 ", " -3.00"},
      {0, " 0", " 0 ", "  0.00"},
      {0.4f, ".4", " .4 ", "  0.40"},
      {-0.35f, "-.35", "-.35 ", " -0.35"},
      {-150.5f, "-150.5", "-150.5 ", "%-150.50"},
      {6.04f, "6.04", " 6.04 ", "  6.04"},
      {299.99f, "299.99", " 299.99 ", "299.99"},
      {-99.99f, "-99.99", "-99.99 ", "-99.99"},
      {-100, "-100", "-100 ", "%-100.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Appended(AppendNumText, c.value), c.text) << c.value;
    EXPECT_EQ(Appended(AppendNumberItem, c.value), c.item) << c.value;
    EXPECT_EQ(AppendedTemplate(c.value), c.in_template) << c.value;
  }
}

}  // namespace
}  // namespace vordane
