// The product version's number keeps only the first dot of the text: 2.1.3 compares as 2.13.
#include "app/product_version.h"

#include <gtest/gtest.h>

#include "app/startup/kalvenstrom_app.h"

namespace {

TEST(ProductVersion, OnlyTheFirstDotStaysInTheNumber) {
  struct VersionCase {
    std::u16string text;
    double number;
  } cases[] = {
      {u"2.1.3", 2.13},   {u"1.0.0", 1.0},   {u"3.0.12.7", 3.0127}, {u"10.2", 10.2},
      {u"5", 5.0},        {u"2.1.3 beta", 2.13}, {u" 4.5", 4.5},    {u"", 0.0},
      {u"version 2", 0.0}, {u"..7", 0.7},
  };
  for (const VersionCase& c : cases) {
    // The element-wise narrowing to char suits these labels because the cases are all ASCII.
    EXPECT_DOUBLE_EQ(ProductVersionNumber(c.text), c.number) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ProductVersion, TheProgramsOwnVersionComesWithItsNumber) {
  std::u16string text;
  // Starts negative so that a call leaving it unset fails the check for a positive number.
  double number = -1.0;
  EXPECT_EQ(GetProductVersion(text, &number), kProgramVersion);
  EXPECT_EQ(text, kProgramVersion);
  EXPECT_DOUBLE_EQ(number, ProductVersionNumber(kProgramVersion));
  EXPECT_GT(number, 0.0);
}

}  // namespace
