// The drawing tools' and the vertex editor's drags driven as the view drives them: one user
// action, BeginDrag once, Drag for every pointer move, EndDrag once, in page coordinates.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "shape_ops_fixture.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// The tests drive the drags without a view; sections close within the default capture box.
constexpr CKVTool* kNoView = nullptr;

class ShapeDragTest : public ShapeOpsFixture {
 protected:
  // A square of side 100 whose local coordinates are the page's.
  CKVShape* Square(int32_t id = 1) {
    CKVShape* shape = ShapeAt(id, {50, 50});
    AddSection(*shape, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    return shape;
  }

  static KVShapeDragInput Step(KV_DPOINT vector) {
    KVShapeDragInput input;
    input.vector = vector;
    return input;
  }
  static KVShapeDragInput At(KV_DPOINT point) {
    KVShapeDragInput input;
    input.point = point;
    return input;
  }
};

TEST_F(ShapeDragTest, APolylineEndingOnItsStartClosesAndIsFilledAsOneStep) {
  for (bool lockFilled : {false, true}) {
    SCOPED_TRACE(lockFilled);
    CKVShape* shape = ShapeAt(lockFilled ? 2 : 1, {50, 50});
    AddSection(*shape, {{0, 0}, {100, 0}, {100, 100}});
    if (lockFilled) Protect(*shape, *shape->GetGeometry(0)->GetFilledCell(), u"0");
    const std::string before = DumpShapeGeometry(*shape);
    Act([&](CKVCommandHistory* h) {
      // The tool adds the next segment at the pointer, then drags its end.
      shape->InsertGeometryRow(
          h, 0, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{100, 100}),
          CKVShape::kAppendRow, false, false);
      ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragPolyLine, nullptr, {100, 100}), 1);
      EXPECT_EQ(shape->Drag(Step({-60, 0})), 1);
      EXPECT_EQ(shape->Drag(Step({-38, -98})), 1);
      EXPECT_EQ(shape->EndDrag(h, kNoView, nullptr), 1);
    });
    EXPECT_EQ(shape->GetDragMode(), -1);
    CKVGeometry& section = *shape->GetGeometry(0);
    ASSERT_EQ(section.RowCount(), 4);
    EXPECT_EQ(TextOf(*shape, *section.GetRow(3)->GetXCell()), u"Geometry1.X1");
    EXPECT_EQ(section.IsFilled(), !lockFilled);
    EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 100, 1e-9);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(DumpShapeGeometry(*shape), before);
  }
}

TEST_F(ShapeDragTest, ARectangleDraggedRightToLeftIsTheSameRectangle) {
  const struct {
    KV_DPOINT from, to;
  } cases[] = {{{100, 100}, {300, 200}}, {{300, 200}, {100, 100}}, {{300, 100}, {100, 200}}};
  int32_t id = 1;
  for (const auto& c : cases) {
    CKVShape* shape = ShapeAt(id++, c.from);
    AddSection(*shape, {{0, 0}});
    Act([&](CKVCommandHistory* h) {
      ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragRectangle, nullptr, c.from), 1);
      KVShapeDragInput input;
      input.point = c.from;
      input.corner = c.to;
      EXPECT_EQ(shape->Drag(input), 1);
      // A second point belongs to no box step.
      const KV_DPOINT second{1, 1};
      input.secondPoint = &second;
      EXPECT_EQ(shape->Drag(input), 0);
      EXPECT_EQ(shape->EndDrag(h, kNoView, nullptr), 1);
    });
    EXPECT_DOUBLE_EQ(shape->GetWidthCell().GetDouble(), 200);
    EXPECT_DOUBLE_EQ(shape->GetHeightCell().GetDouble(), 100);
    EXPECT_DOUBLE_EQ(shape->GetPinXCell().GetDouble(), 200);
    EXPECT_DOUBLE_EQ(shape->GetPinYCell().GetDouble(), 150);
  }
}

TEST_F(ShapeDragTest, ALineToolDragMovesTheEnd) {
  CKVShape* shape = ShapeAt(1, {0, 0});
  shape->BuildLineGeometry({0, 0}, {100, 0});
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragLine, nullptr, {100, 0}), 1);
    EXPECT_EQ(shape->Drag(Step({20, 30})), 1);
    EXPECT_EQ(shape->Drag(Step({30, 10})), 1);
    EXPECT_EQ(shape->EndDrag(h, kNoView, nullptr), 1);
  });
  EXPECT_POINT_NEAR(EndOf(*shape), Pt(150, 40));
  EXPECT_POINT_NEAR(BeginOf(*shape), Pt(0, 0));
  EXPECT_EQ(shape->GetGeometry(0)->GetRow(1)->GetFlags() & CKVShape::kRowChangedMark, 0);
}

TEST_F(ShapeDragTest, AnArcLeftStraightBecomesALineWithItsPinHalfway) {
  CKVShape* shape = ShapeAt(1, {0, 0});
  shape->BuildArcGeometry({0, 0}, {100, 0});
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragArc, nullptr, {100, 0}), 1);
    EXPECT_EQ(shape->Drag(At({150, 0})), 1);
    EXPECT_EQ(shape->Drag(At({160, 120})), 1);
    // Back on the line through the begin and the point where the drag began.
    EXPECT_EQ(shape->Drag(At({200, 0})), 1);
    EXPECT_EQ(shape->EndDrag(h, kNoView, nullptr), 1);
  });
  EXPECT_POINT_NEAR(EndOf(*shape), Pt(200, 0));
  EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 200, 1e-9);
  EXPECT_EQ(shape->GetGeometry(0)->GetRow(1)->GetKind(), kRowLineTo);
  EXPECT_EQ(TextOf(*shape, shape->GetLocPinYCell()), u"Height*0.5");
}

TEST_F(ShapeDragTest, TheArcsBulgeSidePicksTheLocalPin) {
  CKVShape* shape = ShapeAt(1, {0, 0});
  shape->BuildArcGeometry({0, 0}, {100, 0});
  const KVPointSelectionList control{{KVHandleHit::kControlPoint, 0, 1, 1}};
  std::vector<double> factors;
  for (double y : {-30.0, 30.0}) {
    SCOPED_TRACE(y);
    Act([&](CKVCommandHistory* h) {
      ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragArc, nullptr, {100, 0}), 1);
      KVShapeDragInput input = At({50, y});
      input.entries = &control;
      EXPECT_EQ(shape->Drag(input), 1);
      const double height = shape->GetHeightCell().GetDouble();
      ASSERT_GT(height, 0.0);
      const double pin = shape->GetLocPinYCell().GetDouble();
      EXPECT_TRUE(pin == 0.0 || pin == height) << pin;
      factors.push_back(pin / height);
      // The pin keeps a generated formula: only its factor changes.
      EXPECT_TRUE(shape->GetLocPinYCell().HasLinkFormula());
      EXPECT_EQ(shape->EndDrag(h, kNoView, nullptr), 1);
    });
  }
  // Crossing the chord moves the pin to the other side of the frame.
  ASSERT_EQ(factors.size(), 2u);
  EXPECT_NE(factors[0], factors[1]);
}

// The end vertex named as the dragged part goes where the pointer goes, with the shape's end
// cells and frame, exactly as a drag without a part does.
TEST_F(ShapeDragTest, AnArcsEndVertexDraggedAsAPartMovesTheEndCellsWithIt) {
  const KVPointSelectionList endVertex{{KVHandleHit::kVertex | KVHandleHit::kOpenEnd, 0, 1, 0}};
  std::vector<std::string> results;
  int32_t id = 1;
  for (const KVPointSelectionList* entries : {static_cast<const KVPointSelectionList*>(nullptr), &endVertex}) {
    SCOPED_TRACE(entries == nullptr ? "no part" : "the end vertex");
    CKVShape* shape = ShapeAt(id++, {0, 0});
    // Drawn as the tool draws it: to the point of the first move, which the arc then runs through.
    shape->BuildArcGeometry({0, 0}, {100, -40});
    Act([&](CKVCommandHistory* h) {
      ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragArc, nullptr, {100, -40}), 1);
      for (KV_DPOINT point : {KV_DPOINT{150, -20}, KV_DPOINT{200, 0}}) {
        KVShapeDragInput input = At(point);
        input.entries = entries;
        EXPECT_EQ(shape->Drag(input), 1);
      }
      EXPECT_EQ(shape->EndDrag(h, kNoView, nullptr), 1);
    });
    EXPECT_POINT_NEAR(shape->GetWorldEnd(), (KV_DPOINT{200, 0}));
    // The circle through (0, 0), (100, -40) and (200, 0) rises 40 above its chord.
    EXPECT_NEAR(shape->GetHeightCell().GetDouble(), 40.0, 1e-6);
    results.push_back(DumpShapeGeometry(*shape));
  }
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], results[1]);
}

TEST_F(ShapeDragTest, DraggedVerticesKeepTheStartExtentUntilTheEnd) {
  CKVShape* shape = Square();
  shape->GetLinePart().SetPattern(0);
  const std::string before = DumpShapeGeometry(*shape);
  const KVPointSelectionList corner{{KVHandleHit::kVertex, 0, 2, 0}};
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(shape->BeginDrag(h, nullptr, CKVShape::kDragVertices, &corner, {100, 100}), 1);
    EXPECT_EQ(shape->Drag(Step({-30, -30})), 1);
    EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 100, 1e-9);
    EXPECT_EQ(shape->Drag(Step({-10, 0})), 1);
    // Moving a corner inward leaves the other corners where they are.
    EXPECT_GE(shape->GetLocalFrame().right - shape->GetLocalFrame().left, 100 - 1e-9);
    EXPECT_EQ(shape->EndDrag(h, kNoView, &corner), 1);
  });
  std::vector<KV_DPOINT> points = WorldPoints(*shape, 0);
  EXPECT_POINT_NEAR(points[2], Pt(60, 70));
  EXPECT_POINT_NEAR(points[1], Pt(100, 0));
  EXPECT_EQ(shape->GetDragMode(), -1);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(DumpShapeGeometry(*shape), before);
}

TEST_F(ShapeDragTest, AVertexDraggedOutOfTheBoxGrowsTheFrame) {
  CKVShape* shape = Square();
  const KVPointSelectionList corner{{KVHandleHit::kVertex, 0, 2, 0}};
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(shape->NudgePoints(h, kNoView, corner, {50, 20}), 1);
  });
  EXPECT_NEAR(shape->GetWidthCell().GetDouble(), 150, 1e-9);
  EXPECT_NEAR(shape->GetHeightCell().GetDouble(), 120, 1e-9);
  EXPECT_POINT_NEAR(WorldPoints(*shape, 0)[2], Pt(150, 120));
  EXPECT_POINT_NEAR(WorldPoints(*shape, 0)[0], Pt(0, 0));
}

TEST_F(ShapeDragTest, RandomDragsAndEditsUndoToTheSameRowsAndCells) {
  CKVShape* shape = ShapeAt(1, {50, 50});
  // An open path, so the polyline tool can go on drawing at its end.
  AddSection(*shape, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  const std::string before = DumpShapeGeometry(*shape);
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> pickEdit(0, 3);
  std::uniform_real_distribution<double> pickMove(-80.0, 80.0);
  int steps = 0;
  for (int i = 0; i < 30; ++i) {
    const int32_t rows = shape->GetGeometry(0)->RowCount();
    std::uniform_int_distribution<int> pickRow(0, rows - 1);
    const KV_DPOINT move{pickMove(random), pickMove(random)};
    const int edit = pickEdit(random);
    Act([&](CKVCommandHistory* h) {
      if (edit <= 1) {
        KVPointSelectionList entries{{KVHandleHit::kVertex, 0, pickRow(random), 0}};
        if (edit == 1) entries.push_back({KVHandleHit::kVertex, 0, pickRow(random), 0});
        ASSERT_EQ(shape->BeginDrag(h, kNoView, CKVShape::kDragVertices, &entries, {0, 0}), 1);
        shape->Drag(Step({move.x / 2, move.y / 2}));
        shape->Drag(Step({move.x / 2, move.y / 2}));
        shape->EndDrag(h, kNoView, &entries);
      } else if (edit == 2) {
        // The polyline tool: a new segment at the last vertex, dragged away.
        KV_DPOINT last = shape->GetGeometry(0)->GetRow(rows - 1)->GetEndPoint();
        shape->InsertGeometryRow(h, 0, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, last),
                                 CKVShape::kAppendRow, false, false);
        shape->LocalToWorld(last);
        ASSERT_EQ(shape->BeginDrag(h, kNoView, CKVShape::kDragPolyLine, nullptr, last), 1);
        shape->Drag(Step(move));
        shape->EndDrag(h, kNoView, nullptr);
      } else if (rows > 3) {
        shape->RemoveVertex(h, 0, pickRow(random));
      }
    });
    ++steps;
    EXPECT_FALSE(ShapeHasNonFiniteValue(*shape));
    if (shape->GetGeometry(0)->IsClosed()) break;  // a closed path takes no more segments
  }
  ASSERT_NE(DumpShapeGeometry(*shape), before);
  for (int i = 0; i < steps; ++i) {
    if (!document.Undo()) break;
  }
  EXPECT_EQ(DumpShapeGeometry(*shape), before);
}

struct SegmentAtStartCase {
  const char* what;
  int32_t mode;
  uint8_t kind;  // of the new row
};

// A segment added at the first vertex of an open path ends on that vertex; the start row is the
// point that follows the pointer, whatever kind the segment is.
TEST_F(ShapeDragTest, ASegmentDrawnAtThePathsStartMovesTheStartAndKeepsTheFormerFirstVertex) {
  const SegmentAtStartCase cases[] = {
      {"line", CKVShape::kDragPolyLine, kRowLineTo},
      {"circular arc", CKVShape::kDragPolyArc, kRowArcTo},
      {"elliptical arc", CKVShape::kDragPolyEllipse, kRowEllipseTo},
  };
  int32_t id = 1;
  for (const SegmentAtStartCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVShape* shape = ShapeAt(id++, {50, 50});
    AddSection(*shape, {{0, 0}, {100, 0}, {100, 100}});
    const std::vector<KV_DPOINT> before = WorldPoints(*shape, 0);
    const KV_DPOINT press = before[0];
    const KV_DPOINT first{press.x - 20, press.y + 30};
    const KV_DPOINT last{press.x - 60, press.y + 50};
    const KVPointSelectionList entries{{KVHandleHit::kVertex | KVHandleHit::kOpenStart, 0, 0, 0}};
    Act([&](CKVCommandHistory* h) {
      KV_DPOINT local = first;
      shape->WorldToLocal(local);
      ASSERT_TRUE(shape->InsertGeometryRowAfter(h, 0, std::make_unique<CKVLineSegment>(c.kind, nullptr, local),
                                                0, true, false));
      ASSERT_EQ(shape->BeginDrag(h, kNoView, c.mode, &entries, first), 1);
      KVShapeDragInput step = c.mode == CKVShape::kDragPolyArc ? At(last) : Step({last.x - first.x, last.y - first.y});
      step.entries = &entries;
      EXPECT_EQ(shape->Drag(step), 1);
      EXPECT_EQ(shape->EndDrag(h, kNoView, &entries), 1);
    });
    const std::vector<KV_DPOINT> after = WorldPoints(*shape, 0);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_POINT_NEAR(after[0], last);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_POINT_NEAR(after[i + 1], before[i]);
    ASSERT_TRUE(document.Undo());
    const std::vector<KV_DPOINT> undone = WorldPoints(*shape, 0);
    ASSERT_EQ(undone.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_POINT_NEAR(undone[i], before[i]);
  }
}

// The circular-arc segment with a second point: its end moves by that vector and the arc keeps
// its shape (a half circle stays a half circle).
TEST_F(ShapeDragTest, ANextArcMovedByASecondPointKeepsItsShape) {
  CKVShape* shape = ShapeAt(1, {50, 50});
  AddSection(*shape, {{0, 0}, {100, 0}});
  const KVPointSelectionList entries{{KVHandleHit::kVertex | KVHandleHit::kOpenEnd, 0, 1, 0}};
  Act([&](CKVCommandHistory* h) {
    KV_DPOINT local{100, 0};
    shape->WorldToLocal(local);
    ASSERT_TRUE(shape->InsertGeometryRow(h, 0, std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, local),
                                         CKVShape::kAppendRow, false, false));
    ASSERT_EQ(shape->BeginDrag(h, kNoView, CKVShape::kDragPolyArc, &entries, {150, 50}), 1);
    KVShapeDragInput step = At({200, 0});
    step.entries = &entries;
    EXPECT_EQ(shape->Drag(step), 1);
    const KV_DPOINT by{100, 0};
    step.secondPoint = &by;
    EXPECT_EQ(shape->Drag(step), 1);
    EXPECT_EQ(shape->EndDrag(h, kNoView, &entries), 1);
  });
  CKVGeometry& section = *shape->GetGeometry(0);
  ASSERT_EQ(section.RowCount(), 3);
  EXPECT_EQ(section.GetRow(2)->GetKind(), kRowArcTo);
  KV_DPOINT end, control;
  shape->GetRowPointWorld(end, 0, 2, 0);
  shape->GetRowPointWorld(control, 0, 2, 1);
  EXPECT_POINT_NEAR(end, (KV_DPOINT{300, 0}));
  EXPECT_POINT_NEAR(control, (KV_DPOINT{200, 100}));
}

TEST_F(ShapeDragTest, ModesTheShapeDoesNotServeAnswerZero) {
  CKVShape* shape = Square();
  EXPECT_EQ(shape->BeginDrag(nullptr, nullptr, 18, nullptr, {0, 0}), 0);
  EXPECT_EQ(shape->GetDragMode(), -1);
  // A 2-D shape has no ends for the line and arc tools.
  EXPECT_EQ(shape->BeginDrag(nullptr, nullptr, CKVShape::kDragLine, nullptr, {0, 0}), 0);
  // A vertex drag of points the shape does not have moves nothing.
  const KVPointSelectionList missing{{KVHandleHit::kVertex, 3, 1, 0},
                                     {KVHandleHit::kVertex, 0, 9, 0}};
  const std::vector<KV_DPOINT> before = WorldPoints(*shape, 0);
  ASSERT_EQ(shape->BeginDrag(nullptr, nullptr, CKVShape::kDragVertices, &missing, {0, 0}), 1);
  EXPECT_EQ(shape->Drag(Step({10, 10})), 0);
  EXPECT_EQ(shape->EndDrag(nullptr, kNoView, &missing), 1);
  const std::vector<KV_DPOINT> after = WorldPoints(*shape, 0);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_POINT_NEAR(after[i], before[i]);
}

}  // namespace

namespace {

class FreehandDragTest : public ShapeOpsFixture {};

TEST_F(FreehandDragTest, KnotsAreAddedOnlyWhereThePathBends) {
  CKVShape* shape = Add(1, {50, 50}, 100, 100);
  shape->BeginSplineGeometry({0, 0});
  const std::string before = DumpShapeGeometry(*shape);
  const int32_t rows = shape->GetGeometry(0)->RowCount();
  ASSERT_EQ(rows, 3);
  int32_t straightRows = 0;
  Act([&](CKVCommandHistory* h) {
    ASSERT_EQ(shape->BeginDrag(h, static_cast<CKVTool*>(nullptr), CKVShape::kDragFreehand, nullptr,
                               {0, 0}),
              1);
    KVShapeDragInput step;
    // A slow, straight stroke: the knot follows, no new one.
    for (double x = 2; x <= 100; x += 2) {
      step.point = {x, 0};
      EXPECT_EQ(shape->Drag(step), 1);
    }
    straightRows = shape->GetGeometry(0)->RowCount();
    // A sharp turn asks for a new knot.
    for (double y = 5; y <= 100; y += 5) {
      step.point = {100, y};
      EXPECT_EQ(shape->Drag(step), 1);
    }
    EXPECT_EQ(shape->EndDrag(h, static_cast<CKVTool*>(nullptr), nullptr), 1);
  });
  EXPECT_EQ(straightRows, rows);
  CKVGeometry& section = *shape->GetGeometry(0);
  EXPECT_GT(section.RowCount(), rows);
  EXPECT_FALSE(ShapeHasNonFiniteValue(*shape));
  for (int32_t r = 0; r < section.RowCount(); ++r)
    EXPECT_EQ(section.GetRow(r)->GetFlags() & kRowMarks, 0) << r;
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(DumpShapeGeometry(*shape), before);
}

}  // namespace
