// Gradient fills drawn through a fill layer against the same fills drawn on the page directly,
// and the smoothed port's gradients against the brush origin that aligns 8x8 patterns.
#include <gtest/gtest.h>

#include <QConicalGradient>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "model/base/draw/drawing_tables.h"
#include "model/base/color/pattern_list.h"
#include "render/raster/fill_layer.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/port_dc.h"
#include "tests/render/pixel_colors.h"

namespace {

constexpr int kLayerPageSide = 64;

QPainterPath LayerTestTriangle() {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.moveTo(6.3, 50.5);
  path.lineTo(30.0, 4.2);
  path.lineTo(52.7, 44.0);
  path.closeSubpath();
  return path;
}

QBrush LayerTestBrush(int kind) {
  switch (kind) {
    case 0: {
      QLinearGradient linear(0, 0, 40, 10);
      linear.setColorAt(0, Qt::red);
      linear.setColorAt(0.5, QColor(0, 0, 255, 128));  // see-through in the middle
      linear.setColorAt(1, Qt::green);
      linear.setSpread(QGradient::RepeatSpread);
      return QBrush(linear);
    }
    case 1: {
      QRadialGradient radial(QPointF(30, 40), 30, QPointF(20, 30), 2);
      radial.setColorAt(0, Qt::yellow);
      radial.setColorAt(1, Qt::blue);
      QBrush brush(radial);
      brush.setTransform(QTransform::fromScale(1.0, 0.7));
      return brush;
    }
    case 2: {
      // Wedges of one colour each, with hard edges between them.
      QConicalGradient conical(QPointF(31.3, 27.6), 77);
      QGradientStops stops;
      constexpr int kLayerWedges = 16;
      for (int k = 0; k < kLayerWedges; ++k) {
        const QColor colour(k * 16, 255 - k * 16, (k * 80) % 256);
        stops.append({k == 0 ? 0.0 : double(k) / kLayerWedges + 1e-6, colour});
        stops.append({double(k + 1) / kLayerWedges, colour});
      }
      conical.setStops(stops);
      return QBrush(conical);
    }
    default: {
      QConicalGradient conical(QPointF(29, 30), 40);
      conical.setColorAt(0, Qt::black);
      conical.setColorAt(0.6, Qt::cyan);
      conical.setColorAt(1, Qt::magenta);
      return QBrush(conical);
    }
  }
}

// Draws the triangle with each brush onto a grey page, directly and through a layer, under
// several page transforms and clips: the layer must put the same shades in the same places.
TEST(FillLayer, BrushFillsMatchTheDirectFill) {
  struct PageSetup {
    const char* name;
    std::function<void(QPainter&)> apply;
  };
  const PageSetup setups[] = {
      {"plain", [](QPainter&) {}},
      {"moved by a fraction", [](QPainter& p) { p.translate(3.4, -1.7); }},
      {"scaled and turned",
       [](QPainter& p) {
         p.translate(32, 32);
         p.rotate(20);
         p.scale(0.8, 0.9);
         p.translate(-30, -30);
       }},
      {"clipped", [](QPainter& p) { p.setClipRect(QRect(10, 12, 30, 25)); }},
      {"brush origin set", [](QPainter& p) { p.setBrushOrigin(5, 3); }},
      // Drawn onto the page through the painter rather than into its pixels.
      {"clipped to two rectangles",
       [](QPainter& p) { p.setClipRegion(QRegion(8, 8, 24, 40) + QRegion(36, 10, 20, 30)); }},
      {"half opaque", [](QPainter& p) { p.setOpacity(0.5); }},
  };
  KVFillLayer layer;
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const PageSetup& setup : setups) {
      for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(std::string(setup.name) + ", brush " + std::to_string(kind) +
                     (format == QImage::Format_RGB32 ? "" : ", premultiplied page"));
        QImage direct(kLayerPageSide, kLayerPageSide, format);
        direct.fill(qRgb(120, 120, 120));
        QImage layered = direct.copy();
        const QBrush brush = LayerTestBrush(kind);
        {
          QPainter page(&direct);
          page.setRenderHint(QPainter::Antialiasing);
          setup.apply(page);
          // The brush as the layer places it: without the page's brush origin.
          const QPoint origin = page.brushOrigin();
          QBrush placed = brush;
          placed.setTransform(brush.transform() *
                              QTransform::fromTranslate(-origin.x(), -origin.y()));
          page.fillPath(LayerTestTriangle(), placed);
        }
        {
          QPainter page(&layered);
          page.setRenderHint(QPainter::Antialiasing);
          setup.apply(page);
          ASSERT_TRUE(layer.Begin(page, LayerTestTriangle()));
          layer.FillWithBrush(brush);
          layer.End();
        }
        EXPECT_LE(WorstChannelGap(direct, layered), 3);
        EXPECT_NE(direct.pixel(30, 30), qRgb(120, 120, 120));
      }
    }
  }
}

// A page that is not an image (a pixmap) takes the layer through its painter.
TEST(FillLayer, FillsAPixmapLikeTheDirectFill) {
  EnsureGuiApplication();
  KVFillLayer layer;
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    QPixmap direct(kLayerPageSide, kLayerPageSide);
    direct.fill(QColor(120, 120, 120));
    QPixmap layered = direct.copy();
    {
      QPainter page(&direct);
      page.setRenderHint(QPainter::Antialiasing);
      page.fillPath(LayerTestTriangle(), LayerTestBrush(kind));
    }
    {
      QPainter page(&layered);
      page.setRenderHint(QPainter::Antialiasing);
      ASSERT_TRUE(layer.Begin(page, LayerTestTriangle()));
      layer.FillWithBrush(LayerTestBrush(kind));
      layer.End();
    }
    EXPECT_LE(WorstChannelGap(direct.toImage(), layered.toImage()), 3);
  }
}

// Fills drawn in steps (overlapping bands) show only within the path, with its smoothed edge.
TEST(FillLayer, StepsShowWithinThePathOnly) {
  QImage page(kLayerPageSide, kLayerPageSide, QImage::Format_RGB32);
  page.fill(Qt::white);
  QImage expected = page.copy();
  {
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(LayerTestTriangle(), Qt::blue);
    painter.setClipPath(LayerTestTriangle());
    painter.fillRect(QRect(0, 0, 64, 30), Qt::red);
  }
  KVFillLayer layer;
  QPainter painter(&page);
  painter.setRenderHint(QPainter::Antialiasing);
  ASSERT_TRUE(layer.Begin(painter, LayerTestTriangle()));
  QPainter* steps = layer.BeginSteps();
  ASSERT_NE(steps, nullptr);
  steps->fillRect(QRect(0, 0, 64, 64), Qt::blue);
  steps->fillRect(QRect(0, 0, 64, 30), Qt::red);
  layer.End();
  painter.end();
  EXPECT_EQ(page.pixel(30, 20), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(30, 40), qRgb(0, 0, 255));
  EXPECT_EQ(page.pixel(4, 4), kWhite);    // outside the triangle
  EXPECT_EQ(page.pixel(60, 60), kWhite);
  // Inside, and away from where the smoothed edge meets the clipped rectangle, the same pixels.
  for (const QPoint p : {QPoint(30, 10), QPoint(20, 45), QPoint(40, 40)}) {
    EXPECT_EQ(page.pixel(p), expected.pixel(p)) << p.x() << "," << p.y();
  }
}

// Steps of one colour (opaque or see-through) over the whole layer come out as the path filled
// with that colour on the page, smoothed edge included; a path the coverage raster refuses (a
// point far off the page) takes its coverage from Qt and fills the same; a fill begun and never
// given leaves the page as it was.
TEST(FillLayer, StepsAndRefusedPathsFillLikeTheDirectFill) {
  QPainterPath farOff = LayerTestTriangle();
  farOff.moveTo(2e6, 2e6);
  farOff.lineTo(2e6 + 5, 2e6);
  farOff.lineTo(2e6, 2e6 + 5);
  farOff.closeSubpath();
  struct StepsCase {
    const char* name;
    QPainterPath path;
    QColor colour;  // invalid: nothing is filled
    QRect clip;     // empty: none
  };
  const StepsCase cases[] = {
      {"opaque", LayerTestTriangle(), QColor(200, 30, 30), QRect()},
      {"see-through", LayerTestTriangle(), QColor(200, 30, 30, 100), QRect()},
      {"see-through, clipped", LayerTestTriangle(), QColor(20, 130, 230, 160),
       QRect(10, 12, 30, 25)},
      {"refused path", farOff, QColor(20, 130, 230, 160), QRect()},
      {"never filled", LayerTestTriangle(), QColor(), QRect()},
  };
  KVFillLayer layer;
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const StepsCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) +
                   (format == QImage::Format_RGB32 ? "" : ", premultiplied page"));
      QImage direct(kLayerPageSide, kLayerPageSide, format);
      direct.fill(qRgb(120, 120, 120));
      QImage layered = direct.copy();
      if (c.colour.isValid()) {
        QPainter page(&direct);
        page.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isEmpty()) page.setClipRect(c.clip);
        page.fillPath(c.path, c.colour);
      }
      {
        QPainter page(&layered);
        page.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isEmpty()) page.setClipRect(c.clip);
        ASSERT_TRUE(layer.Begin(page, c.path));
        if (c.colour.isValid()) {
          QPainter* steps = layer.BeginSteps();
          ASSERT_NE(steps, nullptr);
          steps->fillRect(QRect(-10, -10, 90, 90), c.colour);
        }
        layer.End();
      }
      EXPECT_LE(WorstChannelGap(direct, layered), 3);
    }
  }
}

// Opaque rectangles written straight into the steps layer (inside the one before, as band
// gradients paint them, or beside it) come out as the steps painter's own fills, also where
// the painter draws over them after they are flushed; a page that moves pixels by a fraction is
// refused.
TEST(FillLayer, StepRectanglesFillLikeTheStepsPainter) {
  struct StepRectCase {
    const char* name;
    QPointF move;
    bool written;
  };
  const StepRectCase cases[] = {{"plain", {0, 0}, true},
                                {"moved by whole pixels", {3, -2}, true},
                                {"moved by a fraction", {0.5, 0}, false}};
  const QRect rects[] = {QRect(-5, -5, 80, 80), QRect(20, 30, 1, 1), QRect(10, 8, 30, 20),
                         QRect(12, 9, 20, 10)};
  const QRgb colours[] = {qRgb(200, 0, 0), qRgb(90, 0, 90), qRgb(0, 160, 0), qRgb(0, 0, 240)};
  // Drawn by the painter over the written rectangles.
  const QRect over(26, 16, 8, 6);
  KVFillLayer layer;
  for (const StepRectCase& c : cases) {
    SCOPED_TRACE(c.name);
    QImage drawn[2];
    for (int written = 0; written < 2; ++written) {
      drawn[written] = QImage(kLayerPageSide, kLayerPageSide, QImage::Format_RGB32);
      drawn[written].fill(Qt::white);
      QPainter page(&drawn[written]);
      page.setRenderHint(QPainter::Antialiasing);
      page.translate(c.move);
      ASSERT_TRUE(layer.Begin(page, LayerTestTriangle()));
      QPainter* steps = layer.BeginSteps();
      ASSERT_NE(steps, nullptr);
      for (int i = 0; i < 4; ++i) {
        if (written == 1) {
          EXPECT_EQ(layer.FillStepsRect(rects[i], colours[i] & 0xFFFFFFu), c.written);
          if (c.written) continue;
        }
        steps->fillRect(rects[i], QColor(colours[i]));
      }
      if (written == 1) layer.FlushStepRects();
      steps->fillRect(over, Qt::yellow);
      layer.End();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_EQ(drawn[1].pixel(25, 20), c.written ? qRgb(0, 160, 0) : drawn[0].pixel(25, 20));
    EXPECT_EQ(drawn[1].pixel(28, 14), c.written ? qRgb(0, 0, 240) : drawn[0].pixel(28, 14));
    EXPECT_EQ(drawn[1].pixel(31, 17), qRgb(255, 255, 0));
  }
}

TEST(FillLayer, RefusesWhatItCannotDrawTheSameWay) {
  struct RefusalCase {
    const char* name;
    int side;
    std::function<void(QPainter&)> apply;
  };
  const RefusalCase cases[] = {
      {"not smoothed", 64, [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); }},
      {"another mode",
       64, [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }},
      {"out of sight", 64, [](QPainter& p) { p.translate(500, 0); }},
      {"too large for a layer", 1000, [](QPainter& p) { p.scale(30, 30); }},
  };
  KVFillLayer layer;
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    QImage page(c.side, c.side, QImage::Format_RGB32);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    c.apply(painter);
    EXPECT_FALSE(layer.Begin(painter, LayerTestTriangle()));
    EXPECT_EQ(layer.BeginSteps(), nullptr);
    layer.End();  // nothing begun: nothing drawn
  }
}

// The brush origin aligns 8x8 patterns to their shape; a gradient fill placed by its own path
// must not move with it, neither through a layer (small fills) nor on the page (large ones).
TEST(SmoothedGradients, StayOnTheirPathWhateverTheBrushOrigin) {
  CKVPatternList list;
  list.InitBuiltIn();
  for (const int side : {48, 600}) {
    for (const int index : {1, 8, 13, 17}) {
      SCOPED_TRACE("page " + std::to_string(side) + ", gradient " + std::to_string(index));
      QImage drawn[2];
      for (int aligned = 0; aligned < 2; ++aligned) {
        const RECT size{0, 0, side, side};
        CKVBmpDC port(nullptr, &size);
        port.SetTables({nullptr, &list, nullptr});
        port.FillSolidRect(0, 0, side, side, 0xFFFFFF);
        CKVBrush brush;
        brush.SetPatternRGB(0x0000FF);
        brush.SetFillRGB(0x00FF00);
        brush.SetPattern(50 + index);  // the painted gradients follow the 49 table patterns
        if (aligned == 1) {
          port.SelectBrushAt(&brush, 5, 3);
        } else {
          port.SelectBrush(&brush);
        }
        const int far = side - 4;
        port.BeginPath(0);
        port.PathMoveTo(3, far);
        port.PathLineTo(side / 2, 2);
        port.PathLineTo(far, far - side / 5);
        port.EndPath();
        port.FillPathWithBrush();
        port.SelectBrush(nullptr);
        drawn[aligned] = port.GetImage()->copy();
      }
      EXPECT_LE(WorstChannelGap(drawn[0], drawn[1]), 1);
      EXPECT_NE(drawn[0].pixel(side / 2, side / 2), kWhite);
    }
  }
}

}  // namespace
