/*
 * Feeds small metafiles, built record by record, to the converter and checks the vector list and
 * the play state that come out. The fixture's Convert plays the bytes into a new list and copies
 * the converter's final state, so a test can look at both recorded shapes and at settings that
 * draw nothing, such as scales or fonts. Record numbers are those of the enhanced metafile format,
 * and expected values are worked out by hand from the header and the mapping. Damaged input is
 * covered at two levels: a bad header refuses the whole file, while a bad record later on is
 * skipped or ends playback with the earlier shapes kept. The text tests also reset the shared
 * drawing context, because aligned text is measured through it.
 */
#include "model/pictures/vector/emf_to_vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/base/draw/measure_port.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/vector/emf_converter.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/pictures/vector/emf_builder.h"
#include "tests/model/pictures/vector/vector_list_types.h"

namespace {

// Cut to ten decimals to agree with the angles the converter writes; the ellipse test compares
// against the same digits without a tolerance.
constexpr double kEmfTestPi = 3.1415926535;

struct EmfFixture : ::testing::Test {
  // Converts into a fresh list.
  bool Convert(const std::vector<uint8_t>& bytes) {
    // Replaces the previous list, so record pointers obtained from First before this call are no
    // longer valid after it.
    m_list = std::make_unique<CKVVectorFormat>();
    CKVEmfConverter converter(*m_list);
    const bool converted = converter.Play(bytes.data(), bytes.size());
    // Copied even when Play fails, because the converter and its state end with this function.
    state = converter.GetState();
    return converted;
  }
  // The first record of a type, or null.
  template <typename R>
  const R* First(int32_t type) const {
    for (const auto& record : List().GetRecords()) {
      // The cast is unchecked: R must be the record struct that belongs to the given type number.
      if (record->GetType() == type) return static_cast<const R*>(record.get());
    }
    return nullptr;
  }
  const CKVVectorFormat& List() const { return *m_list; }
  // The device context's defaults: a black solid pen of weight 1 and a solid white brush.
  void ExpectDefaultPenAndBrush() const {
    const VF_PEN* pen = First<VF_PEN>(kVFPen);
    const VF_BRUSH* brush = First<VF_BRUSH>(kVFBrush);
    // A fatal assertion here leaves this helper only; the calling test goes on with its next line.
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(pen->color.GetWord(), 0x10000000u);
    EXPECT_EQ(pen->weight, 1);
    EXPECT_EQ(pen->pattern, 1);
    EXPECT_EQ(brush->pattern, 1);
    EXPECT_EQ(brush->foreColor.GetWord(), 0x10FFFFFFu);
    EXPECT_EQ(brush->backColor.GetWord(), 0x10FFFFFFu);
  }
  std::unique_ptr<CKVVectorFormat> m_list = std::make_unique<CKVVectorFormat>();
  KVEmfPlayState state;
};

void ExpectEmfPoint(KV_DPOINT actual, double x, double y) {
  EXPECT_NEAR(actual.x, x, 1e-9);
  EXPECT_NEAR(actual.y, y, 1e-9);
}

TEST_F(EmfFixture, DamagedOrForeignBytesAreRefusedWithNothingRecorded) {
  std::vector<uint8_t> header = EmfBuilder().Finish();
  std::vector<uint8_t> notHeader = header;
  // The first four bytes hold the record type, which must be 1 for a header.
  notHeader[0] = 27;
  std::vector<uint8_t> sizeTooLarge = header;
  sizeTooLarge[5] = 0x10;  // claims 4096 + 88 bytes
  std::vector<uint8_t> sizeTooSmall = header;
  // A header built here takes 88 bytes, 8 for type and size and 80 of fields, so a claimed size of
  // 40 cannot hold them.
  sizeTooSmall[4] = 40;
  // Here the size field is intact, but the data ends before the 88 bytes it promises.
  const std::vector<uint8_t> truncated(header.begin(), header.begin() + 60);
  for (const auto& bytes :
       {std::vector<uint8_t>{}, notHeader, sizeTooLarge, sizeTooSmall, truncated}) {
    CKVVectorFormat fresh;
    EXPECT_FALSE(ConvertEmfToVector(bytes.data(), bytes.size(), fresh));
    // A refusal must leave the caller's list as it was: no records and no recording left open.
    EXPECT_EQ(fresh.GetCount(), 0u);
    EXPECT_FALSE(fresh.IsRecording());
  }
}

TEST_F(EmfFixture, HeaderGivesBoundsSizeAndFrameOrigin) {
  EmfHeaderFields header;
  // Frame values are in 0.01 mm and are cut to whole tenths of a millimetre, so 105 counts as 10
  // and 207 as 20.
  header.frame[0] = 105;
  header.frame[1] = 207;
  header.frame[2] = 2105;
  header.frame[3] = 4207;
  header.devicePixels[0] = 1000;
  header.devicePixels[1] = 1000;
  header.deviceMillimeters[0] = 200;  // two units per pixel across
  header.deviceMillimeters[1] = 100;
  ASSERT_TRUE(Convert(EmfBuilder(header).Record(27, {10, 20}).Record(54, {30, 40}).Finish()));
  // 200 mm are 2000 tenths, and spread over 1000 pixels they give 2 per pixel; 100 mm over 1000
  // pixels give 1.
  EXPECT_DOUBLE_EQ(state.unitsPerPixelX, 2.0);
  EXPECT_DOUBLE_EQ(state.unitsPerPixelY, 1.0);
  EXPECT_DOUBLE_EQ(List().m_bounds.right, 100.0);  // (210 - 10) / 2
  EXPECT_DOUBLE_EQ(List().m_bounds.bottom, 400.0);
  ExpectEmfPoint(List().m_size, 100.0, 400.0);
  // The origin is divided by the same factors: 10 / 2 = 5 and 20 / 1 = 20. It is taken off each
  // drawn point, so the move to (10, 20) lands at (5, 0) and the line to (30, 40) at (25, 20).
  ExpectEmfPoint(state.frameOrigin, 5.0, 20.0);
  ExpectEmfPoint(First<VF_GSTART>(kVFGStart)->point, 5.0, 0.0);
  ExpectEmfPoint(First<VF_LINE>(kVFLine)->point, 25.0, 20.0);
}

TEST_F(EmfFixture, HeaderWithoutDeviceSizesKeepsOneUnitPerPixel) {
  EmfHeaderFields header;
  // One axis gets a zero divisor and the other a zero length; both must fall back to 1 instead of
  // an infinite or a zero factor.
  header.devicePixels[0] = 0;
  header.deviceMillimeters[1] = 0;
  ASSERT_TRUE(Convert(EmfBuilder(header).Finish()));
  EXPECT_DOUBLE_EQ(state.unitsPerPixelX, 1.0);
  EXPECT_DOUBLE_EQ(state.unitsPerPixelY, 1.0);
}

TEST_F(EmfFixture, MapModesAndExtentsSetTheScales) {
  struct Case {
    int32_t mode;
    double scaleX;
    double scaleY;
  };
  // Mode 8 scales each axis by viewport over window: 50 / 100 and 200 / 100. Mode 7 uses the
  // smaller factor for both. Modes 3, 4 and 6 have fixed units and ignore the extents: expressed
  // in tenths of a millimetre, 0.01 mm is 0.1, 0.01 inch is 2.54 and 1/1440 inch is 0.176. The
  // unknown mode 9 is stored but scales by 1.
  for (const Case& c :
       {Case{8, 0.5, 2.0}, Case{7, 0.5, 0.5}, Case{3, 0.1, 0.1}, Case{4, 2.54, 2.54},
        Case{6, 0.17638888888888889, 0.17638888888888889}, Case{9, 1.0, 1.0}}) {
    ASSERT_TRUE(Convert(EmfBuilder()
                            .Record(17, {c.mode})
                            .Record(9, {100, 100})  // window extent
                            .Record(11, {50, 200})  // viewport extent
                            .Finish()));
    EXPECT_EQ(state.mapMode, c.mode);
    EXPECT_DOUBLE_EQ(state.mapScaleX, c.scaleX) << c.mode;
    EXPECT_DOUBLE_EQ(state.mapScaleY, c.scaleY) << c.mode;
  }
}

TEST_F(EmfFixture, ScalingAnExtentRecomputesAndAZeroDenominatorChangesNothing) {
  // The viewport extent goes from (50, 200) to (50 * 2 / 1, 200 * 1 / 2) = (100, 100), which
  // matches the window and brings both scales to 1.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(17, {8})
                          .Record(9, {100, 100})
                          .Record(11, {50, 200})
                          .Record(31, {2, 1, 1, 2})  // viewport (100, 100)
                          .Record(32, {1, 0, 1, 1})  // damaged: ignored
                          .Finish()));
  EXPECT_DOUBLE_EQ(state.mapScaleX, 1.0);
  EXPECT_DOUBLE_EQ(state.mapScaleY, 1.0);
  ExpectEmfPoint(state.windowExt, 100.0, 100.0);
}

TEST_F(EmfFixture, MappingSubtractsOriginsAfterTheWorldTransformAndScale) {
  EmfBody world;
  // The six floats are m11, m12, m21, m22, dx and dy, so this transform doubles both axes and then
  // shifts x by 1.
  world.F32(2).F32(0).F32(0).F32(2).F32(1).F32(0);
  // The map mode comes after both origins on purpose: the mapping is applied when a point is
  // drawn, using the settings in force at that moment. The window origin is subtracted before the
  // scale and the viewport origin after it.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(35, world)
                          .Record(10, {1, 1})  // window origin
                          .Record(12, {3, 4})  // viewport origin
                          .Record(17, {3})     // 0.1 per unit
                          .Record(27, {10, 20})
                          .Record(54, {0, 0})
                          .Finish()));
  // ((10 * 2 + 1) - 1) * 0.1 - 3, ((20 * 2) - 1) * 0.1 - 4
  ExpectEmfPoint(First<VF_GSTART>(kVFGStart)->point, -1.0, -0.1);
}

TEST_F(EmfFixture, PolygonFillsAndStrokesInAShapeThatStaysOpen) {
  ASSERT_TRUE(
      Convert(EmfBuilder().Points16(86, {0, 0, 10, 0, 10, 10}).Record(54, {20, 20}).Finish()));
  // The polygon ends its geometry but not its shape. The following line therefore opens a second
  // geometry in the same shape, without repeating the pen and brush records.
  EXPECT_EQ(
      RecordTypesOf(List()),
      (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine, kVFLine,
                            kVFGEnd, kVFGBegin, kVFGStart, kVFLine, kVFGEnd, kVFSEnd}));
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).fill, 1);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).stroke, 1);
  ExpectEmfPoint(RecordAt<VF_GSTART>(List(), 9).point, 10.0, 10.0);  // the polygon's last point
}

TEST_F(EmfFixture, EachPolygonOfAPolyPolygonIsAShapeOfItsOwn) {
  // Builds a record with a polygon count, a total point count, the points per polygon and then six
  // points (i, 2i). The counts are free arguments, so they can be made to contradict the six
  // points.
  const auto polyPoly = [](uint32_t type, std::initializer_list<uint32_t> counts, uint32_t total) {
    EmfBody body;
    body.I32s({0, 0, 0, 0}).U32(static_cast<uint32_t>(counts.size())).U32(total);
    for (uint32_t c : counts) body.U32(c);
    for (int16_t i = 0; i < 6; ++i) body.I16(i).I16(static_cast<int16_t>(i * 2));
    return EmfBuilder().Record(type, body).Finish();
  };
  const std::vector<int32_t> oneShape{kVFSBegin, kVFPen,  kVFBrush, kVFGBegin, kVFGStart,
                                      kVFLine,   kVFLine, kVFGEnd,  kVFSEnd};
  std::vector<int32_t> twoShapes = oneShape;
  twoShapes.insert(twoShapes.end(), oneShape.begin(), oneShape.end());

  ASSERT_TRUE(Convert(polyPoly(91, {3, 3}, 6)));
  EXPECT_EQ(RecordTypesOf(List()), twoShapes);
  // Each shape takes nine records, so index 12 is the second shape's geometry begin, 9 + 3.
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 12).fill, 1);

  // Type 90 is the polyline form of the same layout: stroked but not filled.
  ASSERT_TRUE(Convert(polyPoly(90, {3, 3}, 6)));
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).fill, 0);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).stroke, 1);

  // The first claims 3 + 4 points out of a total of 6, the second a total of 60 where only six are
  // stored. The record is dropped as a whole, so not even the valid first polygon is drawn, and
  // playback still succeeds.
  for (const auto& damaged : {polyPoly(91, {3, 4}, 6), polyPoly(91, {3, 3}, 60)}) {
    ASSERT_TRUE(Convert(damaged));
    EXPECT_EQ(List().GetCount(), 0u);
  }
}

TEST_F(EmfFixture, SavedTransformsComeBackOneLevelAtATime) {
  const auto scale = [](float s) { return EmfBody().F32(s).F32(0).F32(0).F32(s).F32(0).F32(0); };
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(35, scale(2))
                          .Record(34, {-1})  // empty stack: the transform stays
                          .Record(27, {10, 10})
                          .Record(33, {})
                          .Record(35, scale(3))
                          .Record(34, {-1})
                          .Record(54, {20, 20})
                          .Finish()));
  // The move is mapped at scale 2, giving 20. Scale 3 is set after the save and undone by the
  // restore, so the line to 20 is again doubled, to 40.
  ExpectEmfPoint(First<VF_GSTART>(kVFGStart)->point, 20.0, 20.0);
  ExpectEmfPoint(First<VF_LINE>(kVFLine)->point, 40.0, 40.0);
  EXPECT_TRUE(state.transformStack.empty());
}

TEST_F(EmfFixture, ModifyingTheWorldTransformMultipliesOnEitherSide) {
  // A matrix that only shifts x by 10, followed by the mode that says on which side it is
  // multiplied.
  const auto modify = [](int32_t mode) {
    return EmfBody().F32(1).F32(0).F32(0).F32(1).F32(10).F32(0).I32(mode);
  };
  const EmfBody doubled = EmfBody().F32(2).F32(0).F32(0).F32(2).F32(0).F32(0);
  ASSERT_TRUE(Convert(EmfBuilder().Record(35, doubled).Record(36, modify(2)).Finish()));
  EXPECT_FLOAT_EQ(state.world.dx, 20.0F);  // the offset goes through the scale
  ASSERT_TRUE(Convert(EmfBuilder().Record(35, doubled).Record(36, modify(3)).Finish()));
  // Mode 3 applies the new matrix after the existing one, so its offset is not scaled and stays
  // 10.
  EXPECT_FLOAT_EQ(state.world.dx, 10.0F);
  ASSERT_TRUE(Convert(EmfBuilder().Record(35, doubled).Record(36, modify(1)).Finish()));
  // Mode 1 resets the transform to identity, which removes the doubling.
  EXPECT_FLOAT_EQ(state.world.m11, 1.0F);
  const EmfBody notFinite = EmfBody().F32(NAN).F32(0).F32(0).F32(1).F32(0).F32(0);
  ASSERT_TRUE(Convert(EmfBuilder().Record(35, doubled).Record(35, notFinite).Finish()));
  // A transform with one value that is not finite is refused whole, so the earlier scale of 2
  // stays in force.
  EXPECT_FLOAT_EQ(state.world.m11, 2.0F);
}

TEST_F(EmfFixture, BezierRunsBecomeSplinesAndCoincidingSegmentsAreDropped) {
  // Nine points: a start and two full segments of three, with two left over. The first segment
  // lies entirely on the start point and is dropped, and the incomplete third is ignored, so one
  // spline remains.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Points16(85, {0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 10, 0, 10, 5, 5, 6, 6})
                          .Finish()));
  EXPECT_EQ(RecordTypesOf(List()), (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin,
                                                         kVFGStart, kVFSpline, kVFGEnd, kVFSEnd}));
  const auto& spline = RecordAt<VF_SPLINE>(List(), 5);
  ExpectEmfPoint(spline.points[0], 0.0, 0.0);
  ExpectEmfPoint(spline.points[3], 0.0, 10.0);
  // The current point is the end of the last full segment, not one of the leftover points, so
  // later drawing continues from what is visible.
  ExpectEmfPoint(state.currentPoint, 0.0, 10.0);
}

TEST_F(EmfFixture, EllipseIsTwoHalfArcsFromTheRightMiddle) {
  ASSERT_TRUE(Convert(EmfBuilder().Record(42, {0, 0, 100, 50}).Finish()));
  EXPECT_EQ(RecordTypesOf(List()),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFArc, kVFArc,
                                  kVFGEnd, kVFSEnd}));
  // Right edge and half the height: (100, 50 / 2). The outline begins where angle 0 lies, so the
  // arcs run from 0 to pi and from pi to twice pi.
  ExpectEmfPoint(RecordAt<VF_GSTART>(List(), 4).point, 100.0, 25.0);
  const auto& first = RecordAt<VF_ARC>(List(), 5);
  const auto& second = RecordAt<VF_ARC>(List(), 6);
  // Both halves are cut from one ellipse, so the arc stores the full box and not the box of its
  // half.
  ExpectEmfPoint(first.bottomRight, 100.0, 50.0);
  EXPECT_DOUBLE_EQ(first.endAngle, 3.1415926535);
  EXPECT_DOUBLE_EQ(second.startAngle, 3.1415926535);
  EXPECT_DOUBLE_EQ(second.endAngle, 6.283185307);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).fill, 1);
}

TEST_F(EmfFixture, RectangleIsAClosedFilledOutline) {
  ASSERT_TRUE(Convert(EmfBuilder().Record(43, {1, 2, 11, 12}).Finish()));
  EXPECT_EQ(RecordTypesOf(List()),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine,
                                  kVFLine, kVFLine, kVFLine, kVFGEnd, kVFSEnd}));
  // Record 6 is the second line and reaches the corner opposite the start. The right and bottom
  // edges are used as given, with no pixel taken off.
  ExpectEmfPoint(RecordAt<VF_LINE>(List(), 6).point, 11.0, 12.0);
}

TEST_F(EmfFixture, ShapesDrawnBeforeAnySelectionUseTheDefaultPenAndBrush) {
  ASSERT_TRUE(Convert(EmfBuilder().Record(43, {1, 2, 11, 12}).Finish()));
  ExpectDefaultPenAndBrush();
  // Nothing drawn: the default state alone leaves no vector shape.
  ASSERT_TRUE(Convert(EmfBuilder().Record(17, {1}).Finish()));
  EXPECT_EQ(List().GetCount(), 0u);
  // A later shape drawn after the defaults were replaced carries the new state only.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(43, {0, 0, 5, 5})
                          .Record(37, {static_cast<int32_t>(0x80000005)})  // null brush
                          .Record(43, {0, 0, 5, 5})
                          .Finish()));
  // Exactly two brush records are expected: the default solid one for the first rectangle and the
  // null brush, pattern 0, for the second. A third would mean the defaults were written again over
  // the selection.
  std::vector<const VF_BRUSH*> brushes;
  for (const auto& record : List().GetRecords()) {
    if (record->GetType() != kVFBrush) continue;
    brushes.push_back(static_cast<const VF_BRUSH*>(record.get()));
  }
  ASSERT_EQ(brushes.size(), 2u);
  EXPECT_EQ(brushes[0]->pattern, 1);
  EXPECT_EQ(brushes[1]->pattern, 0);
}

TEST_F(EmfFixture, ArcToTurnsByTheArcDirectionAndEndsAtItsEndPoint) {
  struct Case {
    int32_t direction;
    double endAngle;
  };
  // Start at the right middle (angle 0), end at the top middle (angle 3pi/2, y down).
  for (const Case& c : {Case{1, kEmfTestPi / 2.0}, Case{2, -1.5 * kEmfTestPi}}) {
    ASSERT_TRUE(Convert(EmfBuilder()
                            .Record(57, {c.direction})
                            .Record(55, {0, 0, 100, 100, 100, 50, 50, 0})
                            .Points16(88, {60, 0, 70, 0, 80, 0})
                            .Finish()));
    EXPECT_EQ(RecordTypesOf(List()),
              (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine,
                                    kVFArc, kVFSpline, kVFGEnd, kVFSEnd}));
    // The arc joins the current point with a line to its own start before it turns.
    ExpectEmfPoint(RecordAt<VF_LINE>(List(), 5).point, 100.0, 50.0);
    const auto& arc = RecordAt<VF_ARC>(List(), 6);
    EXPECT_NEAR(arc.startAngle, 0.0, 1e-9);
    EXPECT_NEAR(arc.endAngle, c.endAngle, 1e-9) << c.direction;
    // The Bezier run continues from where the arc is drawn to end.
    const KV_DPOINT from = RecordAt<VF_SPLINE>(List(), 7).points[0];
    // Wider tolerance than elsewhere: pi cut to ten decimals misses a quarter turn by about
    // 4.5e-11, which on a radius of 50 is already some 2e-9.
    EXPECT_NEAR(from.x, 50.0, 1e-6);
    EXPECT_NEAR(from.y, 0.0, 1e-6);
  }
}

TEST_F(EmfFixture, CloseFigureDrawsBackToTheLastMove) {
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(27, {5, 5})
                          .Record(54, {15, 5})
                          .Record(54, {15, 15})
                          .Record(61, {})
                          .Finish()));
  // Records 5 and 6 are the two drawn lines; record 7 is the one added by closing the figure, back
  // to the move at (5, 5).
  ExpectEmfPoint(RecordAt<VF_LINE>(List(), 7).point, 5.0, 5.0);
}

// ---- objects ----

EmfBody LogFont(int32_t height, int32_t escapement, int32_t weight, uint8_t italic,
                const std::u16string& face) {
  EmfBody body;
  // Handle 3, then height, width, escapement, orientation and weight in the order of the font
  // structure.
  body.U32(3).I32(height).I32(0).I32(escapement).I32(0).I32(weight);
  body.U8(italic).U8(0).U8(0).U8(1).U8(0).U8(0).U8(0).U8(0);  // charset 1
  // The face name has a fixed field of 32 units; shorter names are padded with zeros.
  return body.Wide(face, 32);
}

TEST_F(EmfFixture, SelectedPensAndBrushesBecomeStateRecords) {
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(38, {1, 1, 3, 0, 0x0000FF})  // dashed red pen, width 3
                          .Record(39, {2, 2, 0x00FF00, 3})     // hatched green brush
                          .Record(37, {1})
                          .Record(37, {2})
                          .Record(43, {0, 0, 10, 10})
                          .Finish()));
  const VF_PEN* pen = First<VF_PEN>(kVFPen);
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(pen->weight, 3);
  // Pattern numbers differ from the metafile's styles: dash style 1 becomes 2, because 0 means no
  // pen and 1 a solid one.
  EXPECT_EQ(pen->pattern, 2);
  EXPECT_EQ(pen->color.GetWord(), 0x100000FFu);
  const VF_BRUSH* brush = First<VF_BRUSH>(kVFBrush);
  ASSERT_NE(brush, nullptr);
  // Hatch 3 becomes pattern 5 for the same reason, leaving 0 for the null brush and 1 for a solid
  // fill.
  EXPECT_EQ(brush->pattern, 5);
  EXPECT_EQ(brush->foreColor.GetWord(), 0x1000FF00u);
}

TEST_F(EmfFixture, StockObjectsSetTheirColoursAndUnlistedOnesChangeNothing) {
  // A handle with the top bit set names a stock object of the system instead of an entry in the
  // file's own table.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(37, {static_cast<int32_t>(0x80000004)})  // black brush
                          .Record(37, {static_cast<int32_t>(0x80000008)})  // null pen
                          .Record(43, {0, 0, 10, 10})
                          .Finish()));
  EXPECT_EQ(First<VF_BRUSH>(kVFBrush)->foreColor.GetWord(), 0x10000000u);
  EXPECT_EQ(First<VF_BRUSH>(kVFBrush)->pattern, 1);
  EXPECT_EQ(First<VF_PEN>(kVFPen)->pattern, 0);

  // Two stock numbers without a pen, brush or font, a handle past the table's 8 entries and an
  // entry never filled. Each selection must leave pen, brush and font alone.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(37, {static_cast<int32_t>(0x80000009)})
                          .Record(37, {static_cast<int32_t>(0x8000000F)})
                          .Record(37, {100})  // beyond the handle table
                          .Record(37, {5})    // empty entry
                          .Record(43, {0, 0, 10, 10})
                          .Finish()));
  ExpectDefaultPenAndBrush();
  EXPECT_TRUE(state.font.face.empty());

  ASSERT_TRUE(Convert(EmfBuilder().Record(37, {static_cast<int32_t>(0x8000000A)}).Finish()));
  // Fonts draw nothing by themselves, so this selection is visible in the play state only.
  EXPECT_EQ(state.font.face, u"Terminal");
  EXPECT_DOUBLE_EQ(state.font.size, 10.0);
}

TEST_F(EmfFixture, DeletedObjectsAreNoLongerSelectable) {
  // Deleting empties the table entry, so the later selection finds nothing and the default pen is
  // used in place of the red one.
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(38, {1, 0, 3, 0, 0x0000FF})
                          .Record(40, {1})
                          .Record(37, {1})
                          .Record(43, {0, 0, 10, 10})
                          .Finish()));
  ExpectDefaultPenAndBrush();
}

TEST_F(EmfFixture, SelectedFontsSetTheStateFont) {
  ASSERT_TRUE(Convert(
      EmfBuilder().Record(82, LogFont(-20, 900, 700, 1, u"Arial")).Record(37, {3}).Finish()));
  EXPECT_EQ(state.font.face, u"Arial");
  // The escapement is in tenths of a degree, so 900 is a quarter turn; the sign is reversed.
  EXPECT_NEAR(state.font.angle, -kEmfTestPi / 2.0, 1e-9);
  // A height of -20 is used by its magnitude, and 72 / 254 turns tenths of a millimetre into
  // points, giving about 5.67.
  EXPECT_NEAR(state.font.size, 20 * 0.28346456692913385, 1e-9);
  // Weight 700 counts as bold and combines with italic into style 3.
  EXPECT_EQ(state.font.style, 3);
  EXPECT_EQ(state.font.charSet, 1);
}

TEST_F(EmfFixture, PatternBrushesTakeTheirPatternAndColours) {
  EmfBody dib;
  // Offsets count from the start of the record: 8 header bytes and these 24 put the bitmap header
  // at 32, and its 48 bytes, 40 plus two table colours, put the bits at 80.
  dib.U32(4).U32(0).U32(32).U32(48).U32(80).U32(32);
  dib.U32(40).I32(8).I32(8).I16(1).I16(1).U32(0).U32(32).I32s({0, 0, 0, 0});  // header
  dib.U8(0x10).U8(0x20).U8(0x30).U8(0).U8(0xFF).U8(0xFF).U8(0xFF).U8(0);      // table
  // Eight rows of 8 one-bit pixels, each padded to 4 bytes, make the 32 bytes declared above.
  for (int i = 0; i < 32; ++i) dib.U8(0);  // all zero bits: inverted, a solid pattern
  ASSERT_TRUE(
      Convert(EmfBuilder().Record(94, dib).Record(37, {4}).Record(43, {0, 0, 5, 5}).Finish()));
  const VF_BRUSH* brush = First<VF_BRUSH>(kVFBrush);
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->pattern, 1);
  // Table entries are stored blue, green, red, so 10 20 30 becomes the word 0x102030 with red
  // lowest. The first entry supplies the background and the second the foreground.
  EXPECT_EQ(brush->backColor.GetWord(), 0x10102030u);
  EXPECT_EQ(brush->foreColor.GetWord(), 0x10FFFFFFu);
}

// ---- text ----

EmfBody TextRecord(int32_t x, int32_t y, const std::u16string& text, uint32_t options = 0,
                   std::initializer_list<int32_t> bounds = {0, 0, 50, 20}) {
  EmfBody body;
  body.I32s(bounds).I32(1).F32(1).F32(1).I32(x).I32(y);
  // The characters start at byte 76 of the record: 8 header bytes and the 68 bytes of fields
  // written here. Any field added before them must move this offset.
  body.U32(static_cast<uint32_t>(text.size())).U32(76).U32(options).I32s({0, 0, 0, 0}).U32(0);
  return body.Wide(text, text.size());
}

class EmfMeasuringPort : public RecordingPort {
 public:
  // Fixed metrics keep the expected positions easy to work out: with 10 per character, the text Hi
  // is 20 wide, and its ascent is 8.
  bool GetFontMetrics(KVFontMetrics* metrics) override {
    metrics->ascent = 8;
    metrics->descent = 2;
    return true;
  }
  int GetCharWidth(int) override { return 10; }
};

struct EmfTextFixture : EmfFixture {
  // The drawing context is shared by all tests, so it is reset on both sides. Otherwise a pointer
  // to a test's local measuring port would outlive that port.
  void SetUp() override { DrawContext() = KVDrawContext{}; }
  void TearDown() override { DrawContext() = KVDrawContext{}; }
};

TEST_F(EmfTextFixture, TextWithoutAlignmentStaysAtItsMappedReferencePoint) {
  ASSERT_TRUE(
      Convert(EmfBuilder().Record(24, {0x0000FF}).Record(84, TextRecord(10, 20, u"Hi")).Finish()));
  const VF_TEXT* text = First<VF_TEXT>(kVFText);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, u"Hi");
  ExpectEmfPoint(text->position, 10.0, 20.0);
  EXPECT_EQ(First<VF_FONT>(kVFFont)->color.GetWord(), 0x100000FFu);
  // The text colour is written twice, in the font record and in a text colours record, and both
  // must agree.
  EXPECT_EQ(First<VF_TEXTCOLORS>(kVFTextColors)->foreColor.GetWord(), 0x100000FFu);
}

TEST_F(EmfTextFixture, AnsiTextIsReadInTheAnsiCodePage) {
  EmfBody body;
  body.I32s({0, 0, 50, 20}).I32(1).F32(1).F32(1).I32(1).I32(2);
  // One byte per character here: 0xE9 is a single letter in the code page. The two zero bytes pad
  // the record to a multiple of four and are not part of the count.
  body.U32(2).U32(76).U32(0).I32s({0, 0, 0, 0}).U32(0).U8('a').U8(0xE9).U8(0).U8(0);
  ASSERT_TRUE(Convert(EmfBuilder().Record(83, body).Finish()));
  EXPECT_EQ(First<VF_TEXT>(kVFText)->text, u"a\u00e9");
}

TEST_F(EmfTextFixture, AlignedTextIsMovedByTheMeasuredWidthAndAscent) {
  EmfMeasuringPort port;
  DrawContext().measurePort = &port;
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(22, {0x18 | 6})  // baseline, centre
                          .Record(84, TextRecord(10, 20, u"Hi"))
                          .Record(22, {2})  // right, top
                          .Record(84, TextRecord(30, 20, u"Hi"))
                          .Finish()));
  std::vector<KV_DPOINT> positions;
  for (const auto& record : List().GetRecords()) {
    if (record->GetType() == kVFText) positions.push_back(static_cast<VF_TEXT&>(*record).position);
  }
  ASSERT_EQ(positions.size(), 2u);
  // Centred: 10 - 20 / 2 = 0. On the baseline: 20 - 8 = 12, which moves the position up to the top
  // of the text.
  ExpectEmfPoint(positions[0], 0.0, 12.0);
  // Right aligned: 30 - 20 = 10. Top alignment leaves y at 20.
  ExpectEmfPoint(positions[1], 10.0, 20.0);
  EXPECT_EQ(port.GetFont(), nullptr);  // the font is deselected again
}

TEST_F(EmfTextFixture, AnOpaqueEmptyTextFillsItsBoundsUnmapped) {
  EmfBody world = EmfBody().F32(3).F32(0).F32(0).F32(3).F32(0).F32(0);
  ASSERT_TRUE(Convert(EmfBuilder()
                          .Record(35, world)
                          .Record(84, TextRecord(0, 0, u"", 2, {5, 5, 10, 10}))
                          .Record(84, TextRecord(0, 0, u"", 0, {5, 5, 10, 10}))  // not opaque
                          .Finish()));
  EXPECT_EQ(RecordTypesOf(List()),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine,
                                  kVFLine, kVFLine, kVFLine, kVFGEnd, kVFSEnd}));
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).fill, 1);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).stroke, 0);
  // The bounds include their last pixel, so 10 becomes an edge at 11. The world scale of 3 is not
  // applied to them, and the second text without the opaque option adds no records.
  ExpectEmfPoint(RecordAt<VF_LINE>(List(), 6).point, 11.0, 11.0);
}

TEST_F(EmfTextFixture, TextWhoseCharactersLieOutsideTheRecordIsSkipped) {
  EmfBody body = TextRecord(10, 20, u"Hi");
  std::vector<uint8_t> bytes = body.Data();
  // The count is at byte 44 of the record, and the body lacks the 8 header bytes. 255 characters
  // would need 510 bytes where four are stored.
  bytes[44 - 8] = 0xFF;  // character count far beyond the record
  ASSERT_TRUE(Convert(EmfBuilder().Record(84, EmfBody().Bytes(bytes)).Finish()));
  EXPECT_EQ(List().GetCount(), 0u);
}

// ---- images ----

// A STRETCHDIBITS of a width x height bitmap at (0, 0) drawn cx x cy.
EmfBody StretchDIBits(int32_t width, int32_t height, uint16_t bitCount,
                      const std::vector<uint8_t>& table, const std::vector<uint8_t>& bits,
                      int32_t cx, int32_t cy) {
  const auto infoSize = static_cast<uint32_t>(40 + table.size());
  EmfBody body;
  // The source size is positive, while the bitmap header below keeps the sign of the height, since
  // a negative height there means rows stored from the top.
  body.I32s({0, 0, cx, cy}).I32(0).I32(0).I32(0).I32(0).I32(width).I32(std::abs(height));
  // The bitmap header follows the 80 bytes of fixed fields and the bits follow the colour table,
  // so both offsets move with the table's size.
  body.U32(80).U32(infoSize).U32(80 + infoSize).U32(static_cast<uint32_t>(bits.size()));
  body.U32(0).U32(0xCC0020).I32(cx).I32(cy);
  body.U32(40).I32(width).I32(height).I16(1).I16(static_cast<int16_t>(bitCount)).U32(0);
  body.U32(static_cast<uint32_t>(bits.size())).I32s({0, 0, 0, 0});
  return body.Bytes(table).Bytes(bits);
}

TEST_F(EmfFixture, BitmapsBecomeRastersWithTheFirstRowAtTheTopEdge) {
  const std::vector<uint8_t> table{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  // Bottom row: white, black; top row: black, white.
  const std::vector<uint8_t> bits{0x80, 0, 0, 0, 0x40, 0, 0, 0};
  ASSERT_TRUE(
      Convert(EmfBuilder().Record(81, StretchDIBits(2, 2, 1, table, bits, 20, 20)).Finish()));
  const VF_RASTER* raster = First<VF_RASTER>(kVFRaster);
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->width, 2);
  EXPECT_EQ(raster->height, 2);
  // Pixels are listed from the top row down, although the file stores the bottom row first: 0x40
  // is black, white and 0x80 is white, black.
  EXPECT_EQ(raster->pixels, (std::vector<uint32_t>{0, 0xFFFFFF, 0xFFFFFF, 0}));
  ExpectEmfPoint(raster->bottomRight, 20.0, 20.0);

  // Drawn upwards: the rows keep their stored order.
  ASSERT_TRUE(
      Convert(EmfBuilder().Record(81, StretchDIBits(2, 2, 1, table, bits, 20, -20)).Finish()));
  EXPECT_EQ(First<VF_RASTER>(kVFRaster)->pixels, (std::vector<uint32_t>{0xFFFFFF, 0, 0, 0xFFFFFF}));
}

TEST_F(EmfFixture, DirectColourPixelsConvertByDepth) {
  struct Case {
    uint16_t bitCount;
    std::vector<uint8_t> bits;
    uint32_t pixel;
  };
  // At 16 bits each channel has 5 bits: 0x7C1F has red and blue at 31, which widen to 255, and
  // 0x0421 has 1 in each, which becomes 8. At 24 and 32 bits the bytes are read lowest first, and
  // the fourth byte of a 32-bit pixel is kept.
  for (const Case& c :
       {Case{16, {0x1F, 0x7C, 0, 0}, 0xFF00FF}, Case{16, {0x21, 0x04, 0, 0}, 0x080808},
        Case{24, {0x11, 0x22, 0x33, 0}, 0x332211},
        Case{32, {0x11, 0x22, 0x33, 0x44}, 0x44332211}}) {
    ASSERT_TRUE(Convert(
        EmfBuilder().Record(81, StretchDIBits(1, 1, c.bitCount, {}, c.bits, 5, 5)).Finish()));
    const VF_RASTER* raster = First<VF_RASTER>(kVFRaster);
    ASSERT_NE(raster, nullptr) << c.bitCount;
    EXPECT_EQ(raster->pixels, std::vector<uint32_t>{c.pixel}) << c.bitCount;
  }
}

TEST_F(EmfFixture, DamagedBitmapsAreSkipped) {
  const std::vector<uint8_t> four{1, 2, 3, 4};
  // The first case would need 400000 bytes of pixels but has four, and the last has a negative
  // width. Sizes have to be checked against the data before pixels are read.
  for (const EmfBody& body : {StretchDIBits(100000, 1, 32, {}, four, 5, 5),  // bits too short
                              StretchDIBits(1, 1, 2, {}, four, 5, 5),        // unknown depth
                              StretchDIBits(-1, 1, 32, {}, four, 5, 5)}) {
    ASSERT_TRUE(Convert(EmfBuilder().Record(81, body).Finish()));
    // A bad bitmap costs its own record only: playback succeeds and no empty shape is left behind.
    EXPECT_EQ(List().GetCount(), 0u);
  }
}

TEST_F(EmfFixture, APatternCopyWithoutBitmapFillsItsRectangle) {
  EmfBody blt;
  // The destination is (2, 3) with a size of 10 x 10, so the far corner is (12, 13). The last
  // value asks for the brush to be copied, which needs no source bitmap.
  blt.I32s({0, 0, 0, 0}).I32(2).I32(3).I32(10).I32(10).U32(0xF00021);
  for (int i = 0; i < 14; ++i) blt.U32(0);  // source position, transform, colours, no bitmap
  ASSERT_TRUE(Convert(EmfBuilder().Record(76, blt).Finish()));
  EXPECT_EQ(RecordTypesOf(List()),
            (std::vector<int32_t>{kVFSBegin, kVFPen, kVFBrush, kVFGBegin, kVFGStart, kVFLine,
                                  kVFLine, kVFLine, kVFLine, kVFGEnd, kVFSEnd}));
  ExpectEmfPoint(RecordAt<VF_LINE>(List(), 6).point, 12.0, 13.0);
  EXPECT_EQ(RecordAt<VF_GBEGIN>(List(), 3).stroke, 0);
}

TEST_F(EmfFixture, PlaybackStopsAtADamagedRecordSizeAndKeepsWhatCameBefore) {
  std::vector<uint8_t> bytes =
      EmfBuilder().Record(43, {0, 0, 10, 10}).Record(43, {0, 0, 5, 5}).Finish();
  // The header takes 88 bytes and the first rectangle 24, and the size field is 4 bytes into the
  // second. It now claims 240 bytes, while 24 and the closing 20 remain.
  bytes[88 + 24 + 4] = 0xF0;  // the second rectangle claims more bytes than remain
  ASSERT_TRUE(Convert(bytes));
  EXPECT_EQ(RecordAt<VF_LINE>(List(), 6).point.x, 10.0);
  // Eleven records are one complete rectangle, shape end included, so stopping early still closes
  // what was open.
  EXPECT_EQ(List().GetCount(), 11u);
}

TEST_F(EmfFixture, UnknownRecordsAreSkipped) {
  // The unknown record is stepped over by its declared size, so the rectangle after it is still
  // found and drawn in full.
  ASSERT_TRUE(Convert(EmfBuilder().Record(70, {1, 2, 3}).Record(43, {0, 0, 10, 10}).Finish()));
  EXPECT_EQ(List().GetCount(), 11u);
}

TEST(EmfImport, ResourceDataKeepsTheNameAndTakesTheListOnlyFromAMetafile) {
  const std::vector<uint8_t> bytes = EmfBuilder().Record(43, {0, 0, 10, 10}).Finish();
  CKVResDataVF data;
  ASSERT_TRUE(data.ImportMetafile(u"drawing.emf", bytes.data(), bytes.size()));
  EXPECT_EQ(data.m_name, u"drawing.emf");
  ASSERT_NE(data.GetList(), nullptr);
  EXPECT_EQ(data.GetList()->GetCount(), 11u);
  EXPECT_FALSE(data.GetList()->IsRecording());

  CKVResDataVF refused;
  CKVResourceID id;
  id.m_name = u"other.emf";
  // Forty bytes cut the 88-byte header short, so the import is refused. The name is taken over all
  // the same, but no half-made list is attached.
  EXPECT_FALSE(refused.ImportMetafileById(id, bytes.data(), 40));
  EXPECT_EQ(refused.m_name, u"other.emf");
  EXPECT_EQ(refused.GetList(), nullptr);
}

}  // namespace
