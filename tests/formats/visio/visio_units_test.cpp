// Visio's units against the model's, and the paper of a print setup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/visio/visio_paper.h"
#include "formats/visio/visio_units.h"

namespace {

// An inch is 254 model units and the last argument is true towards the model. Y also turns over
// within the page height: 2540 - 2 x 254 = 2032, and the way back gives 2. Without a height only
// the scale applies, giving 508.
TEST(VisioUnits, ConvertBothWays) {
  EXPECT_DOUBLE_EQ(VisioLengthToModel(2.0, true), 508.0);
  EXPECT_DOUBLE_EQ(VisioLengthToModel(508.0, false), 2.0);
  EXPECT_DOUBLE_EQ(VisioYToModel(2.0, 2540.0, true), 2032.0);
  EXPECT_DOUBLE_EQ(VisioYToModel(2032.0, 2540.0, false), 2.0);
  EXPECT_DOUBLE_EQ(VisioYToModel(2.0, std::nullopt, true), 508.0);
  EXPECT_DOUBLE_EQ(VisioAngleToModel(0.5), -0.5);
}

// Sizes are multiplied by 72 and rounded to the nearest: 0.1 gives 7.2, so 7. A half goes away
// from zero, -13.5 to -14, and a value too large for the result gives nullopt.
TEST(VisioUnits, FontSizesRoundToWholePoints) {
  EXPECT_EQ(VisioSizeToPoints(0.1666667), 12);
  EXPECT_EQ(VisioSizeToPoints(0.1), 7);
  EXPECT_EQ(VisioSizeToPoints(-0.1875), -14);
  EXPECT_EQ(VisioSizeToPoints(1e300), std::nullopt);
}

// A null pointer stands for a value not given, which is a different case from an empty text.
struct PaperCase {
  const char* name;
  const char16_t* paperSize;
  const char16_t* width;
  const char16_t* height;
  KVVisioPaper expected;
};

TEST(VisioPaper, PrintSetupPicksAndSizesThePaper) {
  const KVVisioPaper stored{1000, 2000};
  // Sides are inches x 254: 8.5 gives 2159. A height of 11.692913 gives just under 2970, so
  // cutting off the fraction would lose a unit. A side that is missing or unusable keeps the
  // stored one, as in {1016, 2000}.
  const std::vector<PaperCase> cases = {
      {"A4 by its code", u"9", nullptr, nullptr, {2100, 2970}},
      {"letter by its codes", u"18", nullptr, nullptr, {2159, 2794}},
      {"E sheet", u"26", nullptr, nullptr, {8636, 11176}},
      {"unknown code", u"77", nullptr, nullptr, stored},
      {"nothing given", nullptr, nullptr, nullptr, stored},
      {"sides replace the code's", u"9", u"8.5", u"11", {2159, 2794}},
      // A4 written back as "%f" inches reads back as A4, not one unit smaller.
      {"written sides round", nullptr, u"8.267717", u"11.692913", {2100, 2970}},
      {"one side", nullptr, u"4", nullptr, {1016, 2000}},
      {"not numbers", u"abc", u"wide", u"", stored},
      {"not finite", nullptr, u"1e999", u"nan", stored},
      {"beyond whole units", nullptr, u"1e300", u"-1e300", stored},
  };
  for (const PaperCase& paper : cases) {
    SCOPED_TRACE(paper.name);
    // A string cannot be built from a null pointer, so an empty one takes its place; the call
    // below still passes null for it.
    const std::u16string size = paper.paperSize ? paper.paperSize : u"";
    const std::u16string width = paper.width ? paper.width : u"";
    const std::u16string height = paper.height ? paper.height : u"";
    EXPECT_EQ(VisioPrintSetupPaper(stored, paper.paperSize ? &size : nullptr,
                                   paper.width ? &width : nullptr,
                                   paper.height ? &height : nullptr),
              paper.expected);
  }
}

}  // namespace
