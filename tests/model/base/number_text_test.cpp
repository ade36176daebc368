/*
 * Checks the text forms of numbers: two writers that take a double, and two readers that take a
 * number from the start of a UTF-16 text and ignore what follows it. A reader gives zero when the
 * text starts with no number. The last test changes the locale of the whole process, so it sets
 * "C" again before it ends.
 */
#include "model/base/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(NumberText, GeneralFormMatchesPrintfG) {
  EXPECT_EQ(FormatGeneralText(1234567.0), u"1.23457e+06");
  // Widened to double, 0.1f is about 0.10000000149; six significant digits hide the excess.
  EXPECT_EQ(FormatGeneralText(static_cast<double>(0.1f)), u"0.1");
  EXPECT_EQ(FormatGeneralText(0.0001), u"0.0001");
  EXPECT_EQ(FormatGeneralText(0.00001), u"1e-05");
  EXPECT_EQ(FormatGeneralText(-300.0), u"-300");
  EXPECT_EQ(FormatGeneralText(2.5), u"2.5");
}

TEST(NumberText, FixedFormHasSixDecimals) {
  EXPECT_EQ(FormatFixedText(1.5), u"1.500000");
  EXPECT_EQ(FormatFixedText(-0.25), u"-0.250000");
}

TEST(NumberText, IntegerPrefixReadsLikeAtol) {
  EXPECT_EQ(ParseIntegerPrefix(u" 12abc"), 12);
  EXPECT_EQ(ParseIntegerPrefix(u"\t-42"), -42);
  EXPECT_EQ(ParseIntegerPrefix(u"+7"), 7);
  EXPECT_EQ(ParseIntegerPrefix(u"abc"), 0);
  EXPECT_EQ(ParseIntegerPrefix(u""), 0);
  EXPECT_EQ(ParseIntegerPrefix(u"- 5"), 0);
  EXPECT_EQ(ParseIntegerPrefix(u"99999999999999999999"), 2147483647);
  // Values out of range stop at the int32 limits. The minimum is written as a subtraction because
  // 2147483648 does not fit an int.
  EXPECT_EQ(ParseIntegerPrefix(u"-99999999999999999999"), -2147483647 - 1);
}

TEST(NumberText, FloatPrefixReadsTheLongestDecimalNumber) {
  EXPECT_EQ(ParseFloatPrefix(u"3.5e2x"), 350.0);
  EXPECT_EQ(ParseFloatPrefix(u"  -.5"), -0.5);
  EXPECT_EQ(ParseFloatPrefix(u"7."), 7.0);
  // An exponent mark without digits is not part of the number.
  EXPECT_EQ(ParseFloatPrefix(u"2e"), 2.0);
  EXPECT_EQ(ParseFloatPrefix(u"2e+"), 2.0);
  EXPECT_EQ(ParseFloatPrefix(u"."), 0.0);
  EXPECT_EQ(ParseFloatPrefix(u"abc"), 0.0);
  EXPECT_TRUE(std::isinf(ParseFloatPrefix(u"1e999")));
  EXPECT_EQ(ParseFloatPrefix(u"1e-999"), 0.0);
}

TEST(NumberText, IgnoresTheProcessLocale) {
  // A locale with a decimal comma must not change what is written or read.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(FormatGeneralText(2.5), u"2.5");
  EXPECT_EQ(ParseFloatPrefix(u"2.5"), 2.5);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
