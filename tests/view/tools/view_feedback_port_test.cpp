// The selection feedback drawn into a recording port: every selected box gets its dotted frame
// and eight handle squares of seven pixels centred on its corners and side middles, the primary
// object in green and the others in blue; from twenty-one objects on only the frames are drawn.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/view/support/view_fixture.h"

namespace {

// What was drawn, with the pen colour it was drawn in.
struct RecordedShape {
  QRect rect;
  QPolygon polygon;
  QRgb colour;
  bool dotted;
};

class RecordingPaintEngine : public QPaintEngine {
 public:
  RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyPen) m_pen = state.pen();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) Record(rects[i], {});
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) Record(rects[i].toRect(), {});
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override {
    QPolygon polygon;
    for (int i = 0; i < count; ++i) polygon << points[i];
    Record({}, polygon);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    QPolygon polygon;
    for (int i = 0; i < count; ++i) polygon << points[i].toPoint();
    Record({}, polygon);
  }
  std::vector<RecordedShape> shapes;

 private:
  void Record(const QRect& rect, const QPolygon& polygon) {
    shapes.push_back({rect, polygon, m_pen.color().rgb(), m_pen.style() == Qt::DotLine});
  }
  QPen m_pen;
};

class RecordingPort : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RecordingPaintEngine engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return 800;
      case PdmHeight: return 600;
      case PdmWidthMM: return 211;
      case PdmHeightMM: return 159;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 0x7fffffff;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }
};

constexpr QRgb kPrimaryGreen = 0xFF00C800;
constexpr QRgb kOtherBlue = 0xFF0000C8;

using ViewFeedbackPortTest = ViewTest;

// The eight handle squares of a box given by two model corners; the order they are drawn in does
// not matter, so they are compared as a set.
std::vector<QRect> HandleSquaresOf(CKalvenView& view, KV_DRECT box) {
  std::vector<QRect> squares;
  const double xs[] = {box.left, (box.left + box.right) / 2, box.right};
  const double ys[] = {box.top, (box.top + box.bottom) / 2, box.bottom};
  for (double x : xs) {
    for (double y : ys) {
      if (x == xs[1] && y == ys[1]) continue;
      const POINT p = view.ModelToDevice({x, y});
      // Outlined with a one-pixel pen, the square covers seven pixels across.
      squares.push_back(QRect(p.x - 3, p.y - 3, 6, 6));
    }
  }
  return squares;
}

std::vector<QRect> SolidRectsIn(const std::vector<RecordedShape>& shapes, QRgb colour) {
  std::vector<QRect> rects;
  for (const RecordedShape& shape : shapes) {
    if (!shape.rect.isNull() && !shape.dotted && shape.colour == colour) rects.push_back(shape.rect);
  }
  return rects;
}

bool SameSquares(std::vector<QRect> a, std::vector<QRect> b) {
  const auto less = [](const QRect& l, const QRect& r) {
    return std::make_pair(l.x(), l.y()) < std::make_pair(r.x(), r.y());
  };
  std::sort(a.begin(), a.end(), less);
  std::sort(b.begin(), b.end(), less);
  return a == b;
}

TEST_F(ViewFeedbackPortTest, HandlesSitOnTheCornersAndSideMiddlesInTheSelectionsColours) {
  const KV_DRECT first{400, 400, 800, 700};
  const KV_DRECT second{1000, 400, 1200, 600};
  CKVShape* primary = AddBox(first);
  CKVShape* other = AddBox(second);
  CKalvenView& view = OpenView();
  view.Select(primary);
  view.ToggleSelection(other, false);
  RecordingPort port;
  {
    QPainter painter(&port);
    view.PaintSelectionFeedback(painter);
  }
  const std::vector<RecordedShape>& shapes = port.engine.shapes;
  EXPECT_TRUE(SameSquares(SolidRectsIn(shapes, kPrimaryGreen), HandleSquaresOf(view, first)));
  EXPECT_TRUE(SameSquares(SolidRectsIn(shapes, kOtherBlue), HandleSquaresOf(view, second)));
  // Each frame is a dotted outline through the box's corners.
  for (const auto& [colour, box] : {std::pair{kPrimaryGreen, first}, std::pair{kOtherBlue, second}}) {
    bool framed = false;
    for (const RecordedShape& shape : shapes) {
      if (!shape.dotted || shape.colour != colour || shape.polygon.size() < 4) continue;
      const POINT corner = view.ModelToDevice({box.left, box.top});
      framed = framed || shape.polygon.boundingRect().topLeft() == QPoint(corner.x, corner.y) ||
               shape.polygon.contains(QPoint(corner.x, corner.y));
    }
    EXPECT_TRUE(framed) << std::hex << colour;
  }
}

TEST_F(ViewFeedbackPortTest, TwentyOneSelectedObjectsShowOnlyTheirFrames) {
  CKalvenView& view = OpenView();
  for (int i = 0; i < 21; ++i) {
    const double x = 100.0 + (i % 5) * 300.0;
    const double y = 100.0 + (i / 5) * 300.0;
    view.ToggleSelection(AddBox({x, y, x + 200, y + 200}), false);
  }
  RecordingPort port;
  {
    QPainter painter(&port);
    view.PaintSelectionFeedback(painter);
  }
  int frames = 0;
  for (const RecordedShape& shape : port.engine.shapes) {
    EXPECT_TRUE(shape.rect.isNull()) << "no handle square";
    frames += shape.dotted ? 1 : 0;
  }
  EXPECT_EQ(frames, 21);
}

}  // namespace
