/*
 * Checks how drawing calls are turned into a display list of nested records: shapes holding state
 * records, geometries, text or rasters. Each test records into a list, some after EndRecording and
 * some while the last shape is still open, and compares the type codes in order. The order shows
 * the recorder's main rules: shapes and geometries open on demand, empty ones are taken out again,
 * and a state change after drawing closes the shape and starts another. The later tests cover
 * point mapping and paths, whose fill is decided after their geometry is recorded.
 */
#include <gtest/gtest.h>

#include "model/pictures/vector/vector_format.h"
#include "tests/model/pictures/vector/vector_list_types.h"

namespace {

// Red sits in the low byte of a colour word, green in the next; 0x10 on top marks an RGB colour.
const KV_COLOR kRecorderRed{0x100000FF};
constexpr uint32_t kGreenWord = 0x1000FF00;

struct RecorderFixture : ::testing::Test {
  // The list is constructed before this body runs. With scale 1 and no origin set, points come out
  // as they were passed in.
  RecorderFixture() { list.BeginRecording(); }
  CKVVectorFormat list{1.0};
};

TEST_F(RecorderFixture, LineFromTheStartBecomesOneOutlinedShape) {
  // No MoveTo comes first, so the geometry starts at the initial position (0, 0).
  list.LineTo(KV_DPOINT{10, 10});
  list.EndRecording();
  EXPECT_FALSE(list.IsRecording());
  EXPECT_EQ(RecordTypesOf(list),
            (std::vector<int32_t>{kVFSBegin, kVFGBegin, kVFGStart, kVFLine, kVFGEnd, kVFSEnd}));
  const auto& begin = RecordAt<VF_GBEGIN>(list, 1);
  // EndRecording closes a geometry that is still open as an outline, without fill.
  EXPECT_EQ(begin.fill, 0);
  EXPECT_EQ(begin.stroke, 1);
  EXPECT_EQ(RecordAt<VF_GSTART>(list, 2).point.x, 0);
  EXPECT_EQ(RecordAt<VF_LINE>(list, 3).point.y, 10);
}

TEST_F(RecorderFixture, LoneMovesAndEmptyShapesVanish) {
  list.MoveTo(KV_DPOINT{5, 5});
  list.EndGeometry(1, 1, true);
  // The geometry goes at once, but its shape stays open until EndRecording finds it empty and
  // removes it too.
  EXPECT_EQ(RecordTypesOf(list), (std::vector<int32_t>{kVFSBegin}));
  list.EndRecording();
  EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(RecorderFixture, EndingAGeometryThatIsNotOpenLeavesAMarker) {
  list.EndGeometry(1, 1, true);
  // The marker stands alone: BeginRecording writes no shape record, and the failed call opens
  // none.
  ASSERT_EQ(RecordTypesOf(list), (std::vector<int32_t>{kVFAssert}));
  EXPECT_EQ(RecordAt<VF_ASSERT>(list, 0).label, u"EndGeometry");
}

TEST_F(RecorderFixture, SettersBeforeDrawingEditOneStateRecord) {
  list.SetPenColor(kRecorderRed);
  list.SetPenColor(KV_COLOR(kGreenWord));
  list.SetPenColor(KV_COLOR(kGreenWord));  // already current: nothing
  list.SetPenWeight(3);
  // Nothing has been drawn in this shape, so the later setters change the pen record in place
  // instead of adding others.
  ASSERT_EQ(RecordTypesOf(list), (std::vector<int32_t>{kVFSBegin, kVFPen}));
  EXPECT_EQ(RecordAt<VF_PEN>(list, 1).color.GetWord(), kGreenWord);
  EXPECT_EQ(RecordAt<VF_PEN>(list, 1).weight, 3);
}

TEST_F(RecorderFixture, AChangeAfterDrawingStartsANewShapeWithEveryStateInUse) {
  list.SetBrushBackColor(kRecorderRed);
  list.SetTextColor(kRecorderRed);
  list.MoveTo(KV_DPOINT{0, 0});
  list.LineTo(KV_DPOINT{1, 1});
  // The line already uses the current state, so changing the pen here would recolour it. The
  // recorder ends the shape and repeats brush and text colours in the next; the new pen is
  // appended behind them.
  list.SetPenColor(kRecorderRed);
  EXPECT_EQ(RecordTypesOf(list),
            (std::vector<int32_t>{kVFSBegin, kVFBrush, kVFTextColors, kVFGBegin, kVFGStart, kVFLine,
                                  kVFGEnd, kVFSEnd, kVFSBegin, kVFBrush, kVFTextColors, kVFPen}));
  EXPECT_EQ(RecordAt<VF_GBEGIN>(list, 3).stroke, 1);  // closed as outline only
  EXPECT_EQ(RecordAt<VF_PEN>(list, 11).color, kRecorderRed);
  // The next shape writes the pen first: the order is pen, brush, text colours.
  list.LineTo(KV_DPOINT{2, 2});
  list.SetBrushPattern(4);
  const std::vector<int32_t> types = RecordTypesOf(list);
  EXPECT_EQ(std::vector<int32_t>(types.end() - 4, types.end()),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFTextColors}));
  // Second from the end, since the text colours follow the brush.
  EXPECT_EQ(RecordAt<VF_BRUSH>(list, list.GetCount() - 2).pattern, 4);
}

TEST_F(RecorderFixture, TheSameFontIsWrittenOnce) {
  VF_FONT font;
  font.face = u"Liberation Serif";
  font.size = 10;
  for (const char16_t* text : {u"one", u"two"}) {
    auto record = std::make_unique<VF_TEXT>();
    record->text = text;
    // Each text gets a shape of its own. Unlike pen and brush, the font is not repeated, so the
    // second shape depends on the font record in the first.
    list.DrawText(font, std::move(record));
  }
  list.EndRecording();
  EXPECT_EQ(RecordTypesOf(list), (std::vector<int32_t>{kVFSBegin, kVFFont, kVFText, kVFSEnd,
                                                       kVFSBegin, kVFText, kVFSEnd}));
}

TEST_F(RecorderFixture, PointsAreMappedByScaleAndOrigin) {
  CKVVectorFormat scaled(2.0);
  scaled.BeginRecording();
  // A point is multiplied by the scale and then moved by the origin, which is not scaled itself: x
  // = 1 becomes 2 * 1 + 100 = 102, and the arc's y = 4 becomes 2 * 4 + 200 = 208.
  scaled.SetOrigin(KV_DPOINT{100, 200});
  scaled.MoveTo(KV_DPOINT{1, 1});
  VF_ARC arc;
  arc.bottomRight = {3, 4};
  scaled.ArcTo(arc);
  auto raster = std::make_unique<VF_RASTER>();
  raster->bottomRight = {5, 5};
  // The raster ends the open geometry and its shape. Its corner at (0, 0) lands on the origin.
  scaled.DrawRaster(std::move(raster));
  scaled.EndRecording();
  EXPECT_EQ(RecordTypesOf(scaled),
            (std::vector<int32_t>{kVFSBegin, kVFGBegin, kVFGStart, kVFArc, kVFGEnd, kVFSEnd,
                                  kVFSBegin, kVFRaster, kVFSEnd}));
  EXPECT_EQ(RecordAt<VF_GSTART>(scaled, 2).point.x, 102);
  EXPECT_EQ(RecordAt<VF_ARC>(scaled, 3).bottomRight.y, 208);
  EXPECT_EQ(RecordAt<VF_RASTER>(scaled, 7).topLeft.x, 100);
}

TEST_F(RecorderFixture, AnEmptyPathIsRemovedAndPaintsNothing) {
  list.BeginPath();
  list.EndPath();
  EXPECT_EQ(RecordTypesOf(list), (std::vector<int32_t>{kVFSBegin}));
  // With the path's records gone there is nothing to fill, which is reported as -1.
  EXPECT_EQ(list.FillPath(), -1);
  list.EndRecording();
  EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(RecorderFixture, FillingAPathReachesBackWithTheBrushChangedInside) {
  list.BeginPath();
  list.MoveTo(KV_DPOINT{0, 0});
  list.LineTo(KV_DPOINT{10, 0});
  list.LineTo(KV_DPOINT{10, 10});
  // The second move starts another geometry in the same path, hence the two counted below.
  list.MoveTo(KV_DPOINT{20, 20});
  list.LineTo(KV_DPOINT{30, 30});
  // Set after the geometry was recorded, yet it must apply to the fill. FillPath therefore puts a
  // brush record in front of the path.
  list.SetBrushForeColor(kRecorderRed);
  list.EndPath();
  EXPECT_EQ(list.FillPath(), 16);
  const std::vector<int32_t> types = RecordTypesOf(list);
  ASSERT_GE(types.size(), 3u);
  EXPECT_EQ(types[0], kVFSBegin);
  EXPECT_EQ(types[1], kVFBrush);  // inserted before the path
  EXPECT_EQ(types[2], kVFPathBegin);
  EXPECT_EQ(RecordAt<VF_BRUSH>(list, 1).foreColor, kRecorderRed);
  int geometries = 0;
  for (size_t i = 0; i < list.GetCount(); ++i) {
    if (list.At(i).GetType() != kVFGBegin) continue;
    ++geometries;
    // Both geometries get their flags from FillPath: filled, with no outline.
    EXPECT_EQ(RecordAt<VF_GBEGIN>(list, i).fill, 1);
    EXPECT_EQ(RecordAt<VF_GBEGIN>(list, i).stroke, 0);
  }
  EXPECT_EQ(geometries, 2);
  list.EndRecording();
}

}  // namespace
