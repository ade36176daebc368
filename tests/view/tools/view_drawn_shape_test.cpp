// Shapes drawn with the frame tools are whole shapes: their outline fills the dragged box as a
// resize to that size would leave it, a click anywhere inside takes them, connectors glued to them
// follow their moves and resizes, and the saved document reads back the same.
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "tests/support/document_bytes.h"
#include "tests/view/support/view_fixture.h"

namespace {

class ViewDrawnShapeTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Exact model points: the grid stays out of these gestures.
    m_document.SetOptionFlag(0x1, false, false);
  }

  // A drag as a hand makes it: a first small step, then on to the end in a few moves.
  void DragAlong(CKalvenView& view, KV_DPOINT from, KV_DPOINT to) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(from));
    QTest::mouseMove(&view, At({from.x + 20, from.y + 15}));
    for (double t : {0.3, 0.7, 1.0}) {
      QTest::mouseMove(&view, At({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(to));
  }

  CKVShape* Draw(int32_t tool, KV_DPOINT from, KV_DPOINT to) {
    m_view->SetTool(tool);
    DragAlong(*m_view, from, to);
    CKVPaint* drawn = m_view->GetSelectedObject(0);
    return drawn != nullptr ? drawn->AsShape() : nullptr;
  }

  // What a click with the pointer tool at the device point selects.
  static CKVPaint* ClickSelects(CKalvenView& view, QPoint device) {
    view.SetTool(kToolSelect);
    view.ClearSelection();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, device);
    return view.GetSelectionCount() == 1 ? view.GetSelectedObject(0) : nullptr;
  }
};

// The frame of an unturned shape on the page.
KV_DRECT FrameOf(CKVPaint* shape) {
  const double x = shape->GetPinXCell().GetDouble() - shape->GetLocPinXCell().GetDouble();
  const double y = shape->GetPinYCell().GetDouble() - shape->GetLocPinYCell().GetDouble();
  return {x, y, x + shape->GetWidthCell().GetDouble(), y + shape->GetHeightCell().GetDouble()};
}

// How far a point lies from the nearest edge of a box (0 on an edge).
double DistanceToEdge(KV_DRECT box, KV_DPOINT p) {
  const bool insideX = p.x >= box.left && p.x <= box.right;
  const bool insideY = p.y >= box.top && p.y <= box.bottom;
  const double dx = std::min(std::fabs(p.x - box.left), std::fabs(p.x - box.right));
  const double dy = std::min(std::fabs(p.y - box.top), std::fabs(p.y - box.bottom));
  if (insideX && insideY) return std::min(dx, dy);
  if (insideX) return dy;
  if (insideY) return dx;
  return std::hypot(dx, dy);
}

// Whether a connector's drawn path runs between its end cells: a routed one's route is what it
// paints.
bool PathFollowsEnds(CKVPaint* connector) {
  CKVSmartConnector* smart = connector->AsSmartConnector();
  if (smart == nullptr) return true;
  std::vector<KV_DPOINT> path;
  smart->BuildPath(path);
  if (path.size() < 2) return false;
  const KV_DPOINT end = connector->GetWorldEnd();
  const KV_DPOINT begin = connector->GetWorldBegin();
  return std::hypot(path.front().x - end.x, path.front().y - end.y) < 1e-6 &&
         std::hypot(path.back().x - begin.x, path.back().y - begin.y) < 1e-6;
}

// Points inside a box, near each of its sides and at its middle, that lie inside its ellipse too.
std::vector<KV_DPOINT> PointsInside(KV_DRECT box) {
  const double cx = (box.left + box.right) / 2;
  const double cy = (box.top + box.bottom) / 2;
  const double w = box.right - box.left;
  const double h = box.bottom - box.top;
  return {{cx, cy}, {box.left + w * 0.1, cy}, {box.right - w * 0.1, cy}, {cx, box.top + h * 0.1}, {cx, box.bottom - h * 0.1}};
}

struct FrameToolCase {
  const char* what;
  int32_t tool;
  KV_DPOINT from, to;
};

const FrameToolCase kFrameTools[] = {
    {"rectangle", kToolRectangle, {300, 300}, {1100, 830}},
    {"ellipse", kToolEllipse, {1200, 300}, {1900, 830}},
};

TEST_F(ViewDrawnShapeTest, ADrawnShapeIsWhatAResizeToItsSizeLeavesAndAClickInsideTakesIt) {
  CKalvenView& view = OpenView();
  for (const FrameToolCase& c : kFrameTools) {
    SCOPED_TRACE(c.what);
    CKVShape* shape = Draw(c.tool, c.from, c.to);
    ASSERT_NE(shape, nullptr);
    const KV_DRECT frame = FrameOf(shape);
    EXPECT_NEAR(frame.right - frame.left, std::fabs(Pixel(c.to).x - Pixel(c.from).x), 1e-6);
    // The outline spans the whole frame, not the box of the first move.
    KV_DPOINT low{1e300, 1e300}, high{-1e300, -1e300};
    shape->AddRowBounds(low, high);
    EXPECT_NEAR(low.x, 0.0, 1e-6);
    EXPECT_NEAR(high.x, shape->GetWidthCell().GetDouble(), 1e-6);
    EXPECT_NEAR(high.y - low.y, shape->GetHeightCell().GetDouble(), 1e-6);
    for (const KV_DPOINT& inside : PointsInside(frame)) {
      EXPECT_EQ(ClickSelects(view, At(inside)), shape) << "a click at " << inside.x << ", " << inside.y;
    }

    // A resize there and back recalculates every cell from the size: nothing may change.
    const std::vector<uint8_t> drawn = SaveDocumentToBytes(m_document);
    for (double sign : {1.0, -1.0}) {
      m_document.BeginUserAction(true);
      shape->ResizeByHandle(4, {sign * 200, sign * 120}, false, nullptr);
      m_document.EndUserAction(false);
    }
    EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(m_document), drawn), "");
  }
}

TEST_F(ViewDrawnShapeTest, DrawnShapesAndTheirConnectorReadBackAsSavedAndTakeClicks) {
  CKalvenView& view = OpenView();
  std::vector<int32_t> ids;
  for (const FrameToolCase& c : kFrameTools) ids.push_back(Draw(c.tool, c.from, c.to)->GetId());
  view.SetTool(kToolDirectConnector);
  DragAlong(view, {700, 560}, {1550, 560});
  const std::vector<uint8_t> saved = SaveDocumentToBytes(m_document);

  RecordingFileHost host;
  CKVDocument reopened;
  ASSERT_TRUE(LoadDocumentFromBytes(saved, reopened));
  EXPECT_EQ(DescribeByteDifference(SaveDocumentToBytes(reopened), saved), "");
  CKVPage* page = reopened.GetPageAt(0);
  ASSERT_NE(page, nullptr);
  CKalvenView second;
  second.resize(800, 600);
  second.SetDocument(&reopened);
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(kFrameTools[i].what);
    CKVPaint* shape = page->FindObjectById(ids[i])->AsPaint();
    ASSERT_NE(shape, nullptr);
    KV_DPOINT low{1e300, 1e300}, high{-1e300, -1e300};
    shape->AsShape()->AddRowBounds(low, high);
    EXPECT_NEAR(low.x, 0.0, 1e-6) << "the outline starts at the frame's left edge";
    EXPECT_NEAR(high.x, shape->GetWidthCell().GetDouble(), 1e-6);
    for (const KV_DPOINT& inside : PointsInside(FrameOf(shape))) {
      const POINT device = second.ModelToDevice(inside);
      EXPECT_EQ(ClickSelects(second, QPoint(device.x, device.y)), shape) << "a click at " << inside.x << ", " << inside.y;
    }
  }
  // The connector runs from the rectangle's right edge to the ellipse.
  CKVPaint* connector = page->GetPaintAt(page->GetPaintCount() - 1);
  ASSERT_TRUE(connector->IsOneDimensional());
  EXPECT_LT(DistanceToEdge(FrameOf(page->FindObjectById(ids[0])->AsPaint()), connector->GetWorldBegin()), 1.0);
  EXPECT_GT(connector->GetWorldEnd().x, FrameOf(page->FindObjectById(ids[1])->AsPaint()).left - 1.0);
  second.SetDocument(nullptr);
}

TEST_F(ViewDrawnShapeTest, AConnectorBetweenDrawnRectanglesFollowsAMoveAndAResize) {
  CKalvenView& view = OpenView();
  for (int32_t tool : {kToolDirectConnector, kToolSmartConnector}) {
    SCOPED_TRACE(tool == kToolDirectConnector ? "direct" : "smart");
    CKVShape* first = Draw(kToolRectangle, {300, 300}, {700, 600});
    CKVShape* second = Draw(kToolRectangle, {1200, 300}, {1600, 600});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    view.SetTool(tool);
    DragAlong(view, {500, 450}, {1400, 450});
    CKVPaint* connector = view.GetSelectedObject(0);
    ASSERT_NE(connector, nullptr);
    ASSERT_TRUE(connector->IsOneDimensional());
    EXPECT_LT(DistanceToEdge(FrameOf(first), connector->GetWorldBegin()), 1.0);
    EXPECT_LT(DistanceToEdge(FrameOf(second), connector->GetWorldEnd()), 1.0);

    // The second rectangle is dragged down by its middle.
    view.SetTool(kToolSelect);
    view.ClearSelection();
    DragAlong(view, {1400, 450}, {1400, 950});
    EXPECT_NEAR(FrameOf(second).top, Pixel({1400, 950}).y - Pixel({1400, 450}).y + 300, 2.0);
    EXPECT_LT(DistanceToEdge(FrameOf(second), connector->GetWorldEnd()), 1.0) << "the end stays on the moved rectangle";
    EXPECT_TRUE(PathFollowsEnds(connector)) << "the route is drawn to the moved rectangle";

    // The first one grows to the right by its right-middle handle.
    view.ClearSelection();
    view.Select(first);
    const KV_DRECT before = FrameOf(first);
    const double middle = (before.top + before.bottom) / 2;
    DragAlong(view, {before.right, middle}, {before.right + 300, middle});
    EXPECT_GT(FrameOf(first).right, before.right + 250);
    EXPECT_LT(DistanceToEdge(FrameOf(first), connector->GetWorldBegin()), 1.0) << "the begin stays on the resized rectangle";
    EXPECT_TRUE(PathFollowsEnds(connector)) << "the route is drawn from the resized rectangle";

    // The next pair is drawn on a clean page.
    for (int32_t undo = 0; undo < 5; ++undo) ASSERT_TRUE(m_document.Undo());
    view.ClearSelection();
  }
}

}  // namespace
