/*
 * Converts vector pictures into groups of editable shapes and checks rows, styles and positions.
 * ListWriter writes a list record by record, and ShapesFixture puts it into a picture and converts
 * that into a group of the same place and size. List coordinates can thus be followed to the page:
 * at full size, a list point x stands at 450 + x. Damaged or extreme records must be left out
 * without spoiling the rest. The last tests go the whole way round, from a shape to a picture and
 * back, and compare the outlines.
 */
#include "model/drawables/shapes/shape.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/vector/vector_to_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/drawables/rows/line_rows.h"
#include "model/document/export/picture_conversion.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "model/pictures/vector/paint_to_vector.h"
#include "tests/model/document/vector/conversion_fixture.h"

namespace {

// A list of 100 x 100 written record by record, one vector shape at a time.
class ListWriter {
 public:
  // Size and bounds are both 100 x 100, so a picture of that size shows the list at scale 1.
  ListWriter() : m_list(std::make_unique<CKVVectorFormat>()) {
    m_list->m_size = {100, 100};
    m_list->m_bounds = {0, 0, 100, 100};
  }
  ListWriter& Begin() { return Add<VF_SBEGIN>(); }
  ListWriter& End() { return Add<VF_SEND>(); }
  ListWriter& Geometry(uint8_t fill, uint8_t stroke) {
    auto& begin = m_list->Append<VF_GBEGIN>();
    begin.fill = fill;
    begin.stroke = stroke;
    return *this;
  }
  ListWriter& GeometryEnd() { return Add<VF_GEND>(); }
  ListWriter& Start(KV_DPOINT p) {
    m_list->Append<VF_GSTART>().point = p;
    return *this;
  }
  ListWriter& Line(KV_DPOINT p) {
    m_list->Append<VF_LINE>().point = p;
    return *this;
  }
  ListWriter& Arc(KV_DPOINT topLeft, KV_DPOINT bottomRight, double start, double end) {
    auto& arc = m_list->Append<VF_ARC>();
    arc.topLeft = topLeft;
    arc.bottomRight = bottomRight;
    arc.startAngle = start;
    arc.endAngle = end;
    return *this;
  }
  ListWriter& Spline(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT p2, KV_DPOINT p3) {
    auto& spline = m_list->Append<VF_SPLINE>();
    spline.points[0] = p0;
    spline.points[1] = p1;
    spline.points[2] = p2;
    spline.points[3] = p3;
    return *this;
  }
  // Appends a record with its default values, which is enough for pens, brushes and the markers
  // whose fields a test does not care about. Returning the writer lets calls be chained.
  template <typename R>
  ListWriter& Add() {
    m_list->Append<R>();
    return *this;
  }
  CKVVectorFormat& List() { return *m_list; }
  // Hands the list over and leaves the writer empty. Nothing may be written through it afterwards.
  std::unique_ptr<CKVVectorFormat> Take() { return std::move(m_list); }

 private:
  std::unique_ptr<CKVVectorFormat> m_list;
};

// Keeps the result of the latest conversion: whether it succeeded and how often the progress
// callback was called.
struct ShapesFixture : ConversionFixture {
  // Converts a picture of the list placed at (500, 500) with the given size into a group.
  CKVGroup* Convert(ListWriter& writer, double width = 100, double height = 100) {
    // Consumes the writer's list, so each writer can be converted once.
    CKVVFPicture* picture = AddVectorPicture(writer.Take(), {500, 500}, width, height);
    // The group has the picture's pin and size, so a figure keeps its place on the page when it
    // moves from the one to the other.
    auto group = CKVGroup::CreateGroup(page, document.NewObjectId(), {500, 500}, width, height);
    CKVGroup* target = group.get();
    page->AppendPaint(std::move(group));
    m_told = 0;
    // A local object, passed by address; it has to live only as long as the conversion below.
    const KVConversionProgress progress = [this] { ++m_told; };
    m_converted = picture->ConvertToShapes(*target, &document, &progress);
    return target;
  }
  static CKVShape* ShapeAt(CKVGroup& group, int32_t index) {
    // Gives null both for an index without a paint and for a paint that is not a shape, such as a
    // picture.
    CKVPaint* paint = group.GetPaintAt(index);
    return paint != nullptr ? paint->AsShape() : nullptr;
  }
  bool m_converted = false;
  int32_t m_told = 0;
};

TEST_F(ShapesFixture, AnUnboundPictureOrAListWithoutVectorShapesConvertsToNothing) {
  // This picture has no list at all, unlike the next case, where the list exists but is empty.
  CKVVFPicture unbound(page);
  auto group = CKVGroup::CreateGroup(page, document.NewObjectId(), {0, 0}, 10, 10);
  EXPECT_FALSE(unbound.ConvertToShapes(*group, &document, nullptr));
  ListWriter empty;
  EXPECT_EQ(Convert(empty)->GetPaintCount(), 0);
  EXPECT_FALSE(m_converted);
  // A damaged list: a geometry never closed and no VF_SEND.
  ListWriter damaged;
  damaged.Begin().Geometry(1, 1).Start({0, 0}).Line({10, 10});
  // The unfinished figure is dropped as a whole; its sound start and line do not become a shape.
  EXPECT_EQ(Convert(damaged)->GetPaintCount(), 0);
  EXPECT_FALSE(m_converted);
  // This group was not put on the page, so the test clears it itself.
  group->Clear(false);
}

TEST_F(ShapesFixture, FilledGeometriesAreClosedAndOpenOnesStayOpen) {
  struct FillCase {
    uint8_t fill;
    int32_t rows;
    bool filled;
  };
  // The figure has a start and two lines and does not return to its start. Filled, it gets a
  // closing line and so 4 rows; unfilled, it keeps its 3.
  for (const FillCase& c : {FillCase{1, 4, true}, FillCase{0, 3, false}}) {
    ListWriter writer;
    writer.Begin().Add<VF_PEN>().Add<VF_BRUSH>();
    writer.Geometry(c.fill, 1).Start({10, 10}).Line({90, 10}).Line({90, 60}).GeometryEnd().End();
    CKVGroup* group = Convert(writer);
    ASSERT_TRUE(m_converted);
    CKVShape* shape = ShapeAt(*group, 0);
    ASSERT_NE(shape, nullptr);
    const CKVGeometry& section = *shape->GetGeometry(0);
    EXPECT_EQ(section.RowCount(), c.rows);
    EXPECT_EQ(section.IsFilled(), c.filled);
    EXPECT_EQ(shape->GetFillPart().GetPattern(), c.fill != 0 ? 1 : 0);
    // The shape stands where the picture showed the figure: its frame is the figure's box.
    EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 80, 1e-9);
    EXPECT_NEAR(shape->GetHeightCell().GetDouble(), 50, 1e-9);
    const KV_DPOINT corner = shape->LocalToWorldPoint({0, 0});
    // The picture's low corner is 500 - 50 = 450 in both directions, and the figure begins 10
    // further on.
    EXPECT_NEAR(corner.x, 460, 1e-9);
    EXPECT_NEAR(corner.y, 460, 1e-9);
  }
}

TEST_F(ShapesFixture, CircularArcsBecomeArcRowsAndEllipticalOnesEllipseRows) {
  struct ArcCase {
    KV_DPOINT bottomRight;
    uint8_t kind;
  };
  // The box from (20, 20) to (60, 60) is square and makes a circular arc; widened to x = 80 it is
  // 60 by 40 and needs an ellipse row.
  for (const ArcCase& c : {ArcCase{{60, 60}, kRowArcTo}, ArcCase{{80, 60}, kRowEllipseTo}}) {
    ListWriter writer;
    writer.Begin().Add<VF_PEN>().Geometry(0, 1).Start({0, 0});
    writer.Arc({20, 20}, c.bottomRight, 0.0, -1.5).GeometryEnd().End();
    CKVGroup* group = Convert(writer);
    CKVShape* shape = ShapeAt(*group, 0);
    ASSERT_NE(shape, nullptr);
    const CKVGeometry& section = *shape->GetGeometry(0);
    ASSERT_EQ(section.RowCount(), 2);
    EXPECT_EQ(section.GetRow(1)->GetKind(), c.kind);
    // The start row moved onto the arc's start: the right end of the box's middle line.
    const KV_DPOINT start = shape->LocalToWorldPoint(section.GetRow(0)->GetEndPoint());
    // Angle 0 lies on the right edge of the box at half height: y is midway between 20 and 60, so
    // 40. The recorded start at (0, 0) no longer counts.
    EXPECT_NEAR(start.x, 450 + c.bottomRight.x, 1e-6);
    EXPECT_NEAR(start.y, 450 + 40, 1e-6);
  }
}

TEST_F(ShapesFixture, ConsecutiveSplinesMakeOneSplineStartAndAKnotEach) {
  ListWriter writer;
  writer.Begin().Add<VF_PEN>().Geometry(0, 1).Start({0, 0});
  // The second spline starts at (40, 0), where the first one ends, so both can share one run of
  // knots.
  writer.Spline({0, 0}, {10, 20}, {30, 20}, {40, 0}).Spline({40, 0}, {50, -20}, {70, -20}, {80, 0});
  writer.GeometryEnd().End();
  CKVGroup* group = Convert(writer);
  CKVShape* shape = ShapeAt(*group, 0);
  ASSERT_NE(shape, nullptr);
  const CKVGeometry& section = *shape->GetGeometry(0);
  ASSERT_EQ(section.RowCount(), 4);
  // Begin, pen, geometry, start, two splines, geometry end and shape end make eight.
  EXPECT_EQ(m_told, 8);  // once for every record of the vector shape
  EXPECT_EQ(section.GetRow(1)->GetKind(), kRowSplineStart);
  EXPECT_EQ(section.GetRow(2)->GetKind(), kRowSplineKnot);
  EXPECT_EQ(section.GetRow(3)->GetKind(), kRowSplineKnot);
}

TEST_F(ShapesFixture, TextSizeFollowsTheSmallerScaleAndClipsMakeNothing) {
  ListWriter writer;
  writer.Begin();
  auto& font = writer.List().Append<VF_FONT>();
  font.size = 10;
  auto& text = writer.List().Append<VF_TEXT>();
  text.text = u"label";
  text.position = {10, 10};
  // A second vector shape that holds only a clip. It must leave no paint behind, so the group has
  // just the label.
  writer.End().Begin().Add<VF_CLIP>().End();
  // Half the list's width, its full height.
  CKVGroup* group = Convert(writer, 50, 100);
  ASSERT_TRUE(m_converted);
  ASSERT_EQ(group->GetPaintCount(), 1);
  CKVShape* shape = ShapeAt(*group, 0);
  ASSERT_NE(shape, nullptr);
  CKVText* block = shape->FindTextBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetText(), u"label");
  // The scales are 0.5 across and 1 down; the smaller one applies, and size 10 becomes 5.
  EXPECT_EQ(block->GetCharacterRow(0)->GetSize(), 5);
  EXPECT_EQ(shape->GetLinePart().GetPattern(), 0);
  EXPECT_EQ(shape->GetFillPart().GetPattern(), 0);
  // The text's top-left corner is where the list put it, scaled.
  const KV_DPOINT corner = shape->LocalToWorldPoint({0, 0});
  // The picture is 50 wide, so it begins at 500 - 25 = 475, and the text's x of 10 shrinks to 5.
  // Its height is unscaled: 450 + 10.
  EXPECT_NEAR(corner.x, 475 + 5, 1e-6);
  EXPECT_NEAR(corner.y, 450 + 10, 1e-6);
}

TEST_F(ShapesFixture, RastersBecomePicturesAndShortPixelArraysAreRefused) {
  ListWriter writer;
  writer.Begin();
  auto& raster = writer.List().Append<VF_RASTER>();
  raster.topLeft = {0, 0};
  raster.bottomRight = {40, 20};
  raster.width = 2;
  raster.height = 1;
  // Two pixels for a size of 2 x 1, exactly as many as needed. The second raster claims a million
  // and brings none, so only the first becomes a picture.
  raster.pixels = {0x00FF0000, 0x0000FF00};
  writer.End().Begin();
  auto& damaged = writer.List().Append<VF_RASTER>();
  damaged.width = 1000;
  damaged.height = 1000;  // no pixels behind the size
  writer.End();
  CKVGroup* group = Convert(writer);
  ASSERT_EQ(group->GetPaintCount(), 1);
  CKVPaint* picture = group->GetPaintAt(0);
  ASSERT_NE(picture->AsRasterPicture(), nullptr);
  EXPECT_NEAR(picture->GetWidthCell().GetDouble(), 40, 1e-9);
  const KV_DPOINT centre = picture->LocalToWorldPoint({20, 10});
  // The raster covers 40 x 20 from the list's origin. Its centre (20, 10) is therefore at 450 + 20
  // and 450 + 10.
  EXPECT_NEAR(centre.x, 470, 1e-9);
  EXPECT_NEAR(centre.y, 460, 1e-9);
}

TEST_F(ShapesFixture, RecordsWithNumbersPastAnyDrawingAreSkipped) {
  const double nan = std::nan("");
  ListWriter writer;
  // Each unusable record sits between usable ones, to show that it is skipped alone and does not
  // end the figure.
  writer.Begin().Add<VF_PEN>().Geometry(1, 1).Start({0, 0}).Line({nan, 5}).Line({1e300, 0});
  writer.Arc({0, 0}, {10, 10}, INFINITY, 0).Spline({0, 0}, {nan, 0}, {1, 1}, {2, 2});
  writer.Line({50, 50}).GeometryEnd().End();
  writer.Begin();
  // The bad font size and text position make up the whole second vector shape, which therefore
  // adds nothing to the group.
  writer.List().Append<VF_FONT>().size = nan;
  auto& text = writer.List().Append<VF_TEXT>();
  text.text = u"lost";
  text.position = {INFINITY, 0};
  writer.End();
  CKVGroup* group = Convert(writer);
  ASSERT_TRUE(m_converted);
  ASSERT_EQ(group->GetPaintCount(), 1);
  const CKVGeometry& section = *ShapeAt(*group, 0)->GetGeometry(0);
  EXPECT_EQ(section.RowCount(), 3);  // start, the sound line and the closing line

  // A list far smaller than its picture would scale every point past any drawing.
  ListWriter tiny;
  tiny.Begin().Add<VF_PEN>().Geometry(0, 1).Start({0, 0}).Line({1, 1}).GeometryEnd().End();
  // The size is tiny but not zero, so the scale is a finite number: 100 / 1e-300 = 1e302, which
  // would carry the point (1, 1) far out of range.
  tiny.List().m_size = {1e-300, 1e-300};
  EXPECT_EQ(Convert(tiny)->GetPaintCount(), 0);
  EXPECT_FALSE(m_converted);
}

TEST_F(ShapesFixture, AShapeRecordedIntoAPictureConvertsBackWhereItWas) {
  CKVShape* source = AddRectangle(*page, {300, 200}, 80, 40);
  source->GetAngleCell().SetDouble(0.3);
  source->UpdateLocalFrame();
  auto list = std::make_unique<CKVVectorFormat>();
  list->m_size = {80, 40};
  // The shape is its own reference frame, so its angle is not in the list. The picture has to be
  // given the same 0.3 to show the shape where it was.
  ASSERT_TRUE(RecordPaintInFrame(*list, *source, *source));
  CKVVFPicture* picture = AddVectorPicture(std::move(list), {300, 200}, 80, 40);
  picture->GetAngleCell().SetDouble(0.3);
  picture->UpdateLocalFrame();
  std::unique_ptr<CKVGroup> group = ConvertPictureToShapeGroup(*picture, *page);
  ASSERT_NE(group, nullptr);
  CKVShape* copy = ShapeAt(*group, 0);
  ASSERT_NE(copy, nullptr);
  const CKVGeometry& section = *copy->GetGeometry(0);
  // A start and four lines. The last line already returns to the start, so no closing line is
  // added.
  ASSERT_EQ(section.RowCount(), 5);
  for (int32_t r = 0; r < 5; ++r) {
    const KV_DPOINT was =
        source->LocalToWorldPoint(source->GetGeometry(0)->GetRow(r)->GetEndPoint());
    const KV_DPOINT now = copy->LocalToWorldPoint(section.GetRow(r)->GetEndPoint());
    EXPECT_NEAR(now.x, was.x, 1e-6) << r;
    EXPECT_NEAR(now.y, was.y, 1e-6) << r;
  }
  // The list and the picture are both 80 x 40, so the weight comes back unscaled.
  EXPECT_EQ(copy->GetLinePart().GetWeight(), 3);
  EXPECT_EQ(copy->GetFillPart().GetPatColor().GetWord(), 0x10FF0000u);
  group->Clear(false);
}

// The smallest distance from a point to a polyline.
double DistanceToPolyline(KV_DPOINT p, const std::vector<KV_DPOINT>& line) {
  // With fewer than two points the loop does not run and the distance stays infinite, so an empty
  // outline fails the comparison.
  double best = INFINITY;
  for (size_t i = 1; i < line.size(); ++i) {
    const KV_DPOINT a = line[i - 1];
    const KV_DPOINT b = line[i];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // The position of the nearest point along the segment, limited to 0 to 1 so that it stays
    // between the ends. For (0, 0) to (10, 0) and the point (13, 4) it is 1.3, cut to 1, and the
    // distance is 5. A segment of zero length counts as its start point.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    best = std::fmin(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

TEST_F(ShapesFixture, CurvesRecordedIntoAPictureConvertBackOntoTheSameOutline) {
  // Arc, elliptical arc and spline rows of a turned and mirrored shape.
  std::unique_ptr<CKVShape> made = CKVShape::CreatePlainShape(page, document.NewObjectId());
  // Taken before the page becomes the owner; the pointer and the section reference below stay in
  // use after the move.
  CKVShape* source = made.get();
  Place(*source, {400, 300}, 200, 150, 0.4);
  source->GetFlipXCell().SetValue(true);
  CKVGeometry& section = *source->AddGeometry();
  section.SetVisibleValue(1);
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{100, 0});
  arc->GetACell()->SetDouble(50);
  arc->GetBCell()->SetDouble(-30);
  section.AppendRow(std::move(arc));
  auto ellipse = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, KV_DPOINT{100, 100});
  ellipse->GetACell()->SetDouble(140);
  ellipse->GetBCell()->SetDouble(50);
  ellipse->GetCCell()->SetDouble(2.0);
  ellipse->GetDCell()->SetDouble(0.3);
  section.AppendRow(std::move(ellipse));
  section.AppendRow(std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{100, 100}));
  auto knot = std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{0, 150});
  knot->SetControl({20, 100});
  section.AppendRow(std::move(knot));
  section.FlattenAll();
  source->GetLinePart().SetPattern(1);
  source->GetFillPart().SetPattern(0);
  source->GetShadowPart().SetPattern(0);
  source->UpdateLocalFrame();
  page->AppendPaint(std::move(made));

  std::unique_ptr<CKVPaint> picture = ConvertPaintToVFPicture(*source);
  ASSERT_NE(picture, nullptr);
  // The typed pointer is fetched first, because the next line moves the picture to the page.
  CKVVFPicture* added = picture->AsVFPicture();
  page->AppendPaint(std::move(picture));
  std::unique_ptr<CKVGroup> group = ConvertPictureToShapeGroup(*added, *page);
  ASSERT_NE(group, nullptr);
  CKVShape* copy = ShapeAt(*group, 0);
  ASSERT_NE(copy, nullptr);

  std::vector<KV_DPOINT> original;
  section.AppendPoints(original, source);
  std::vector<KV_DPOINT> converted;
  ASSERT_EQ(copy->GetGeometryCount(), 1);
  copy->GetGeometry(0)->FlattenAll();
  copy->GetGeometry(0)->AppendPoints(converted, copy);
  // Curves flattened to many points, not just the rows' end points; otherwise the distances below
  // would say little.
  ASSERT_GT(converted.size(), 10u);
  // Checked in both directions: one alone would accept an outline that covers only part of the
  // other. The limit of 1.0 allows for the two being flattened separately.
  for (const KV_DPOINT& p : converted) EXPECT_LT(DistanceToPolyline(p, original), 1.0);
  for (const KV_DPOINT& p : original) EXPECT_LT(DistanceToPolyline(p, converted), 1.0);
  const CKVGeometry& rows = *copy->GetGeometry(0);
  // The arcs must come back as arc and ellipse rows; a chain of short lines could pass the
  // distance check too.
  EXPECT_EQ(rows.GetRow(1)->GetKind(), kRowArcTo);
  EXPECT_EQ(rows.GetRow(2)->GetKind(), kRowEllipseTo);
  group->Clear(false);
}

}  // namespace
