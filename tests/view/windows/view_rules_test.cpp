// The rules of the view that need no window: the zoom limits and ladder, percentage texts, the
// replacement of marked parts and the tool commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "view/interaction/zoom_rules.h"
#include "view/view_types.h"

namespace {

// 96 dpi: pixels per model unit (a tenth of a millimetre) at 100 %.
constexpr double kScale96 = 96.0 / 254.0;

// One row of the clamp table. Page sizes are in model units, and a zoom of 1.0 means 100 %.
struct ZoomClampCase {
  const char* what;
  double zoom;
  double pageWidth;
  double pageHeight;
  double expected;
};

// The expected limit is the smaller of the fixed ceiling and what the device range allows for the
// longer side plus its margin of 200. A zero page still has the margin: 32767 / (200 * 96/254) is
// about 433, so the ceiling of 25 applies.
TEST(ViewZoomRules, ClampKeepsTheZoomWithinItsLimitsAndThePageWithinTheDeviceRange) {
  const ZoomClampCase cases[] = {
      {"a letter page at 100 %", 1.0, 2159, 2794, 1.0},
      {"below the floor", 0.001, 2159, 2794, 0.01},
      {"a NaN asks for the floor", std::nan(""), 2159, 2794, 0.01},
      // 32767 / ((2794 + 200) * 96/254) = 28.9: the fixed ceiling wins.
      {"above the ceiling on a letter page", 40.0, 2159, 2794, 25.0},
      // 32767 / ((20000 + 200) * 96/254) = 4.292..: cut to hundredths.
      {"a long page limits the zoom", 10.0, 2000, 20000, 4.29},
      // 32767 / ((6000000 + 200) * 96/254) = 0.0144..: floor to 0.01.
      {"a page too large for any hundredth", 1.0, 6000000, 100, 0.01},
      {"a zero page takes the ceiling", 30.0, 0, 0, 25.0},
  };
  for (const ZoomClampCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(ClampZoomForPage(c.zoom, c.pageWidth, c.pageHeight, kScale96, kScale96),
                c.expected, 1e-12);
  }
}

TEST(ViewZoomRules, AtTheLimitThePagePlusItsMarginFitsTheDeviceRange) {
  for (double side : {500.0, 2794.0, 20000.0, 123456.0, 3.0e6}) {
    SCOPED_TRACE(side);
    // The request of 1e9 lies above any limit, so the result is the largest zoom the page may
    // have. A side of 20000 gives 4.29, and 20200 * 96/254 * 4.29 is about 32753, just inside
    // 32767; 4.30 would pass it.
    const double zoom = ClampZoomForPage(1e9, side, side, kScale96, kScale96);
    // The floor wins over the device range, so a page that needs less than kMinZoom need not fit
    // and is not checked.
    if (zoom > kMinZoom) {
      EXPECT_LE((side + kZoomLimitMargin) * kScale96 * zoom, kMaxDeviceExtent);
    }
  }
}

struct ZoomLadderCase {
  double zoom;
  bool in;
  double expected;
};

// A zoom between two rungs goes to the next rung in the chosen direction: 20.0 gives 32.0 in and
// 16.0 out. The ladder runs past the clamp's limits at both ends, down to 0.005 and up to at least
// 32.0, and a step out at 0.005 stays there.
TEST(ViewZoomRules, TheLadderStepsToTheNeighbouringValue) {
  const ZoomLadderCase cases[] = {
      {1.0, true, 1.25},  {1.1, true, 1.25},   {16.0, true, 32.0}, {20.0, true, 32.0},
      {1.0, false, 0.75}, {0.02, false, 0.01}, {0.01, false, 0.005}, {20.0, false, 16.0},
      {0.005, false, 0.005},
  };
  for (const ZoomLadderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << (c.in ? " in" : " out"));
    EXPECT_EQ(NextZoomLadderStep(c.zoom, c.in), c.expected);
  }
}

struct PercentCase {
  std::u16string text;
  double expected;
};

// Leading blanks are skipped and the percent sign may be missing. Text that does not begin with a
// finite number gives 0.0, "inf%" included, so 0.0 means that no zoom was read.
TEST(ViewZoomRules, PercentTextsReadTheirLeadingNumber) {
  const PercentCase cases[] = {
      {u"150%", 1.5}, {u"150", 1.5}, {u" 75 %", 0.75}, {u"12.5%", 0.125},
      {u"Zoom", 0.0}, {u"", 0.0},    {u"%200", 0.0},   {u"inf%", 0.0},
  };
  for (const PercentCase& c : cases) {
    // Copying char16_t into char keeps the text readable in the trace only because the cases are
    // ASCII.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_DOUBLE_EQ(ZoomFromPercentText(c.text), c.expected);
  }
}

struct MarkReplacementCase {
  const char* what;
  std::vector<KVPartMark> before;
  KVPartMark added;
  std::vector<int32_t> keptKinds;
};

TEST(ViewPartMarks, ANewMarkDropsTheMarksItsKindReplaces) {
  // Each mark has a kind of its own, so the list of remaining kinds tells exactly which marks were
  // kept.
  const std::vector<KVPartMark> mixed = {{1, 0, 0, 0, 0},  {32, 1, 0, 0, 0},
                                         {64, 2, 0, 0, 0}, {128, 3, 0, 0, 0},
                                         {2048, 4, 5, 0, 0}, {0x4000, 5, 0, 0, 0}};
  const MarkReplacementCase cases[] = {
      {"a size mark drops all", mixed, {1, 9, 0, 0, 0}, {}},
      {"a control mark keeps vertices and control points", mixed, {32, 9, 0, 0, 0}, {32, 64, 128}},
      {"a knee keeps other knees only", mixed, {2048, 7, 7, 0, 0}, {2048}},
      {"the same knee is replaced", mixed, {2048, 4, 5, 0, 0}, {}},
      {"a segment mark keeps segment marks", mixed, {0x14000, 1, 0, 0, 0}, {0x4000}},
      {"another kind drops none", mixed, {16, 1, 0, 0, 0}, {1, 32, 64, 128, 2048, 0x4000}},
  };
  for (const MarkReplacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<KVPartMark> marks = c.before;
    // The added mark itself is not put into the vector: the size mark leaves it empty, and the 32
    // kept in the control case is the old mark. For the segment case, 0x14000 shares the bit
    // 0x4000 with the mark that stays.
    DropReplacedMarks(marks, c.added);
    std::vector<int32_t> kinds;
    for (const KVPartMark& m : marks) kinds.push_back(m.kind);
    EXPECT_EQ(kinds, c.keptKinds);
  }
}

// Kinds need only overlap: 0x14000 & 0x4000 is not zero, while 32 & 64 is. The three middle fields
// must be equal, and the last one is ignored, as 9 against 0 shows.
TEST(ViewPartMarks, MarksMatchOnTheirPartAndASharedKindBit) {
  EXPECT_TRUE(PartMarksMatch({0x14000, 1, 2, 3, 9}, {0x4000, 1, 2, 3, 0}));
  EXPECT_FALSE(PartMarksMatch({32, 1, 2, 3, 0}, {64, 1, 2, 3, 0}));
  EXPECT_FALSE(PartMarksMatch({32, 1, 2, 3, 0}, {32, 1, 2, 4, 0}));
}

TEST(ViewTools, EachToolCommandNamesItsToolAndUnusedIdsHaveNone) {
  EXPECT_EQ(ToolOfCommand(35180), kToolSelect);
  EXPECT_EQ(ToolOfCommand(35187), kToolRectangle);
  EXPECT_EQ(ToolOfCommand(35182), kToolScrollHand);
  EXPECT_EQ(ToolOfCommand(35218), -1);
  // Walks the whole table, since lookups of single ids could not show that tools 4, 15 and 16 have
  // no command at all.
  for (const KVToolCommand& tool : ToolCommands()) {
    EXPECT_NE(tool.tool, 4);
    EXPECT_NE(tool.tool, 15);
    EXPECT_NE(tool.tool, 16);
  }
}

}  // namespace
