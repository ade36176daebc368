// Lines and curves drawn by mouse are painted where they were dragged, on screen and from the
// saved file read back: ink lies at the press and at the release, a line's middle is inked
// too, and so is each segment of a line continued from its end. A drawn object whose frame loses
// its end formulas paints a short stroke elsewhere, while its end handles still sit at the
// dragged points.
#include <QTest>
#include <cmath>
#include <vector>

#include "tests/support/document_bytes.h"
#include "tests/view/support/view_fixture.h"

namespace {

class ViewDrawnLineTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // Exact model points: the grid stays out of these gestures.
    m_document.SetOptionFlag(0x1, false, false);
  }

  // A drag as a hand makes it: a first small step, then on to the end in several moves.
  void DragAlong(CKalvenView& view, const std::vector<KV_DPOINT>& path) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At(path.front()));
    QTest::mouseMove(&view, At({path.front().x + 20, path.front().y + 15}));
    for (size_t i = 1; i < path.size(); ++i) {
      const KV_DPOINT from = path[i - 1];
      const KV_DPOINT to = path[i];
      for (double t : {0.25, 0.5, 0.75, 1.0}) {
        QTest::mouseMove(&view, At({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
      }
    }
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(path.back()));
  }
};

// Dark ink within a few pixels of the device point: the drawn outline's default black pen, not
// the page, the grid or the surroundings.
bool InkNear(const QImage& picture, QPoint point) {
  for (int y = point.y() - 3; y <= point.y() + 3; ++y) {
    for (int x = point.x() - 3; x <= point.x() + 3; ++x) {
      if (!picture.rect().contains(x, y)) continue;
      const QRgb pixel = picture.pixel(x, y);
      if (qGray(pixel) < 140 && qGreen(pixel) < 160) return true;
    }
  }
  return false;
}

// The view's picture of its page with nothing selected: handles would stand in for ink.
const QImage& PaintedWithoutSelection(CKalvenView& view) {
  view.ClearSelection();
  view.UpdateDirtyArea();
  return view.GetBackBuffer();
}

struct DrawnStrokeCase {
  const char* what;
  int32_t tool;
  std::vector<KV_DPOINT> path;
  bool middleInked;  // the path's straight middle is on the outline
};

const DrawnStrokeCase kStrokes[] = {
    {"line", kToolLine, {{300, 300}, {1100, 830}}, true},
    {"line drawn up and left", kToolLine, {{1100, 1500}, {300, 1000}}, true},
    {"arc", kToolArc, {{300, 1000}, {1000, 1500}}, false},
    {"sector", kToolSector, {{1300, 300}, {1700, 400}, {1900, 800}}, false},
    {"freehand curve", kToolSpline, {{1200, 1100}, {1500, 1100}, {1800, 1400}}, false},
    {"ellipse", kToolEllipse, {{1200, 1700}, {1800, 2000}}, false},
};

TEST_F(ViewDrawnLineTest, ADrawnStrokeIsPaintedFromThePressToTheReleaseAndSoReadsBack) {
  CKalvenView& view = OpenView();
  view.ZoomTo(0.25);
  view.CenterOnPoint({1100, 1300});
  for (const DrawnStrokeCase& c : kStrokes) {
    SCOPED_TRACE(c.what);
    view.SetTool(c.tool);
    DragAlong(view, c.path);
    ASSERT_NE(view.GetSelectedObject(0), nullptr);
  }

  // A polyline: the line tool pressed on the end of the line just drawn continues it.
  view.SetTool(kToolLine);
  DragAlong(view, {{300, 2200}, {700, 2500}});
  DragAlong(view, {{700, 2500}, {1000, 2200}});
  const KV_DPOINT polyline[] = {{300, 2200}, {500, 2350}, {700, 2500}, {850, 2350}, {1000, 2200}};

  const std::vector<uint8_t> saved = SaveDocumentToBytes(m_document);
  CKVDocument reopened;
  ASSERT_TRUE(LoadDocumentFromBytes(saved, reopened));
  CKalvenView second;
  second.resize(800, 600);
  second.SetDocument(&reopened);
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  second.ZoomTo(0.25);
  second.CenterOnPoint({1100, 1300});

  for (CKalvenView* shown : {&view, &second}) {
    SCOPED_TRACE(shown == &view ? "as drawn" : "read back");
    const QImage& picture = PaintedWithoutSelection(*shown);
    for (const DrawnStrokeCase& c : kStrokes) {
      SCOPED_TRACE(c.what);
      const KV_DPOINT from = c.path.front();
      const KV_DPOINT to = c.path.back();
      std::vector<KV_DPOINT> inked;
      if (c.tool == kToolEllipse) {
        // The ellipse touches its box at the middles of the sides.
        inked = {{from.x, (from.y + to.y) / 2}, {to.x, (from.y + to.y) / 2}, {(from.x + to.x) / 2, from.y}};
      } else {
        inked = {from, to};
        if (c.middleInked) inked.push_back({(from.x + to.x) / 2, (from.y + to.y) / 2});
      }
      for (const KV_DPOINT& point : inked) {
        const POINT device = shown->ModelToDevice(point);
        EXPECT_TRUE(InkNear(picture, QPoint(device.x, device.y))) << "no ink at " << point.x << ", " << point.y;
      }
    }
    for (const KV_DPOINT& point : polyline) {
      const POINT device = shown->ModelToDevice(point);
      EXPECT_TRUE(InkNear(picture, QPoint(device.x, device.y))) << "polyline: no ink at " << point.x << ", " << point.y;
    }
  }
  second.SetDocument(nullptr);
}

}  // namespace
