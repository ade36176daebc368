/*
 * Checks edits to a shape's frame, sections and rows, and that undo and redo bring back the exact
 * geometry. Edits that should be undoable run between BeginUserAction and EndUserAction with the
 * document's history passed in; passing a null history changes the shape without a record. Most
 * undo checks compare text dumps of the geometry taken before and after. The last test makes
 * random edits and keeps one dump per history position as the expected state.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// One user action around `edit`, as the views run the geometry commands.
template <class Edit>
void RunUserAction(ShapeEditingDocument& fixture, Edit edit) {
  // Whatever the edit records between these two calls becomes one step, so a single Undo takes all
  // of it back.
  fixture.Document().BeginUserAction(true);
  edit(fixture.History());
  fixture.Document().EndUserAction(false);
}

TEST(ShapeFrameFit, MovedRowsComeBackAndThePinFollows) {
  ShapeEditingDocument fixture;
  // The arguments are the pin's x and y, then width and height.
  fixture.SetFrame(100, 100, 100, 50);
  fixture.AddPolyline({{10, 0}, {110, 0}, {110, 50}, {10, 50}, {10, 0}});
  CKVShape& shape = fixture.Shape();
  RunUserAction(fixture, [&](CKVCommandHistory* history) { shape.FitFrameToGeometry(history, true); });
  // The rows span x from 10 to 110, so fitting shifts them by -10 to start at 0. The pin moves
  // from 100 to 110 in return, which keeps the drawing in place on the page; the size stays at 100
  // by 50.
  EXPECT_DOUBLE_EQ(shape.GetGeometry(0)->GetRow(0)->GetEndPoint().x, 0.0);
  EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 110.0);
  EXPECT_DOUBLE_EQ(shape.GetPinYCell().GetDouble(), 100.0);
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 100.0);
  ASSERT_TRUE(fixture.Document().Undo());
  // Rows and pin changed together and must come back together, or the shape would appear shifted
  // by 10.
  EXPECT_DOUBLE_EQ(shape.GetGeometry(0)->GetRow(0)->GetEndPoint().x, 10.0);
  EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 100.0);
}

TEST(ShapeFrameFit, LocksAndOneDimensionalShapesKeepTheirSize) {
  {
    SCOPED_TRACE("LockCalcWH");
    ShapeEditingDocument fixture;
    fixture.SetFrame(100, 100, 100, 50);
    fixture.AddPolyline({{0, 0}, {300, 0}, {300, 200}});
    // The rows reach to 300 by 200, far beyond the frame, yet with this lock neither the fit nor
    // ApplyFrameBox may change the 100 by 50 size, and the pin stays too.
    fixture.Shape().GetLockCell(kPropLockCalcWH)->SetBool(true);
    fixture.Shape().FitFrameToGeometry(nullptr, true);
    EXPECT_DOUBLE_EQ(fixture.Shape().GetWidthCell().GetDouble(), 100.0);
    EXPECT_DOUBLE_EQ(fixture.Shape().GetHeightCell().GetDouble(), 50.0);
    fixture.Shape().ApplyFrameBox({0, 0}, {300, 200});
    EXPECT_DOUBLE_EQ(fixture.Shape().GetWidthCell().GetDouble(), 100.0);
    EXPECT_DOUBLE_EQ(fixture.Shape().GetPinXCell().GetDouble(), 100.0);
  }
  {
    SCOPED_TRACE("1-D");
    ShapeEditingDocument fixture;
    CKVShape& shape = fixture.Shape();
    shape.BuildLineGeometry({0, 0}, {100, 0});
    // The extra row leaves the line's axis by 30, so the fit raises the height from 0 to 30 while
    // the width stays at 100.
    shape.PathLineTo(100, 30);
    shape.FitFrameToGeometry(nullptr, true);
    EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 100.0);
    EXPECT_DOUBLE_EQ(shape.GetHeightCell().GetDouble(), 30.0);
    // A height change below 1e-6 leaves the frame alone.
    shape.GetGeometry(0)->GetRow(2)->SetEndPoint(100, 30 + 1e-7);
    shape.FitFrameToGeometry(nullptr, true);
    EXPECT_DOUBLE_EQ(shape.GetHeightCell().GetDouble(), 30.0);
  }
  {
    SCOPED_TRACE("no rows");
    ShapeEditingDocument fixture;
    fixture.SetFrame(100, 100, 100, 50);
    // A section without rows has no extent to fit, so both calls must leave the frame finite and
    // unchanged.
    fixture.Shape().InsertGeometry(std::make_unique<CKVGeometry>(), nullptr, -1);
    fixture.Shape().FitFrameToGeometry(nullptr, true);
    fixture.Shape().UpdateLocalFrame();
    EXPECT_FALSE(ShapeHasNonFiniteValue(fixture.Shape()));
    EXPECT_DOUBLE_EQ(fixture.Shape().GetWidthCell().GetDouble(), 100.0);
  }
}

TEST(ShapeSections, InsertAppendsOutOfRangeAndUndoDeletesTheLast) {
  // With one section present, -1, the count itself and a larger index must all append.
  for (int32_t index : {-1, 1, 5}) {
    SCOPED_TRACE(index);
    ShapeEditingDocument fixture;
    fixture.SetFrame(50, 50, 100, 100);
    fixture.AddPolyline({{0, 0}, {100, 100}});
    CKVShape& shape = fixture.Shape();
    RunUserAction(fixture, [&](CKVCommandHistory* history) {
      shape.InsertGeometry(shape.NewGeometry(7, 7), history, index);
    });
    ASSERT_EQ(shape.GetGeometryCount(), 2);
    // The start at 7 identifies the new section: it has to be at index 1, behind the old one,
    // which starts at 0.
    EXPECT_DOUBLE_EQ(shape.GetGeometry(1)->GetRow(0)->GetEndPoint().x, 7.0);
    ASSERT_TRUE(fixture.Document().Undo());
    ASSERT_EQ(shape.GetGeometryCount(), 1);
    // Undo must take away the added section and not the one that was there before.
    EXPECT_DOUBLE_EQ(shape.GetGeometry(0)->GetRow(0)->GetEndPoint().x, 0.0);
    ASSERT_TRUE(fixture.Document().Redo());
    EXPECT_EQ(shape.GetGeometryCount(), 2);
  }
}

TEST(ShapeSections, DeletingTheOnlySectionLeavesTheFrame) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{20, 20}, {60, 80}});
  CKVShape& shape = fixture.Shape();
  const std::string before = DumpShapeGeometry(shape);
  RunUserAction(fixture, [&](CKVCommandHistory* history) { shape.DeleteGeometry(history, 0); });
  EXPECT_EQ(shape.GetGeometryCount(), 0);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(shape), before);
  // Out of range takes the last section; undo appends it again.
  fixture.AddPolyline({{0, 0}, {10, 10}});
  const std::string two = DumpShapeGeometry(shape);
  // Only indexes 0 and 1 exist, so 9 falls back to section 1.
  RunUserAction(fixture, [&](CKVCommandHistory* history) { shape.DeleteGeometry(history, 9); });
  EXPECT_EQ(shape.GetGeometryCount(), 1);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(shape), two);
}

TEST(ShapeRows, RowAfterTheStartAndItsUndo) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}});
  CKVShape& shape = fixture.Shape();
  const std::string before = DumpShapeGeometry(shape);
  RunUserAction(fixture, [&](CKVCommandHistory* history) {
    // The index names the row to insert after: 0 puts the new row at index 1, between the start
    // row and the old first line.
    shape.InsertGeometryRow(history, 0, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{0, 50}),
                            0, false, false);
  });
  ASSERT_EQ(shape.GetGeometry(0)->RowCount(), 4);
  EXPECT_DOUBLE_EQ(shape.GetGeometry(0)->GetRow(1)->GetEndPoint().y, 50.0);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(shape), before);
}

TEST(ShapeRows, DeletingTheOnlyKnotTakesItsSplineStartAlong) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {50, 0}});
  CKVShape& shape = fixture.Shape();
  CKVGeometry* section = shape.GetGeometry(0);
  // The section now holds start, line, spline start and one knot, at indexes 0 to 3.
  section->AppendRow(std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{50, 0}));
  section->AppendRow(std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{100, 50}));
  const std::string before = DumpShapeGeometry(shape);
  RunUserAction(fixture, [&](CKVCommandHistory* history) {
    // Removing knot 3 would leave spline start 2 with nothing to lead to, so both go and the count
    // drops from 4 to 2.
    shape.DeleteGeometryRow(history, 0, 3, false, false);
  });
  ASSERT_EQ(section->RowCount(), 2);
  EXPECT_EQ(section->GetRow(1)->GetKind(), kRowLineTo);
  ASSERT_TRUE(fixture.Document().Undo());
  ASSERT_EQ(section->RowCount(), 4);
  // One undo restores both rows, and in order: the spline start has to come before its knot.
  EXPECT_EQ(section->GetRow(2)->GetKind(), kRowSplineStart);
  EXPECT_EQ(section->GetRow(3)->GetKind(), kRowSplineKnot);
  EXPECT_EQ(DumpShapeGeometry(shape), before);
}

TEST(ShapeRows, DeletingAStartRowBeforeASplineMovesItOntoTheFirstKnot) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}});
  CKVShape& shape = fixture.Shape();
  CKVGeometry* section = shape.GetGeometry(0);
  section->AppendRow(std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{0, 0}));
  section->AppendRow(std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{40, 30}));
  section->AppendRow(std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{100, 0}));
  const std::string before = DumpShapeGeometry(shape);
  RunUserAction(fixture, [&](CKVCommandHistory* history) {
    // The rows are start (0, 0), spline start (0, 0), and knots (40, 30) and (100, 0). Deleting
    // row 0 uses up the first knot: the start and the spline start both move to (40, 30), and the
    // knot at (100, 0) remains, making three rows.
    shape.DeleteGeometryRow(history, 0, 0, false, false);
  });
  ASSERT_EQ(section->RowCount(), 3);
  EXPECT_EQ(section->GetRow(0)->GetKind(), kRowStart);
  EXPECT_EQ(section->GetRow(1)->GetKind(), kRowSplineStart);
  EXPECT_DOUBLE_EQ(section->GetRow(0)->GetEndPoint().x, 40.0);
  EXPECT_DOUBLE_EQ(section->GetRow(1)->GetEndPoint().y, 30.0);
  ASSERT_TRUE(fixture.Document().Undo());
  // The undo has to restore the two moved points as well as the lost row.
  EXPECT_EQ(DumpShapeGeometry(shape), before);
}

// Random geometry edits, each one user action, undone and redone at random: the shape always
// equals its state at the history's position.
class RandomGeometryEditor {
 public:
  // Keeps a reference to the fixture, which must outlive the editor. The seed fixes the
  // generator's sequence, so a failing run can be repeated.
  RandomGeometryEditor(ShapeEditingDocument& fixture, uint32_t seed)
      : m_fixture(fixture), m_random(seed) {}

  // Gives a value from 0 to n - 1. n must be positive, since 0 would divide by zero; the callers
  // check their counts first.
  int32_t Pick(int32_t n) { return static_cast<int32_t>(m_random() % static_cast<uint32_t>(n)); }
  // Multiples of 5 from -50 (pick 0) to 150 (pick 40), so points also fall outside a 100 by 100
  // frame on either side.
  double Coordinate() { return Pick(41) * 5.0 - 50.0; }

  // Makes one randomly chosen edit, or none when the shape has too few rows or too many sections
  // for it. The caller therefore has to look at the recording group to learn whether anything was
  // recorded.
  void OneEdit(CKVCommandHistory* history) {
    CKVShape& shape = m_fixture.Shape();
    const int32_t sections = shape.GetGeometryCount();
    // Without sections, Pick(0) would divide by zero, so index 0 is used; the lookup may then give
    // null, which counts as zero rows and turns the row edits off.
    const int32_t s = sections > 0 ? Pick(sections) : 0;
    CKVGeometry* section = shape.GetGeometry(s);
    const int32_t rows = section != nullptr ? section->RowCount() : 0;
    switch (Pick(11)) {
      case 9:
        if (rows > 1) {
          // Skips the start row: with 4 rows this gives 1 to 3.
          const int32_t r = 1 + Pick(rows - 1);
          KV_DPOINT point = section->GetRow(r)->GetEndPoint();
          // Row points are local, but the split expects a world point, so it is converted first.
          shape.LocalToWorld(point);
          shape.SplitGeometryAtPoint(s, r, point, history);
        }
        break;
      case 10:
        if (rows > 1) {
          const int32_t r = 1 + Pick(rows - 1);
          const KV_DPOINT from = section->GetRow(r - 1)->GetEndPoint();
          const KV_DPOINT to = section->GetRow(r)->GetEndPoint();
          // The point halfway between the ends of two neighbouring rows; the insertion is then
          // told the earlier row, r - 1.
          KV_DPOINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
          shape.LocalToWorld(middle);
          shape.InsertVertexAtPoint(history, s, middle, kRowLineTo, r - 1, false);
        }
        break;
      case 0:
        if (rows > 0) {
          // Half the picks append outright. The others give an index from 1 to the row count,
          // whose top value is one past the last row, so that edge is tried too.
          shape.InsertGeometryRow(history, s,
                                  std::make_unique<CKVLineSegment>(kRowLineTo, nullptr,
                                                                   KV_DPOINT{Coordinate(), Coordinate()}),
                                  Pick(2) == 0 ? CKVShape::kAppendRow : 1 + Pick(rows), false, false);
        }
        break;
      case 1:
        // Never picks row 0, so the start row stays, and needs three rows so that a short section
        // is not emptied.
        if (rows > 2) shape.DeleteGeometryRow(history, s, 1 + Pick(rows - 1), false, false);
        break;
      case 2:
        if (rows > 1) shape.InsertVertexRow(history, s, 1 + Pick(rows - 1), false, nullptr);
        break;
      case 3:
        if (rows > 2) shape.DeleteVertexRow(history, s, 1 + Pick(rows - 1));
        break;
      case 4:
        if (rows > 2) shape.RemoveVertex(history, s, 1 + Pick(rows - 1));
        break;
      case 5:
        // This case and the default one add nothing once there are four sections, which keeps the
        // shape and its dumps small.
        if (sections < 4) shape.InsertDiagonalSection(history);
        break;
      case 6:
        // The index may equal the section count, which is out of range and takes the last section.
        // At least two sections are required, so one is left.
        if (sections > 1) shape.DeleteGeometry(history, Pick(sections + 1));
        break;
      case 7:
        if (rows > 1) {
          // Moves the row directly, so the shape has to be refreshed afterwards. The refresh gets
          // the same history and so is undone in the same step.
          shape.GetGeometry(s)->GetRow(1 + Pick(rows - 1))->Translate(
              {Coordinate(), Coordinate()}, &shape, history, true);
          shape.RefreshGeometry(history);
        }
        break;
      default:
        if (sections < 4) {
          // The index runs from -1 to the section count. With two sections that is -1 to 2, where
          // -1 and 2 both append.
          shape.InsertGeometry(shape.NewGeometry(Coordinate(), Coordinate()), history,
                               Pick(sections + 2) - 1);
        }
        break;
    }
  }

 private:
  ShapeEditingDocument& m_fixture;
  std::mt19937 m_random;
};

// Plays random edits, undos and redos and checks the shape after each round against the dump
// stored for the history's position.
void RunRandomGeometryHistory(uint32_t seed, int32_t rounds) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(200, 200, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  fixture.AddPolyline({{20, 20}, {80, 60}});
  CKVShape& shape = fixture.Shape();
  CKVCommandHistory& history = fixture.Document().GetHistory();
  RandomGeometryEditor editor(fixture, seed);
  // Holds one more entry than the history has steps: states[p + 1] is the shape at position p, and
  // position -1, before the first step, maps to states[0].
  std::deque<std::string> states{DumpShapeGeometry(shape)};
  for (int32_t round = 0; round < rounds; ++round) {
    const int32_t choice = editor.Pick(10);
    // Picks 0 and 1 ask for undo, 2 and 3 for redo, and the rest edit. An undo that is not
    // possible falls through to redo if there is one, otherwise to an edit.
    if (choice < 2 && history.CanUndo()) {
      ASSERT_TRUE(fixture.Document().Undo());
    } else if (choice < 4 && history.CanRedo()) {
      ASSERT_TRUE(fixture.Document().Redo());
    } else {
      // Read before the action, because ending it moves the position.
      const int32_t before = history.GetPosition();
      fixture.Document().BeginUserAction(true);
      editor.OneEdit(&history);
      // Has to be read while the action is still open. An edit that recorded nothing adds no step,
      // so the stored states must stay as they are.
      const bool recorded = !history.GetRecordingGroup()->empty();
      fixture.Document().EndUserAction(false);
      if (recorded) {
        // Drops the states of steps that can no longer be redone. At position 1 with 4 steps there
        // are 5 states: 3 are kept, for positions -1 to 1, and the new one makes 4, matching 3
        // steps. The loop below drops the oldest states if the history holds fewer steps than
        // that.
        states.resize(static_cast<size_t>(before + 2));
        states.push_back(DumpShapeGeometry(shape));
        while (states.size() > history.GetSteps().size() + 1) states.pop_front();
      }
    }
    ASSERT_EQ(states.size(), history.GetSteps().size() + 1) << "round " << round;
    // Also runs after rounds that recorded nothing, so an edit that changes the shape without
    // recording it fails here.
    ASSERT_EQ(DumpShapeGeometry(shape), states[static_cast<size_t>(history.GetPosition() + 1)])
        << "seed " << seed << " round " << round;
    ASSERT_FALSE(ShapeHasNonFiniteValue(shape)) << "seed " << seed << " round " << round;
  }
}

TEST(ShapeGeometryUndo, RandomEditsUndoAndRedoToEachStep) {
  // Each seed starts with a new document. A failed ASSERT returns only from the helper, so the
  // remaining seeds still run.
  for (uint32_t seed = 1; seed <= 6; ++seed) RunRandomGeometryHistory(seed, 120);
}

}  // namespace
