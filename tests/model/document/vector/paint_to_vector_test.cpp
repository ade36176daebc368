/*
 * Records shapes, connectors and groups into vector lists and checks the records one by one. Each
 * test builds a drawable with the conversion fixture, passes it to Record, and reads the list by
 * position with RecordAt or by type with All. The expected points are in the frame of the recorded
 * drawable, or of the text block if one is given, not in page coordinates. The list belongs to the
 * fixture and lasts until the next Record call.
 */
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/vector/paint_to_vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/base/draw/arrow.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/document/vector/conversion_fixture.h"
#include "tests/model/pictures/vector/vector_list_types.h"

namespace {

// Holds the resource data of the latest recording. The returned list is owned by it, so a second
// Record in the same test invalidates the earlier list and all pointers into it.
struct PaintToVectorFixture : ConversionFixture {
  // Records the drawable through resource data as a vector picture would; null when the data
  // keeps no list.
  const CKVVectorFormat* Record(CKVPaint& drawable, CKVText* text = nullptr) {
    m_data = std::make_unique<CKVResDataVF>();
    const bool recorded = m_data->BuildFromObject(drawable, text);
    // The return value and the presence of a list must agree, whatever the drawable.
    EXPECT_EQ(recorded, m_data->GetList() != nullptr);
    return m_data->GetList();
  }
  // Collects the records of one type in list order. The cast is unchecked, so R must be the struct
  // that belongs to the type number; the pointers refer into the list and do not own anything.
  template <typename R>
  static std::vector<const R*> All(const CKVVectorFormat& list, int32_t type) {
    std::vector<const R*> found;
    for (const auto& record : list.GetRecords()) {
      if (record->GetType() == type) found.push_back(static_cast<const R*>(record.get()));
    }
    return found;
  }
  std::unique_ptr<CKVResDataVF> m_data;
};

void ExpectListPoint(KV_DPOINT actual, double x, double y) {
  EXPECT_NEAR(actual.x, x, 1e-9);
  EXPECT_NEAR(actual.y, y, 1e-9);
}

TEST_F(PaintToVectorFixture, AFilledRectangleIsOneVectorShapeInItsOwnFrame) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  const CKVVectorFormat* list = Record(*shape);
  ASSERT_NE(list, nullptr);
  // The five points of the rectangle give one start and four lines, the last one back to the
  // origin. The positions in this sequence are the indexes used below: 1 for the pen, 2 for the
  // brush, 3 for the geometry, 4 for the start.
  EXPECT_EQ(RecordTypesOf(*list),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine,
                                  kVFLine, kVFLine, kVFLine, kVFGEnd, kVFSEnd}));
  ExpectListPoint(list->m_size, 80, 40);
  const auto& pen = RecordAt<VF_PEN>(*list, 1);
  EXPECT_EQ(pen.weight, 3);
  EXPECT_EQ(pen.pattern, 1);
  const auto& brush = RecordAt<VF_BRUSH>(*list, 2);
  // The fixture's pattern colour arrives as the foreground and its fill colour as the background.
  EXPECT_EQ(brush.foreColor.GetWord(), 0x10FF0000u);
  EXPECT_EQ(brush.backColor.GetWord(), 0x100000FFu);
  const auto& begin = RecordAt<VF_GBEGIN>(*list, 3);
  EXPECT_EQ(begin.fill, 1);
  EXPECT_EQ(begin.stroke, 1);
  ExpectListPoint(RecordAt<VF_GSTART>(*list, 4).point, 0, 0);
  // Record 6 is the second line, which ends at the corner opposite the start. The pin at (300,
  // 200) does not enter into it.
  ExpectListPoint(RecordAt<VF_LINE>(*list, 6).point, 80, 40);
}

TEST_F(PaintToVectorFixture, ARotatedShapeKeepsItsOwnFrameAndAGivenTextBlockIsTheReference) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  shape->GetAngleCell().SetDouble(0.5);
  const CKVVectorFormat* own = Record(*shape);
  ASSERT_NE(own, nullptr);
  ExpectListPoint(RecordAt<VF_LINE>(*own, 6).point, 80, 40);

  // A text block twice as wide, centred on the shape: the list takes its size and frame.
  CKVText* text = shape->GetTextBlock();
  // Pinned at the shape's centre (40, 20) with width 160, the block runs from x = -40 to 120 in
  // the shape's coordinates. The shape's corner at 0 therefore lies at 40 in the block, and y is
  // unchanged because the heights agree.
  Place(*text, {40, 20}, 160, 40);
  const CKVVectorFormat* framed = Record(*shape, text);
  ASSERT_NE(framed, nullptr);
  ExpectListPoint(framed->m_size, 160, 40);
  ExpectListPoint(RecordAt<VF_GSTART>(*framed, 4).point, 40, 0);
}

// The shadow repeats the geometry, so the list holds two starts and two brushes, with the shadow's
// first. A list is drawn in order, and the shape must cover its shadow.
TEST_F(PaintToVectorFixture, AShadowIsRecordedFirstInItsColoursAndOffset) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  shape->GetShadowPart().SetPattern(1);
  shape->GetShadowPart().SetPatColor(KV_COLOR(0x10111111));
  shape->GetShadowPart().SetFillColor(KV_COLOR(0x10222222));
  document.SetShadowOffset(5, 7, false);
  const CKVVectorFormat* list = Record(*shape);
  ASSERT_NE(list, nullptr);
  const auto brushes = All<VF_BRUSH>(*list, kVFBrush);
  const auto pens = All<VF_PEN>(*list, kVFPen);
  const auto starts = All<VF_GSTART>(*list, kVFGStart);
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(brushes.size(), 2u);
  EXPECT_EQ(brushes[0]->foreColor.GetWord(), 0x10111111u);
  EXPECT_EQ(brushes[0]->backColor.GetWord(), 0x10222222u);
  // The shadow's outline takes the shadow's fill colour, not the colour of the shape's line.
  EXPECT_EQ(pens[0]->color.GetWord(), 0x10222222u);
  ExpectListPoint(starts[0]->point, 5, 7);
  EXPECT_EQ(brushes[1]->foreColor.GetWord(), 0x10FF0000u);
  ExpectListPoint(starts[1]->point, 0, 0);
}

TEST_F(PaintToVectorFixture, TextPiecesEndAtTabsAndLineFeedsAndAreRecordedOnce) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 400, 200);
  // With a shadow the geometry is recorded twice. The three pieces counted below show that the
  // text is not doubled along with it.
  shape->GetShadowPart().SetPattern(1);
  CKVText* text = shape->GetTextBlock();
  const std::u16string chars = u"one\ttwo\nthree";
  text->SetTextDirect(chars.data(), static_cast<int32_t>(chars.size()));
  const CKVVectorFormat* list = Record(*shape);
  ASSERT_NE(list, nullptr);
  const auto texts = All<VF_TEXT>(*list, kVFText);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->text, u"one");
  EXPECT_EQ(texts[1]->text, u"two");
  EXPECT_EQ(texts[2]->text, u"three");
  // One font record: the recorder writes it only when it changes.
  EXPECT_EQ(All<VF_FONT>(*list, kVFFont).size(), 1u);
  EXPECT_EQ(All<VF_FONT>(*list, kVFFont)[0]->size, text->GetCharacterRow(0)->GetSize());
}

TEST_F(PaintToVectorFixture, ATextBackgroundIsAFilledRectangleUnlessItHasNoColour) {
  struct BackgroundCase {
    uint32_t word;
    size_t geometries;
  };
  // The two words differ only in the topmost bit. With it clear the background adds a second
  // geometry to the shape's own; with it set there is just the shape's.
  for (const BackgroundCase& c : {BackgroundCase{0x1000FF00, 2}, BackgroundCase{0x9000FF00, 1}}) {
    CKVShape* shape = AddRectangle(*page, {300, 200}, 400, 200);
    CKVText* text = shape->GetTextBlock();
    text->SetTextDirect(u"x", 1);
    text->GetFormat().m_background.SetValue(KV_COLOR(c.word));
    const CKVVectorFormat* list = Record(*shape);
    ASSERT_NE(list, nullptr);
    const auto begins = All<VF_GBEGIN>(*list, kVFGBegin);
    ASSERT_EQ(begins.size(), c.geometries) << std::hex << c.word;
    if (c.geometries == 2) {
      // The background is the later geometry, drawn over the shape's fill, and has no outline of
      // its own.
      EXPECT_EQ(begins[1]->fill, 1);
      EXPECT_EQ(begins[1]->stroke, 0);
    }
  }
}

TEST_F(PaintToVectorFixture, AnEndArrowCutsTheLineBackAndIsDrawnAtItsSize) {
  // A line 200 long along x, an end arrowhead of size code 3 (1.5 times).
  CKVShape* line = AddShape(*page, {100, 100}, 200, 0, {{0, 0}, {200, 0}}, false);
  // Line ends are numbered from 1, with 0 for none, so end 4 is entry 3 of the built-in table used
  // below.
  line->SetLineEnd(nullptr, 4);
  line->SetLineEndsSize(nullptr, 3);
  const CKVVectorFormat* list = Record(*line);
  ASSERT_NE(list, nullptr);
  const CKVArrow& head = BuiltInArrows()[3];
  const KV_DPOINT scaled = head.GetScaledAttachPoint(3);
  const double cut = std::hypot(scaled.x, scaled.y);
  // Guards the test itself: with a cut of zero, a line that was not shortened would look the same
  // as one that was.
  ASSERT_GT(cut, 0.0);
  // The list is at least one unit tall: the line runs through its middle.
  const double lineY = list->m_size.y / 2;
  EXPECT_GT(lineY, 0.0);
  const auto lines = All<VF_LINE>(*list, kVFLine);
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines[0]->point.y, lineY, 1e-9);
  // A head whose line reaches its tip leaves the full 200. Otherwise the end is rounded to a whole
  // unit by adding a half and truncating: a cut of 7.3 would give 193.2 and so 193.
  const double expectedEnd = head.lineToTip != 0 ? 200.0 : std::trunc(200.0 - cut + 0.5000001);
  EXPECT_NEAR(lines[0]->point.x, expectedEnd, 1e-9);
  // The head's figures follow the line as geometries of their own, scaled by 1.5.
  const auto starts = All<VF_GSTART>(*list, kVFGStart);
  // One start for the line itself and one for each figure of the head.
  ASSERT_EQ(starts.size(), 1 + head.figures.size());
  const KV_DPOINT first{double(head.figures[0].start.x), double(head.figures[0].start.y)};
  KV_DPOINT turned = first;
  // The head's point is turned first, then scaled by 1.5 and moved to the line's original end at
  // 200, not to the shortened one.
  RotatePoint(turned, head.GetOutlineEndAngle({{{0, 0}}, {{200, 0}}}, false, 3, 0.0));
  ExpectListPoint(starts[1]->point, 200 + turned.x * 1.5, lineY + turned.y * 1.5);
}

TEST_F(PaintToVectorFixture, AConnectorRunsFromItsBeginToItsEndCutBackUnderItsHead) {
  auto made = std::make_unique<CKVConnector>(page);
  CKVConnector* connector = made.get();
  made->SetId(document.NewObjectId());
  made->InitEndPoints(100, 300, 300, 300);
  // The frame must match the end points: centred on x = 200 with width 200 it starts at 100, so
  // the connector's begin is 0 in its own coordinates and its end is 200.
  Place(*made, {200, 300}, 200, 0);
  made->GetLinePart().SetPattern(1);
  made->GetShadowPart().SetPattern(0);
  made->SetLineBegin(nullptr, 0);
  made->SetLineEnd(nullptr, 4);
  made->SetLineEndsSize(nullptr, 2);
  made->UpdateLocalFrame();
  page->AppendPaint(std::move(made));
  const CKVVectorFormat* list = Record(*connector);
  ASSERT_NE(list, nullptr);
  const double lineY = list->m_size.y / 2;
  const auto starts = All<VF_GSTART>(*list, kVFGStart);
  const auto lines = All<VF_LINE>(*list, kVFLine);
  const auto begins = All<VF_GBEGIN>(*list, kVFGBegin);
  ASSERT_FALSE(starts.empty());
  ASSERT_FALSE(lines.empty());
  ExpectListPoint(starts[0]->point, 0, lineY);
  const CKVArrow& head = BuiltInArrows()[3];
  const KV_DPOINT scaled = head.GetScaledAttachPoint(2);
  const double cut = head.lineToTip != 0 ? 0.0 : std::hypot(scaled.x, scaled.y);
  // The same rounding as for a plain line; without a cut it gives 200.5 truncated to 200.
  ExpectListPoint(lines[0]->point, std::trunc(200 - cut + 0.5000001), lineY);
  EXPECT_EQ(begins[0]->fill, 0);  // the route is stroked only
  EXPECT_EQ(begins[0]->stroke, 1);
  EXPECT_EQ(starts.size(), 1 + head.figures.size());
}

TEST_F(PaintToVectorFixture, GroupsRecordTheirMembersAndNothingRecordedKeepsNoList) {
  auto group = CKVGroup::CreateGroup(page, document.NewObjectId(), {500, 500}, 200, 100);
  CKVGroup* added = group.get();
  page->AppendPaint(std::move(group));
  EXPECT_EQ(Record(*added), nullptr);  // an empty group

  AddRectangle(*added, {50, 50}, 100, 100);
  AddRectangle(*added, {150, 50}, 100, 100);
  const CKVVectorFormat* list = Record(*added);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(All<VF_SBEGIN>(*list, kVFSBegin).size(), 2u);
  // The second member is 100 wide and centred on x = 150, so its left edge is at 100 in the
  // group's coordinates.
  ExpectListPoint(All<VF_GSTART>(*list, kVFGStart)[1]->point, 100, 0);

  // A shape without sections and without text.
  std::unique_ptr<CKVShape> bare = CKVShape::CreatePlainShape(page, document.NewObjectId());
  Place(*bare, {10, 10}, 20, 20);
  EXPECT_EQ(Record(*bare), nullptr);
  bare->Clear(false);
}

}  // namespace

// Recording reads a rounded shape's rows as they stand: the picture keeps the rounded corners
// and the shape keeps them too.
TEST_F(PaintToVectorFixture, ARoundedShapeIsRecordedRoundedAndStaysRounded) {
  CKVShape* shape = AddRectangle(*page, {300, 200}, 80, 40);
  shape->SetCornersRounding(nullptr, 10);
  // Setting the radius alone is not relied on: the rows are computed here, so that they already
  // hold the arcs when the points are copied.
  shape->RecomputeGeometry();
  CKVGeometry& section = *shape->GetGeometry(0);
  // Copies, not references, so that a change made to the rows by the recording would show up
  // below.
  std::vector<std::vector<KV_DPOINT>> rounded;
  for (int32_t r = 0; r < section.RowCount(); ++r) rounded.push_back(section.GetRow(r)->GetPoints());
  ASSERT_GT(rounded[1].size(), 1u) << "the rows hold the corners' arcs";
  const CKVVectorFormat* list = Record(*shape);
  ASSERT_NE(list, nullptr);
  size_t lines = 0;
  for (const auto& record : list->GetRecords()) lines += record->GetType() == kVFLine;
  // A sharp rectangle records exactly four lines, so more than four means that the arcs went into
  // the list as short segments.
  EXPECT_GT(lines, 4u);
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    const std::vector<KV_DPOINT>& now = section.GetRow(r)->GetPoints();
    ASSERT_EQ(now.size(), rounded[static_cast<size_t>(r)].size()) << r;
    for (size_t i = 0; i < now.size(); ++i) {
      // Compared exactly, without a tolerance, because the recording must leave the rows untouched
      // and not merely compute similar values again.
      EXPECT_EQ(now[i].x, rounded[static_cast<size_t>(r)][i].x);
      EXPECT_EQ(now[i].y, rounded[static_cast<size_t>(r)][i].y);
    }
  }
}
