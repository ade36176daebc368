// Arrow keys: with Shift a step is one grid step of the current zoom and puts the leading edge on
// the grid; marked pins and (with the Connection Point tool) connection points move on their own;
// a selection stepped out of the window is scrolled back into sight.
#include <QTest>
#include <cmath>
#include <vector>

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "tests/view/support/view_fixture.h"

namespace {

class ViewNudgeTest : public ViewTest {
 protected:
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(m_view.get(), key, modifiers);
    QTest::keyRelease(m_view.get(), key, modifiers);
  }

  // The box's world bounds.
  static KV_DRECT Bounds(CKVPlaceObject& object) { return object.GetWorldBounds(); }

  // How far a coordinate is from the nearest grid line of the step (the grid starts at 0).
  static double OffGrid(double value, double step) { return std::fabs(value - step * std::round(value / step)); }
};

struct GridStepCase {
  const char* what;
  Qt::Key key;
  double zoom;
};

TEST_F(ViewNudgeTest, ShiftArrowStepsByTheGridStepOfTheZoomAndPutsTheLeadingEdgeOnTheGrid) {
  const GridStepCase cases[] = {
      {"right at 100 %", Qt::Key_Right, 1.0}, {"left at 100 %", Qt::Key_Left, 1.0},
      {"up at 200 %", Qt::Key_Up, 2.0},       {"down at 50 %", Qt::Key_Down, 0.5},
      {"right at 400 %", Qt::Key_Right, 4.0},
  };
  CKVShape* box = AddBox({1000, 1000, 1400, 1300});
  CKVShape* other = AddBox({1600, 1000, 1800, 1200});
  CKalvenView& view = OpenView();
  for (const GridStepCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ZoomTo(c.zoom);
    view.ClearSelection();
    view.Select(box);
    view.Select(other);
    const bool horizontal = c.key == Qt::Key_Left || c.key == Qt::Key_Right;
    const double step = horizontal ? view.GetGridStepX() : view.GetGridStepY();
    // The leading edge starts a pixel off the grid, within the snap's reach.
    const double pixel = std::fabs(view.DeviceToModel({1, 1}).x - view.DeviceToModel({0, 0}).x);
    const KV_DRECT start = Bounds(*box);
    const double edge = c.key == Qt::Key_Left    ? std::min(start.left, start.right)
                        : c.key == Qt::Key_Right ? std::max(start.left, start.right)
                                                 : start.top;
    const double shift = step * std::round(edge / step) - edge + pixel;
    m_document.BeginUserAction(true);
    box->MoveBy(horizontal ? KV_DPOINT{shift, 0.0} : KV_DPOINT{0.0, shift}, nullptr);
    m_document.EndUserAction(false);
    const KV_DRECT before = Bounds(*box);
    const KV_DRECT otherBefore = Bounds(*other);
    const int32_t steps = m_document.GetHistory().GetPosition();
    Press(c.key, Qt::ShiftModifier);
    const KV_DRECT after = Bounds(*box);
    const double moved = horizontal ? after.left - before.left : after.top - before.top;
    // One grid step, less or more the pixel that brought the edge back onto the grid.
    EXPECT_NEAR(std::fabs(moved), step, pixel + 1e-6) << "step " << step;
    EXPECT_GT(std::fabs(moved), step / 2);
    const double edges[] = {after.left, after.right, after.top, after.bottom};
    const double leading = c.key == Qt::Key_Left    ? std::min(after.left, after.right)
                           : c.key == Qt::Key_Right ? std::max(after.left, after.right)
                                                    : 0.0;
    if (horizontal) {
      EXPECT_LT(OffGrid(leading, step), 1e-6) << "the leading edge is on the grid";
    } else {
      EXPECT_TRUE(OffGrid(edges[2], step) < 1e-6 || OffGrid(edges[3], step) < 1e-6)
          << "an edge across the step is on the grid";
    }
    // The other selected box moves by the same amount.
    const KV_DRECT otherAfter = Bounds(*other);
    EXPECT_NEAR(horizontal ? otherAfter.left - otherBefore.left : otherAfter.top - otherBefore.top, moved, 1e-6);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
  }
  // The step is the grid's at the zoom, not a fixed length.
  view.ZoomTo(1.0);
  const double atOne = view.GetGridStepX();
  view.ZoomTo(4.0);
  EXPECT_NE(view.GetGridStepX(), atOne);
}

TEST_F(ViewNudgeTest, MarkedPinsAndConnectionPointsMoveOnTheirOwn) {
  CKVShape* box = AddBox({1000, 1000, 1400, 1300});
  CKVShape* other = AddBox({1600, 1000, 1800, 1200});
  CKalvenView& view = OpenView();
  const double pixel = std::fabs(view.DeviceToModel({1, 0}).x - view.DeviceToModel({0, 0}).x);

  // A marked pin steps onto the grid with Shift (the box's edges lie off it); the unmarked box
  // moves by the same step.
  CKVShape* narrow = AddBox({1050, 1600, 1150, 1900});
  m_document.BeginUserAction(true);
  narrow->MoveBy({pixel, 0.0}, nullptr);
  m_document.EndUserAction(false);
  view.ClearSelection();
  view.Select(narrow);
  view.Select(other);
  ASSERT_TRUE(view.AddPartMarkFor(narrow, KVPartMark{kPartPin, -1, -1, -1, 1}));
  const double step = view.GetGridStepX();
  const double otherPin = other->GetPinXCell().GetDouble();
  Press(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_NEAR(narrow->GetPinXCell().GetDouble(), 1100 + step, 1e-6) << "the pin is on the grid";
  EXPECT_NEAR(other->GetPinXCell().GetDouble(), otherPin + step, 1e-6);

  // With the Connection Point tool the marked connection point moves and the box stays.
  m_document.BeginUserAction(true);
  const int32_t index = box->AddConnectionPoint(&m_document.GetHistory(), {1200, 1000}, -1);
  m_document.EndUserAction(false);
  ASSERT_GE(index, 0);
  view.SetTool(kToolConnectionPoint);
  view.ClearSelection();
  view.Select(box);
  ASSERT_TRUE(view.AddPartMarkFor(box, KVPartMark{kPartConnection, index, -1, -1, 1}));
  KV_DPOINT before{0.0, 0.0};
  ASSERT_TRUE(box->GetConnectionPointWorld(index, before));
  const double pin = box->GetPinXCell().GetDouble();
  Press(Qt::Key_Right);
  KV_DPOINT after{0.0, 0.0};
  ASSERT_TRUE(box->GetConnectionPointWorld(index, after));
  EXPECT_NEAR(after.x, before.x + pixel / 2, 1e-9);
  EXPECT_EQ(box->GetPinXCell().GetDouble(), pin) << "the box itself stays";
  view.SetTool(kToolSelect);
}

TEST_F(ViewNudgeTest, MarkedVerticesOfTheFirstMarkedOutlineMoveTogether) {
  CKalvenView& view = OpenView();
  const double pixelY = view.DeviceToModel({0, 1}).y - view.DeviceToModel({0, 0}).y;
  struct VertexNudgeCase {
    const char* what;
    Qt::KeyboardModifiers keys;
  };
  const VertexNudgeCase cases[] = {{"half a pixel", Qt::NoModifier}, {"onto the grid with Shift", Qt::ShiftModifier}};
  for (const VertexNudgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearSelection();
    CKVShape* box = AddBox({1003, 1007, 1401, 1303});
    CKVShape* later = AddBox({1600, 1000, 1800, 1200});
    auto point = [](CKVShape* shape, int32_t row) {
      return shape->LocalToWorldPoint(shape->GetGeometry(0)->GetRow(row)->GetEndPoint());
    };
    std::vector<KV_DPOINT> before;
    for (int32_t row = 0; row < box->GetGeometry(0)->RowCount(); ++row) before.push_back(point(box, row));
    const KV_DPOINT laterBefore = point(later, 2);
    const double laterPin = later->GetPinYCell().GetDouble();
    view.SetTool(kToolVertex);
    view.Select(box);
    view.Select(later);
    ASSERT_TRUE(view.AddPartMarkFor(box, KVPartMark{kPartVertex, 0, 1, 0, 1}));
    ASSERT_TRUE(view.AddPartMarkFor(box, KVPartMark{kPartVertex, 0, 2, 0, 1}));
    ASSERT_TRUE(view.AddPartMarkFor(later, KVPartMark{kPartVertex, 0, 2, 0, 1}));
    Press(Qt::Key_Down, c.keys);
    const double moved = point(box, 1).y - before[1].y;
    if (c.keys == Qt::NoModifier) {
      EXPECT_NEAR(moved, pixelY / 2, 1e-6);
    } else {
      EXPECT_NEAR(OffGrid(point(box, 1).y, view.GetGridStepY()), 0.0, 1e-6) << "the first marked vertex is on the grid";
      EXPECT_GT(std::fabs(moved), std::fabs(pixelY));
    }
    EXPECT_NEAR(point(box, 2).y - before[2].y, moved, 1e-6) << "both marked vertices take the same step";
    for (int32_t row : {1, 2}) EXPECT_NEAR(point(box, row).x, before[static_cast<size_t>(row)].x, 1e-6) << row;
    EXPECT_NEAR(point(box, 3).y, before[3].y, 1e-6) << "an unmarked vertex stays";
    EXPECT_NEAR(point(later, 2).y, laterBefore.y, 1e-6) << "only the first marked outline moves";
    EXPECT_EQ(later->GetPinYCell().GetDouble(), laterPin) << "an object with marks is not moved whole";
  }
  view.SetTool(kToolSelect);
}

// A connector glued to a stepped box follows it on the screen too: what the steps left in the
// window is what drawing the whole window again shows, not the connector's old route.
TEST_F(ViewNudgeTest, AConnectorGluedToASteppedBoxIsDrawnWhereItNowRuns) {
  CKVShape* box = AddBox({1000, 400, 1300, 600});
  CKVShape* other = AddBox({1000, 1300, 1300, 1500});
  m_document.BeginUserAction(true);
  ASSERT_NE(m_page->DrawConnector(box->GetWorldPin(), other->GetWorldPin()), nullptr);
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  view.InvalidateAll();
  view.ClearSelection();
  view.Select(box);
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Up}) Press(key, Qt::ShiftModifier);
  view.UpdateDirtyArea();
  const QImage stepped = view.GetBackBuffer().copy();
  view.InvalidateAll();
  const QImage& whole = view.GetBackBuffer();
  ASSERT_EQ(stepped.size(), whole.size());
  QRect differing;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      if (whole.pixel(x, y) != stepped.pixel(x, y)) differing |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_TRUE(differing.isEmpty()) << "stale pixels within (" << differing.left() << ", " << differing.top()
                                   << ") to (" << differing.right() << ", " << differing.bottom() << ")";
}

TEST_F(ViewNudgeTest, ASelectionSteppedOutOfTheWindowIsScrolledBackIntoSight) {
  CKVShape* box = AddBox({1000, 1000, 1100, 1100});
  CKalvenView& view = OpenView();
  view.ClearSelection();
  view.Select(box);
  const RECT client = view.GetClientRectDevice();
  // Steps of one grid step until the box would be two windows away.
  for (int i = 0; i < 80; ++i) {
    Press(Qt::Key_Right, Qt::ShiftModifier);
    const KV_DRECT bounds = box->GetWorldBounds();
    const POINT a = view.ModelToDevice({bounds.left, bounds.top});
    const POINT b = view.ModelToDevice({bounds.right, bounds.bottom});
    const bool visible = std::max(a.x, b.x) >= client.left && std::min(a.x, b.x) <= client.right &&
                         std::max(a.y, b.y) >= client.top && std::min(a.y, b.y) <= client.bottom;
    ASSERT_TRUE(visible) << "after step " << i + 1;
  }
}

}  // namespace
