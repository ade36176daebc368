#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/base/draw/drawing_tables.h"
#include "model/base/draw/tool.h"
#include "model/base/color/pattern_list.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/port_dc_state.h"
#include "tests/render/pixel_colors.h"

namespace {


// Reads the port's path, which callers otherwise only fill or stroke.
class PathPort : public CKVBmpDC {
 public:
  using CKVBmpDC::CKVBmpDC;
  int Curves() const {
    int curves = 0;
    for (int i = 0; i < m_qt->path.elementCount(); ++i) {
      curves += m_qt->path.elementAt(i).type == QPainterPath::CurveToElement;
    }
    return curves;
  }
};

struct BitmapFixture : ::testing::Test {
  BitmapFixture() {
    const RECT size{0, 0, 64, 32};
    port = std::make_unique<CKVBmpDC>(nullptr, &size);
    port->FillSolidRect(0, 0, 64, 32, 0xFFFFFF);
    port->ExchangeWidthScale(1.0);
  }
  QRgb At(int x, int y) const { return port->GetImage()->pixel(x, y); }
  void FillSquare() {
    port->BeginPath(0);
    port->PathMoveTo(8, 8);
    port->PathLineTo(24, 8);
    port->PathLineTo(24, 24);
    port->PathLineTo(8, 24);
    port->EndPath();
    port->FillPathWithBrush();
  }
  std::unique_ptr<CKVBmpDC> port;
  CKVBrush brush;
  CKVPen pen;
};

TEST_F(BitmapFixture, KindsAndLiveCount) {
  EXPECT_TRUE(port->IsKindOf(CKVMetaDC::kKindBitmap));
  EXPECT_FALSE(port->IsKindOf(CKVMetaDC::kKindGdiPlus));
  const int live = CKVGdiPlusDC::LiveCount();
  {
    CKVGdiPlusDC second(nullptr, nullptr);
    EXPECT_TRUE(second.IsKindOf(CKVMetaDC::kKindGdiPlus));
    EXPECT_EQ(CKVGdiPlusDC::LiveCount(), live + 1);
  }
  EXPECT_EQ(CKVGdiPlusDC::LiveCount(), live);
  EXPECT_DOUBLE_EQ(port->GetUnitPixels(), 96 * 0.003937007874015748);
}

TEST_F(BitmapFixture, DamagedSizesLeaveThePortWithoutADevice) {
  const RECT sizes[] = {{0, 0, 0, 10}, {0, 0, 10, -5}, {0, 0, 40000, 10}, {0, 0, 30000, 30000},
                        {INT32_MIN, 0, INT32_MAX, 10}};
  for (const RECT& size : sizes) {
    CKVBmpDC bitmap(nullptr, &size);
    EXPECT_EQ(bitmap.GetImage(), nullptr);
    bitmap.SelectPen(&pen);
    bitmap.MoveTo(0, 0);
    bitmap.LineTo(5, 5);
    const POINT triangle[3] = {{0, 0}, {5, 0}, {0, 5}};
    bitmap.FillPolygon(triangle, 3);
    bitmap.SelectPen(nullptr);
  }
}

TEST_F(BitmapFixture, FillBetweenBeginAndEndDrawsNothing) {
  brush.SetFillRGB(0x0000FF);
  port->SelectBrush(&brush);
  port->BeginPath(0);
  port->PathMoveTo(8, 8);
  port->PathLineTo(24, 8);
  port->PathLineTo(24, 24);
  port->FillPathWithBrush();
  EXPECT_EQ(At(20, 12), 0xFFFFFFFF);
  port->EndPath();
  port->FillPathWithBrush();
  EXPECT_EQ(At(20, 12), qRgb(255, 0, 0));
}

TEST_F(BitmapFixture, PatternZeroFillsInTheBackColour) {
  brush.SetFillRGB(0x00FF00);
  brush.SetPattern(0);
  port->SelectBrush(&brush);
  FillSquare();
  EXPECT_EQ(At(16, 16), qRgb(0, 255, 0));
}

TEST_F(BitmapFixture, DocumentGradientFillsFlatAndBuiltInGradientShades) {
  CKVPatternList list;
  CKVPattern own;
  own.kind = CKVPattern::kGradient;
  CKVPattern builtIn;
  builtIn.kind = CKVPattern::kGradient | CKVPattern::kBuiltIn;
  list.patterns = {own, builtIn};
  port->SetTables({nullptr, &list, nullptr});
  brush.SetPatternRGB(0x0000FF);
  brush.SetFillRGB(0xFF0000);
  brush.SetPattern(1 + 1);  // entry 1: built in
  port->SelectBrush(&brush);
  FillSquare();
  EXPECT_GT(QColor(At(8, 16)).red(), 200);  // fore at the start
  EXPECT_GT(QColor(At(23, 16)).blue(), 200);  // nearly back at the end
  EXPECT_NE(At(9, 16), At(23, 16));
  brush.SetPattern(1);  // pattern number 1 is always solid
  port->SelectBrush(&brush);
  FillSquare();
  EXPECT_EQ(At(9, 16), qRgb(0, 0, 255));
  EXPECT_EQ(At(23, 16), qRgb(0, 0, 255));
}

// A polygon fill (one or several polygons) has no path of its own: the gradient must cover the
// polygons, not whatever path the port holds (here none, then a path elsewhere).
TEST_F(BitmapFixture, LinearGradientPolygonFillPaintsThePolygons) {
  CKVPatternList list;
  CKVPattern builtIn;
  builtIn.kind = CKVPattern::kGradient | CKVPattern::kBuiltIn;
  list.patterns = {CKVPattern{}, builtIn};
  port->SetTables({nullptr, &list, nullptr});
  brush.SetPatternRGB(0x0000FF);
  brush.SetFillRGB(0xFF0000);
  brush.SetPattern(1 + 1);  // entry 1: the built-in linear gradient
  port->SelectBrush(&brush);
  const POINT squares[8] = {{8, 8}, {24, 8}, {24, 24}, {8, 24}, {30, 20}, {34, 20}, {34, 24}, {30, 24}};
  const int counts[2] = {4, 4};
  struct PolygonFillCase {
    const char* name;
    int polygons;
    bool pathElsewhere;
  };
  const PolygonFillCase cases[] = {{"polygon, no path", 0, false},
                                   {"polygon, path elsewhere", 0, true},
                                   {"one of a poly-polygon, path elsewhere", 1, true},
                                   {"two of a poly-polygon, path elsewhere", 2, true}};
  for (const PolygonFillCase& c : cases) {
    SCOPED_TRACE(c.name);
    port->FillSolidRect(0, 0, 64, 32, 0xFFFFFF);
    if (c.pathElsewhere) {
      port->BeginPath(0);
      port->PathMoveTo(40, 4);
      port->PathLineTo(60, 4);
      port->PathLineTo(60, 28);
      port->EndPath();
    }
    if (c.polygons == 0) {
      port->FillPolygon(squares, 4);
    } else {
      port->FillPolyPolygon(squares, counts, c.polygons);
    }
    EXPECT_GT(QColor(At(9, 16)).red(), 200);
    EXPECT_GT(QColor(At(22, 16)).blue(), 100);  // towards the back colour
    EXPECT_NE(At(9, 16), At(22, 16));
    EXPECT_EQ(At(4, 16), 0xFFFFFFFF);   // outside the polygons
    EXPECT_EQ(At(27, 16), 0xFFFFFFFF);
    EXPECT_EQ(At(55, 10), 0xFFFFFFFF);  // the held path stays unpainted
    EXPECT_EQ(At(32, 22) != 0xFFFFFFFF, c.polygons == 2);
  }
}

TEST_F(BitmapFixture, TransparencyBlendsFills) {
  brush.SetFillRGB(0x000000);
  brush.SetFillAlpha(50);
  port->SelectBrush(&brush);
  FillSquare();
  const QColor mixed(At(16, 16));
  EXPECT_NEAR(mixed.red(), 127, 2);
}

TEST_F(BitmapFixture, StrokesAreSmoothedAndDeviceLinesAreNot) {
  pen.SetWeight(0);
  port->SelectPen(&pen);
  const POINT diagonal[2] = {{2, 2}, {60, 20}};
  port->Polyline(diagonal, 2);
  bool grey = false;
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 32; ++y) {
      const QColor c(At(x, y));
      grey = grey || (c.red() > 10 && c.red() < 245);
    }
  }
  EXPECT_TRUE(grey);
  port->MoveTo(0, 28);
  port->LineTo(63, 28);
  EXPECT_EQ(At(30, 28), kBlack);
  EXPECT_EQ(At(30, 27), 0xFFFFFFFF);
}

// A pen no wider than a pixel is one whole pixel in its own colour on pixels, not a faded
// line across two rows; wider pens stay where their points put them.
TEST_F(BitmapFixture, PensUpToAPixelWideDrawOneWholePixelInTheirColour) {
  struct ThinPenCase {
    const char* what;
    int32_t weight;
    double widthScale;
    int firstRow, lastRow;  // the rows the level line at y = 10 fills
  };
  const ThinPenCase cases[] = {
      {"a weight-0 pen (the unit length)", 0, 1.0, 10, 10},
      {"a fifth of a pixel", 1, 0.19, 10, 10},
      {"exactly one pixel", 1, 1.0, 10, 10},
      {"two pixels", 2, 1.0, 9, 10},
  };
  for (const ThinPenCase& c : cases) {
    SCOPED_TRACE(c.what);
    port->FillSolidRect(0, 0, 64, 32, 0xFFFFFF);
    port->ExchangeWidthScale(c.widthScale);
    pen.SetWeight(c.weight);
    port->SelectPen(&pen);
    const POINT level[2] = {{4, 10}, {40, 10}};
    port->Polyline(level, 2);
    // The same through a stroked path, upright at x = 50.
    port->BeginPath(0);
    port->PathMoveTo(50, 4);
    port->PathLineTo(50, 28);
    port->EndPath();
    port->StrokePath();
    port->SelectPen(nullptr);
    for (int y = c.firstRow - 1; y <= c.lastRow + 1; ++y) {
      const bool inked = y >= c.firstRow && y <= c.lastRow;
      EXPECT_EQ(At(20, y), inked ? kBlack : 0xFFFFFFFF) << "row " << y;
    }
    const int firstColumn = 50 - (c.lastRow - c.firstRow);
    for (int x = firstColumn - 1; x <= 51; ++x) {
      const bool inked = x >= firstColumn && x <= 50;
      EXPECT_EQ(At(x, 16), inked ? kBlack : 0xFFFFFFFF) << "column " << x;
    }
  }
}

TEST_F(BitmapFixture, XorFeedbackRestoresPixelsEvenWhenSmoothed) {
  pen.SetWeight(2);
  port->SelectPen(&pen);
  const POINT diagonal[2] = {{2, 2}, {60, 20}};
  port->Polyline(diagonal, 2);
  port->SelectPen(nullptr);
  const QImage before = port->GetImage()->copy();
  const POINT shape[3] = {{5, 5}, {50, 10}, {20, 30}};
  CKVXorFill xorFill;
  xorFill.Begin(port.get(), nullptr);
  port->FillPolygon(shape, 3);
  port->FillPolygon(shape, 3);
  xorFill.End();
  EXPECT_EQ(*port->GetImage(), before);
}

TEST_F(BitmapFixture, ArcsBecomeBezierPiecesByQuarterTurns) {
  const RECT size{0, 0, 8, 8};
  struct Case {
    double sweep;
    int pieces;
  };
  for (const Case& c : {Case{1.5, 2}, Case{6.28, 8}, Case{0.3, 2}, Case{-3.2, 4}}) {
    SCOPED_TRACE(c.sweep);
    PathPort path(nullptr, &size);
    path.BeginPath(0);
    path.ArcTo(0, 0, 100, 50, 0, c.sweep, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(path.Curves(), c.pieces);
  }
}

TEST_F(BitmapFixture, TakenBitmapBelongsToTheCaller) {
  brush.SetFillRGB(0x0000FF);
  port->SelectBrush(&brush);
  FillSquare();
  const QImage image = port->TakeImage();
  EXPECT_EQ(port->GetImage(), nullptr);
  EXPECT_EQ(image.size(), QSize(64, 32));
  EXPECT_EQ(image.pixel(16, 16), qRgb(255, 0, 0));
  port->SelectBrush(nullptr);
}

// The smoothed port paints the radial and angular gradients with one brush instead of the
// bands; inside the outline (away from its smoothed edge) both must give the same shades within
// a band's colour step and a pixel's shift.
TEST(GradientBrushes, MatchTheBandsInsideTheOutline) {
  constexpr int kRadialFirst = 11;  // then the angular ones to the end of the table
  const RECT size{0, 0, 64, 40};
  for (int index = kRadialFirst; index < kBuiltInGradientCount; ++index) {
    SCOPED_TRACE(index);
    const KV_GRADIENT& gradient = BuiltInGradient(index);
    ASSERT_EQ(gradient.kind, index < 16 ? 3 : 1);
    QImage drawn[2];
    for (int bands = 0; bands < 2; ++bands) {
      CKVBmpDC port(nullptr, &size);
      port.FillSolidRect(0, 0, 64, 40, 0xFFFFFF);
      CKVBrush brush;
      brush.SetPatternRGB(0x0000FF);
      brush.SetFillRGB(0xFF0000);
      port.SelectBrush(&brush);
      port.BeginPath(0);
      port.PathMoveTo(4, 36);
      port.PathLineTo(30, 3);
      port.PathLineTo(60, 36);
      port.EndPath();
      if (bands == 1) {
        port.CKVMetaDC::FillPathWithGradient(&gradient);
      } else {
        port.FillPathWithGradient(&gradient);
      }
      drawn[bands] = port.GetImage()->copy();
    }
    int compared = 0;
    int worst = 0;
    for (int y = 1; y < 39; ++y) {
      for (int x = 1; x < 63; ++x) {
        bool inside = true;
        for (int dy = -1; dy <= 1 && inside; ++dy) {
          for (int dx = -1; dx <= 1 && inside; ++dx) {
            inside = drawn[1].pixel(x + dx, y + dy) != kWhite;
          }
        }
        // Near the angular focus a pixel spans several wedges, which the bands blend.
        const bool nearFocus = gradient.kind == 1 && std::hypot(x - 31.5, y - 19.0) < 4.5;
        if (!inside || nearFocus) continue;
        ++compared;
        const QColor a(drawn[0].pixel(x, y));
        const QColor b(drawn[1].pixel(x, y));
        worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.blue() - b.blue())});
      }
    }
    EXPECT_GT(compared, 400);
    // Radial bands are a colour step apart; the wedges' corners are rounded to whole pixels,
    // which turns their edges by up to a few wedges near the focus (the reference scenes' slack).
    EXPECT_LE(worst, gradient.kind == 3 ? 24 : 40);
  }
}

}  // namespace
