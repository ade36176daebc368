// Drawing a scene of 5,000 shapes through the port beside the same primitives drawn straight
// with QPainter, and the cost of one view-transform point conversion.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>

#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"
#include "render/ports/gdiplus_dc.h"

namespace {

constexpr int kShapes = 5000;

struct Scene {
  Scene() {
    // Set before the application exists, as Qt reads it at that moment; a value already in the
    // environment wins because of the 0.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureGuiApplication();
    // The kind is set before the entry goes into the table, which is filled from it on the next
    // line.
    gradientEntry.kind = CKVPattern::kBuiltIn | CKVPattern::kGradient;
    patterns.patterns = {gradientEntry};
    font.SetFaceName(u"Liberation Sans");
    font.size = 14;
  }
  // The offset is added after the wrap, so a shape is never split between two edges. The largest
  // offsets used are 120 and 70, which bounds the points at (1919, 1069), inside the 1920x1080
  // image. Shape 49 with no offset lands at (13, 597).
  static POINT At(int i, int dx, int dy) {
    return {(i * 37) % 1800 + dx, (i * 53) % 1000 + dy};
  }
  CKVPattern gradientEntry;
  CKVPatternList patterns;
  FontSpec font;
  const std::u16string text = u"Wirelattice";
};

// One shape in four of each: a line, a dashed polyline, a gradient-filled path, a text run.
void DrawThroughPort(CKVMetaDC& port, const Scene& scene) {
  CKVPen solid;
  solid.SetWeight(2);
  CKVPen dashed;
  dashed.SetPattern(2);
  CKVBrush gradient;
  gradient.SetPatternRGB(0x0000FF);
  gradient.SetFillRGB(0xFF0000);
  // The cast is needed because the scene is const here while SelectFont takes a pointer to a
  // non-const font.
  port.SelectFont(const_cast<FontSpec*>(&scene.font));
  for (int i = 0; i < kShapes; ++i) {
    switch (i % 4) {
      case 0: {
        // Pens and brushes are selected anew for each shape, so the cost of switching them is
        // measured; DrawStraight sets its own just as often.
        port.SelectPen(&solid);
        port.MoveToPoint(Scene::At(i, 0, 0));
        port.LineToPoint(Scene::At(i, 90, 40));
        break;
      }
      case 1: {
        port.SelectPen(&dashed);
        const POINT points[5] = {Scene::At(i, 0, 0), Scene::At(i, 40, 10), Scene::At(i, 60, 50),
                                 Scene::At(i, 100, 20), Scene::At(i, 120, 70)};
        port.Polyline(points, 5);
        break;
      }
      case 2: {
        port.SelectBrush(&gradient);
        const POINT box[4] = {Scene::At(i, 0, 0), Scene::At(i, 80, 0), Scene::At(i, 80, 50),
                              Scene::At(i, 0, 50)};
        port.FillPolygon(box, 4);
        break;
      }
      default:
        port.TextOutString(Scene::At(i, 0, 0).x, Scene::At(i, 0, 0).y, scene.text);
        break;
    }
  }
  // The pens and the brush are locals of this function, while the port lives on in the caller.
  // Deselecting them keeps the port from holding pointers to objects that are gone.
  port.SelectFont(nullptr);
  port.SelectPen(nullptr);
  port.SelectBrush(nullptr);
}

// Draws the same four kinds at the same places as DrawThroughPort. A change to one has to be made
// in the other, or the two benchmarks no longer compare like with like.
void DrawStraight(QPainter& painter, const Scene& scene) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The same pens the port makes: a 1-pixel aliased line, a 0.4-pixel smoothed dash array.
  QPen solid(Qt::black, 1);
  solid.setCapStyle(Qt::FlatCap);
  QPen dashed(Qt::black, 0.4);
  dashed.setCapStyle(Qt::RoundCap);
  dashed.setJoinStyle(Qt::RoundJoin);
  // QPen counts dashes in pen widths. The unit is about 0.151, so the pattern is about 12.1 on and
  // 4.5 off, which at a width of 0.4 comes to about 4.8 and 1.8 pixels.
  const double unit = 96 / 254.0 * 0.4;
  dashed.setDashPattern({80 * unit, 30 * unit});
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(14);
  painter.setFont(font);
  // Converted once ahead of the loop, so the text runs don't each pay for it.
  const QString text = QString::fromStdU16String(scene.text);
  auto q = [](const POINT& p) { return QPointF(p.x, p.y); };
  for (int i = 0; i < kShapes; ++i) {
    switch (i % 4) {
      case 0:
        // Smoothing is off for this line alone and goes back on afterwards, since the other cases
        // rely on it.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(solid);
        painter.drawLine(q(Scene::At(i, 0, 0)), q(Scene::At(i, 90, 40)));
        painter.setRenderHint(QPainter::Antialiasing, true);
        break;
      case 1: {
        QPainterPath path(q(Scene::At(i, 0, 0)));
        path.lineTo(q(Scene::At(i, 40, 10)));
        path.lineTo(q(Scene::At(i, 60, 50)));
        path.lineTo(q(Scene::At(i, 100, 20)));
        path.lineTo(q(Scene::At(i, 120, 70)));
        painter.setPen(dashed);
        // The gradient case leaves its brush on the painter, and drawPath would fill the open
        // polyline with it.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
      }
      case 2: {
        const POINT at = Scene::At(i, 0, 0);
        // The gradient spans 160 pixels but the box is 80 wide, so the box shows the first half,
        // from red at its left edge to blue at its right.
        QLinearGradient gradient(at.x, at.y, at.x + 160, at.y);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(0.5, Qt::blue);
        gradient.setColorAt(1, Qt::red);
        gradient.setSpread(QGradient::RepeatSpread);
        QPainterPath path;
        path.addRect(at.x, at.y, 80, 50);
        // Without this the pen of an earlier shape would outline the box, which is meant to be
        // filled and no more.
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawPath(path);
        break;
      }
      default: {
        const POINT at = Scene::At(i, 0, 0);
        painter.setPen(Qt::black);
        // drawText places the baseline at the given point, so the text is moved down 13 pixels
        // from the corner that the port version passes.
        painter.drawText(QPointF(at.x, at.y + 13), text);
        break;
      }
    }
  }
}

void BM_SceneThroughPort(benchmark::State& state) {
  Scene scene;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    CKVGdiPlusDC port(nullptr, &painter);
    port.SetTables({nullptr, &scene.patterns, nullptr});
    DrawThroughPort(port, scene);
    // Ends painting before the image is read.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_SceneThroughPort)->Unit(benchmark::kMillisecond);

void BM_SceneStraightQPainter(benchmark::State& state) {
  Scene scene;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawStraight(painter, scene);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kShapes);
}
BENCHMARK(BM_SceneStraightQPainter)->Unit(benchmark::kMillisecond);

// Model -> device -> model for 10 million points on a turned, flipped, scrolled view.
void BM_ViewTransformRoundTrip(benchmark::State& state) {
  CKVTool tool(96, 96, nullptr);
  tool.m_angle = 0.3;
  tool.m_flipY = 1;
  tool.SetZoom(1.0, 1.5);
  tool.SetDeviceOrigin(100, 200);
  tool.SetScrollOffset(12, 34);
  constexpr int kPoints = 10'000'000;
  for (auto _ : state) {
    double sum = 0.0;
    KV_DPOINT p{0.0, 0.0};
    for (int i = 0; i < kPoints; ++i) {
      // The low 12 bits give x and the rest gives y, so the points walk a grid 4,096 wide without
      // repeating: i = 5000 is (904, 1), and the last y is 2441. Setting both anew each time also
      // keeps rounding errors from adding up from point to point.
      p.x = i & 4095;
      p.y = i >> 12;
      tool.ModelToDevice(p, true);
      tool.DeviceToModel(p, true);
      // Summing the results gives the compiler a reason to keep the conversions.
      sum += p.x;
    }
    benchmark::DoNotOptimize(sum);
  }
  // One item is a full round trip, that is, two conversions.
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ViewTransformRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
