// The pages of a Visio drawing settled into the one page size, scale and shadow offset of the
// document.
#include "formats/visio/visio_page_records.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Checks how one page's scale ratio is found, how several pages are settled into one size, scale
// and shadow offset, and how far a page's shapes then move. Lengths are in model units, 254 to the
// inch, so letter is 8.5 by 11 inches.
struct RatioCase {
  double pageScale;
  double drawingScale;
  double expected;
};

TEST(VisioPageRecords, TheScaleRatioIsAPositiveQuotientOrOne) {
  // A zero divisor, a zero or negative quotient and one that overflows, as 1e300 / 1e-300 does,
  // all give 1.
  const std::vector<RatioCase> cases = {
      {1.0, 1.0, 1.0},  {1.0, 4.0, 0.25}, {2.0, 1.0, 2.0},      {1.0, 0.0, 1.0},
      {-1.0, 1.0, 1.0}, {0.0, 1.0, 1.0},  {1e300, 1e-300, 1.0},
  };
  for (const RatioCase& test : cases) {
    SCOPED_TRACE(testing::Message() << test.pageScale << " / " << test.drawingScale);
    VisioPageRecord record;
    record.pageScale = test.pageScale;
    record.drawingScale = test.drawingScale;
    EXPECT_DOUBLE_EQ(record.Ratio(), test.expected);
  }
}

TEST(VisioPageRecords, PagesOfTwoSizesShareTheLargestAndTheSecondMovesDown) {
  VisioPageRecord letter;
  letter.width = 2159.0;
  letter.height = 2794.0;
  VisioPageRecord tabloid;
  tabloid.width = 2794.0;
  tabloid.height = 4318.0;
  tabloid.shadowOffsetX = 63.5;
  tabloid.shadowOffsetY = -31.75;
  tabloid.pageScale = 1.0;
  tabloid.drawingScale = 2.0;
  // Halved to 2159, so the letter page's 2794 is the larger height.
  tabloid.height = 4318.0 * 0.5;
  const VisioHarmonizedPages pages = HarmonizeVisioPages({letter, tabloid});
  EXPECT_DOUBLE_EQ(pages.width, 2794.0);
  EXPECT_DOUBLE_EQ(pages.height, 2794.0);
  EXPECT_DOUBLE_EQ(pages.scale, 0.5);
  // The letter page sets no offset and counts with its default of 31.75; in Y that cancels against
  // -31.75.
  EXPECT_DOUBLE_EQ(pages.shadowOffsetX, (31.75 + 63.5) / 2);
  EXPECT_DOUBLE_EQ(pages.shadowOffsetY, 0.0);

  // Both at scale 1: the document had the first page's height while the shapes were read.
  tabloid.height = 4318.0;
  tabloid.drawingScale = 1.0;
  const VisioHarmonizedPages same = HarmonizeVisioPages({letter, tabloid});
  EXPECT_DOUBLE_EQ(same.width, 2794.0);
  EXPECT_DOUBLE_EQ(same.height, 4318.0);
  EXPECT_DOUBLE_EQ(VisioPageShift(letter, 2794.0, 1.0), 0.0);
  // The page is higher than the first by 4318 - 2794 = 1524.
  EXPECT_DOUBLE_EQ(VisioPageShift(tabloid, 2794.0, 1.0), 1524.0);
  EXPECT_DOUBLE_EQ(VisioPageShift(tabloid, 2794.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(VisioPageShift(tabloid, std::numeric_limits<double>::max(), 1e-300), 0.0);
}

}  // namespace
