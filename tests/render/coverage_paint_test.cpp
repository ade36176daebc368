// The port's own fills and strokes against what QPainter draws for the same calls, and the
// states where they must leave the drawing to Qt.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPicture>
#include <functional>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/color/pen_brush.h"
#include "render/raster/coverage_paint.h"
#include "render/ports/gdiplus_dc.h"
#include "render/raster/pixel_blend.h"
#include "render/ports/port_dc.h"
#include "tests/render/pixel_colors.h"

namespace {

// The look-alike tests draw a shape once with plain QPainter calls and once with the ByCoverage
// functions, on two white canvases, and compare the results by largest channel gap and, for
// strokes and polygons, by the share of pixels that differ. The refusal test wants a false return
// and, for strokes, a canvas left white. One test reaches the same choice through CKVGdiPlusDC,
// and the last hands BlendSolidCoverage a handmade mask and checks it against a loop over single
// pixels. Painters sit in inner blocks so that they have ended before their images are compared.
constexpr int kCanvas = 48;

// A new QImage holds uninitialised pixels, so the fill is what makes two canvases comparable.
QImage WhiteCanvas() {
  QImage image(kCanvas, kCanvas, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Qt's default pen has square caps and bevel joins, so both are set here. The refusal cases start
// from this pen and change one property, which leaves that property as the reason for the refusal.
QPen RoundPen(const QColor& colour, double width) {
  QPen pen(colour);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Needs at least one point, since front() on an empty vector is undefined. The path is left open;
// callers that want the closing edge add it themselves or repeat the first point.
QPainterPath PolylinePath(const std::vector<QPointF>& points) {
  QPainterPath path;
  path.moveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  return path;
}

// The share of pixels whose channels differ by more than `slack`.
double ShareDiffering(const QImage& a, const QImage& b, int slack) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      // Taking the largest of the three channel gaps counts a pixel once at most; the comparison
      // adds 0 or 1. Alpha is not compared.
      differing += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))}) > slack;
    }
  }
  // The cast comes before the division, which in integers would turn a partial share into 0.
  return double(differing) / (a.width() * a.height());
}

// The outline crosses itself and winds twice around the middle, so at (24, 24) the odd-even rule
// leaves a hole and the winding rule fills. The same points therefore test both rules.
QPainterPath Star(Qt::FillRule rule) {
  QPainterPath path = PolylinePath({{24, 3}, {36, 44}, {4, 17}, {44, 17}, {12, 44}});
  path.closeSubpath();
  path.setFillRule(rule);
  return path;
}

struct FillCase {
  const char* name;
  QPainterPath path;
  QColor colour;
  double turn;  // of the painter's transform, degrees about the canvas centre
  // Largest channel difference allowed: 1 with edges on whole pixels, 4 where straight edges cut
  // through pixels, 16 for the curve.
  int worstGap;
};

struct StrokeCase {
  const char* name;
  std::vector<QPointF> points;
  double width;
  double scale;  // of the painter's transform
  int worstGap;  // largest channel difference from Qt allowed
};

class CoveragePaintTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the call has to bear being repeated in one process.
  void SetUp() override { EnsureGuiApplication(); }
};

}  // namespace

TEST_F(CoveragePaintTest, StrokesLookLikeQtsStrokes) {
  // The positions decide how coverage falls. The horizontal line at 10.5, 3 wide, fills rows 9 to
  // 11 exactly, while the vertical one at 7.3, 0.5 wide, spans 7.05 to 7.55 and half covers column
  // 7 alone.
  const StrokeCase cases[] = {
      {"horizontal", {{5, 10.5}, {40, 10.5}}, 3.0, 1.0, 24},
      {"diagonal", {{4, 4}, {40, 30}}, 2.0, 1.0, 24},
      {"steep diagonal at half pixels", {{10.5, 3.5}, {20.5, 44.5}}, 1.5, 1.0, 24},
      {"sub-pixel width", {{4, 8}, {42, 20}}, 0.4, 1.0, 24},
      {"sub-pixel vertical", {{7.3, 3}, {7.3, 40}}, 0.5, 1.0, 24},
      {"one pixel wide polyline", {{4, 40}, {20, 6}, {40, 30}}, 1.0, 1.0, 40},
      {"three pixels wide", {{6, 40}, {24, 8}, {42, 40}}, 3.0, 1.0, 40},
      {"closed polygon with joins", {{6, 6}, {40, 10}, {30, 40}, {6, 6}}, 2.5, 1.0, 24},
      {"folding back on itself", {{6, 20}, {40, 20}, {10, 24}}, 3.0, 1.0, 24},
      {"scaled by the painter", {{4, 4}, {20, 8}, {10, 20}}, 1.2, 2.0, 24},
  };
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QPainterPath path = PolylinePath(c.points);
    const QPen pen = RoundPen(QColor(20, 40, 160), c.width);
    QImage byQt = WhiteCanvas();
    QImage byRaster = WhiteCanvas();
    {
      QPainter painter(&byQt);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(c.scale, c.scale);
      painter.strokePath(path, pen);
    }
    {
      QPainter painter(&byRaster);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(c.scale, c.scale);
      // A false return means nothing was drawn, so comparing the images would only report a
      // misleading gap. ASSERT leaves the whole test, and the cases after this one do not run.
      ASSERT_TRUE(StrokePathByCoverage(painter, path, pen));
    }
    EXPECT_LE(WorstChannelGap(byQt, byRaster), c.worstGap);
    // The gap above bounds the worst pixel; this bounds how many are visibly off. Of 2304 pixels,
    // 2% is 46.08, so at most 46 may differ by more than 8.
    EXPECT_LT(ShareDiffering(byQt, byRaster, 8), 0.02);
    // Two blank canvases would pass both checks above. The share asks for at least 12 inked
    // pixels, as 0.005 of 2304 is 11.52.
    EXPECT_GT(ShareDiffering(byRaster, WhiteCanvas(), 8), 0.005);  // something was drawn
  }
}

TEST_F(CoveragePaintTest, FillsLookLikeQtsFills) {
  QPainterPath holed = PolylinePath({{4, 4}, {44, 4}, {44, 44}, {4, 44}});
  // The inner rectangle runs from 14.5 to 33.5, so its sides half cover the pixels they pass
  // through and the hole has soft edges to compare.
  holed.addRect(14.5, 14.5, 19, 19);
  holed.setFillRule(Qt::OddEvenFill);
  QPainterPath round;
  round.addEllipse(QPointF(24, 24), 17.3, 11.6);
  const FillCase cases[] = {
      {"whole-pixel rectangle", PolylinePath({{8, 8}, {30, 8}, {30, 20}, {8, 20}}),
       QColor(200, 100, 30), 0.0, 1},
      // Qt places points on 1/64 of a pixel and flattens curves its own way.
      {"fractional triangle", PolylinePath({{3.3, 40.7}, {22.1, 2.4}, {45.6, 31.2}}),
       QColor(200, 100, 30), 0.0, 4},
      {"odd-even hole", holed, QColor(30, 120, 60), 0.0, 4},
      {"odd-even star", Star(Qt::OddEvenFill), QColor(30, 120, 60), 0.0, 4},
      {"winding star", Star(Qt::WindingFill), QColor(30, 120, 60), 0.0, 4},
      {"translucent", Star(Qt::OddEvenFill), QColor(30, 120, 60, 100), 0.0, 4},
      {"curved outline", round, QColor(90, 20, 140), 0.0, 16},
      {"turned by the painter", holed, QColor(30, 120, 60), 20.0, 4},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    QImage byQt = WhiteCanvas();
    QImage byRaster = WhiteCanvas();
    // Both painters get the same transform from here. Qt applies the last call to the points
    // first: (24, 24) moves to the origin, is turned there and moves back. At 20 degrees the
    // corner (4, 4) of the holed path lands near (12.05, -1.63), so that case also runs over the
    // canvas edge.
    auto place = [&c](QPainter& painter) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(24, 24);
      painter.rotate(c.turn);
      painter.translate(-24, -24);
    };
    {
      QPainter painter(&byQt);
      place(painter);
      painter.fillPath(c.path, c.colour);
    }
    {
      QPainter painter(&byRaster);
      place(painter);
      ASSERT_TRUE(FillPathByCoverage(painter, c.path, c.colour));
    }
    EXPECT_LE(WorstChannelGap(byQt, byRaster), c.worstGap);
  }
}

TEST_F(CoveragePaintTest, PolygonsAreFilledThenOutlinedLikeQts) {
  const POINT points[] = {{6, 6}, {40, 12}, {28, 42}, {10, 30}};
  const QBrush brushes[] = {QBrush(QColor(240, 200, 40)), QBrush(Qt::NoBrush)};
  const QPen pens[] = {QPen(Qt::NoPen), RoundPen(QColor(20, 20, 90), 3.0),
                       RoundPen(QColor(20, 20, 90), 0.4)};
  QPolygon polygon;
  for (const POINT& p : points) polygon << QPoint(p.x, p.y);
  for (const QBrush& brush : brushes) {
    for (const QPen& pen : pens) {
      // With neither brush nor pen there is nothing to draw, which leaves five of the six pairs.
      if (brush.style() == Qt::NoBrush && pen.style() == Qt::NoPen) continue;
      SCOPED_TRACE(pen.widthF());
      QImage byQt = WhiteCanvas();
      QImage byRaster = WhiteCanvas();
      {
        QPainter painter(&byQt);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawPolygon(polygon, Qt::OddEvenFill);
      }
      {
        QPainter painter(&byRaster);
        painter.setRenderHint(QPainter::Antialiasing);
        // The literal 4 has to match the length of points. No fill rule is passed, and it makes no
        // difference here: the polygon is convex, so both rules fill the same area.
        ASSERT_TRUE(DrawPolygonByCoverage(painter, points, 4, brush, pen));
      }
      EXPECT_LE(WorstChannelGap(byQt, byRaster), 40);
      EXPECT_LT(ShareDiffering(byQt, byRaster, 8), 0.02);
    }
  }
}

TEST_F(CoveragePaintTest, ARectangleClipLimitsThePixels) {
  const QPainterPath path = PolylinePath({{2, 2}, {46, 2}, {46, 46}, {2, 46}});
  QImage image = WhiteCanvas();
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(3, 0);
    // Qt takes the clip in the coordinates in force when it is set. Coming after the move by 3, x
    // 10 means device column 13, which is why the expected bounds start at 13.
    painter.setClipRect(QRect(10, 10, 8, 8));
    ASSERT_TRUE(FillPathByCoverage(painter, path, Qt::black));
  }
  // The moved path spans 5 to 49 across and 2 to 46 down, well beyond the clip on every side, so
  // the clip alone decides these bounds.
  EXPECT_EQ(InkBounds(image, [](const QColor& c) { return c.red() < 128; }), QRect(13, 10, 8, 8));
}

// States and shapes the raster leaves to Qt: the call answers false and draws nothing.
TEST_F(CoveragePaintTest, LeavesToQtWhatItCannotDrawAlike) {
  const QPainterPath line = PolylinePath({{4, 4}, {40, 30}});
  QPen dashed = RoundPen(Qt::black, 2.0);
  dashed.setStyle(Qt::DashLine);
  QPen square = RoundPen(Qt::black, 3.0);
  square.setCapStyle(Qt::SquareCap);
  QPen cosmetic = RoundPen(Qt::black, 2.0);
  // A cosmetic pen keeps its width in device pixels whatever the painter's transform.
  cosmetic.setCosmetic(true);
  QPainterPath clip;
  clip.addEllipse(4, 4, 40, 40);
  struct LeftToQt {
    const char* name;
    // Applied to the painter just before the call. The clip path case captures its path by
    // reference, so that path must outlive the table.
    std::function<void(QPainter&)> state;
    QPen pen;
  };
  const LeftToQt cases[] = {
      {"dashed pen", [](QPainter&) {}, dashed},
      {"square caps", [](QPainter&) {}, square},
      {"cosmetic pen", [](QPainter&) {}, cosmetic},
      {"clip path", [&clip](QPainter& p) { p.setClipPath(clip); }, RoundPen(Qt::black, 2.0)},
      {"xor", [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); },
       RoundPen(Qt::black, 2.0)},
      {"not smoothed", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, false); },
       RoundPen(Qt::black, 2.0)},
      {"half opacity", [](QPainter& p) { p.setOpacity(0.5); }, RoundPen(Qt::black, 2.0)},
      {"sheared", [](QPainter& p) { p.shear(0.3, 0.0); }, RoundPen(Qt::black, 2.0)},
  };
  for (const LeftToQt& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = WhiteCanvas();
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      // Has to follow the smoothing hint above, because one case turns that hint off again.
      c.state(painter);
      EXPECT_FALSE(StrokePathByCoverage(painter, line, c.pen));
      // These strings must match the names in the table: a renamed case would lose its fill check
      // without any failure.
      if (std::string(c.name) == "clip path" || std::string(c.name) == "xor") {
        EXPECT_FALSE(FillPathByCoverage(painter, line, Qt::black));
      }
    }
    // A refusal must leave no pixel changed, or a caller that then draws with Qt would paint over
    // a half-done stroke.
    EXPECT_EQ(WorstChannelGap(image, WhiteCanvas()), 0);
  }
  // Targets the blends cannot write, and shapes beyond the raster's limits.
  QPicture picture;
  {
    QPainter painter(&picture);
    // A QPicture records drawing commands and has no pixels to blend into.
    EXPECT_FALSE(FillPathByCoverage(painter, line, Qt::black));
  }
  // This format keeps colours unpremultiplied. The pixels stay unset because only the return value
  // is checked.
  QImage straight(kCanvas, kCanvas, QImage::Format_ARGB32);
  {
    QPainter painter(&straight);
    painter.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(FillPathByCoverage(painter, line, Qt::black));
  }
  QImage large(2000, 1000, QImage::Format_RGB32);
  {
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(
        FillPathByCoverage(painter, PolylinePath({{0, 0}, {2000, 0}, {2000, 1000}}), Qt::black));
    EXPECT_FALSE(FillPathByCoverage(painter, PolylinePath({{0, 0}, {1e9, 0}, {0, 5}}), Qt::black));
    // The line spans only 36 by 26 units, but a pen this wide reaches 500 units to either side of
    // it.
    EXPECT_FALSE(StrokePathByCoverage(painter, line, RoundPen(Qt::black, 1000.0)));
  }
}

// Through the port, a state the raster leaves to Qt draws exactly what Qt draws.
TEST_F(CoveragePaintTest, ThePortStrokesAsQtWhereTheRasterStandsAside) {
  QPainterPath clip;
  clip.addEllipse(6, 6, 36, 36);
  const POINT points[] = {{4, 8}, {40, 20}, {12, 42}};
  QImage byPort = WhiteCanvas();
  {
    QPainter painter(&byPort);
    painter.setClipPath(clip);
    CKVGdiPlusDC port(nullptr, &painter);
    port.ExchangeWidthScale(1.0);
    CKVPen pen;
    pen.SetPattern(1);
    pen.SetWeight(3);
    // Red sits in the low byte, so this equals QColor(0x10, 0x20, 0x80) on the Qt side.
    pen.SetRGB(0x802010);
    port.SelectPen(&pen);
    port.Polyline(points, 3);
    // The pen is declared after the port and is destroyed first, so it is deselected while it
    // still exists.
    port.SelectPen(nullptr);
  }
  QImage byQt = WhiteCanvas();
  {
    QPainter painter(&byQt);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(clip);
    painter.strokePath(PolylinePath({{4, 8}, {40, 20}, {12, 42}}), RoundPen(QColor(0x10, 0x20, 0x80), 3));
  }
  // No tolerance: the painter was handed over without a smoothing hint, so a match also shows that
  // the port smooths the stroke itself.
  EXPECT_EQ(WorstChannelGap(byPort, byQt), 0);
  EXPECT_GT(ShareDiffering(byPort, WhiteCanvas(), 8), 0.02);
}

// Runs of whole coverage are filled at once: broken runs, runs to the row's end and a mask whose
// rows all repeat one row (stride 0) blend as each pixel blended alone.
TEST_F(CoveragePaintTest, CoverageRunsBlendAsSinglePixels) {
  // Whole-coverage runs of 10, 3, 1 and 5 pixels, parted by 0, 128 and 7; the last run touches the
  // row's end.
  const uint8_t row[23] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0,  128,
                           255, 255, 255, 7,   255, 0,   255, 255, 255, 255, 255};
  const uint32_t colour = qPremultiply(qRgba(30, 160, 90, 255));
  for (const int stride : {0, 23}) {
    SCOPED_TRACE(stride);
    std::vector<uint8_t> bits(23 * 3);
    // All three rows are copies, so stride 0, which rereads the first row, and stride 23 describe
    // the same mask.
    for (int y = 0; y < 3; ++y) std::copy(row, row + 23, bits.begin() + y * 23);
    QImage image(30, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y) {
      // Colours change with x and y, so a pixel blended from the wrong place shows up.
      for (int x = 0; x < 30; ++x) image.setPixel(x, y, qRgb(x * 8, 200 - y * 20, 90));
    }
    // The copy shares its pixels until scanLine() detaches it, so the loop below leaves image
    // untouched.
    QImage expected = image;
    for (int y = 2; y < 5; ++y) {
      for (int x = 0; x < 23; ++x) {
        auto* pixel = reinterpret_cast<uint32_t*>(expected.scanLine(y)) + 4 + x;
        if (row[x] != 0) *pixel = OverPixel(ScalePixel(colour, row[x]), *pixel);
      }
    }
    // The mask covers columns 4 to 26 and rows 2 to 4 of a 30 by 6 image, leaving a margin on all
    // sides where stray writes would be noticed.
    BlendSolidCoverage(image, KVCoverageMask{bits.data(), stride, 4, 2, 23, 3}, colour,
                       image.rect());
    EXPECT_EQ(WorstChannelGap(image, expected), 0);
  }
}
