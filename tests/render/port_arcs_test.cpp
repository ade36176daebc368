/*
 * Checks when a port hands an arc to the device as one curve and when it breaks it into line
 * steps. The fixture draws onto a small white image with a port that counts line steps. Tests of
 * native arcs read the pixels as well as the count, since a count of zero would also fit an arc
 * that was not drawn. Points on the chord or on the far side must stay white, which shows that the
 * right part of the curve was taken. The last two tests put the smoothed port on the same painter
 * and go by pixels or the world transform.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/placed/transformer.h"
#include "render/ports/gdiplus_dc.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"

namespace {

// A classic port that counts the line steps it is given, so native curves show as none.
class LineCountingPort : public CKVPortDC {
 public:
  using CKVPortDC::CKVPortDC;
  void DeviceLineTo(int x, int y) override {
    ++lines;
    CKVPortDC::DeviceLineTo(x, y);
  }
  int lines = 0;
};

// A placed object mirrored about the vertical line x = 60.
class MirrorAbout60 : public CKVIdentityTransformer {
 public:
  void LocalToWorld(KV_DPOINT& p) override { p.x = 120 - p.x; }
  // A mirror reverses the sense of a turn, hence the changed sign; the flip itself is reported by
  // FlipsToWorld.
  double AngleToWorld(double angle) override { return -angle; }
  void FlipsToWorld(bool& flipX, bool&) override { flipX = !flipX; }
};

struct NativeArcs : ::testing::Test {
  NativeArcs() {
    EnsureGuiApplication();
    image = QImage(128, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    port = std::make_unique<LineCountingPort>(nullptr, painter.get());
    port->ExchangeWidthScale(1.0);
    thin.SetWeight(0);
    port->SelectPen(&thin);
    // Start(40, 20) -> ArcTo(80, 20) through (60, 30): centre (60, 5), radius 25.
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{40, 20}));
    auto row = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{80, 20});
    // The pointer is taken before the move, as the section owns the row from then on.
    arc = row.get();
    section.AppendRow(std::move(row));
    arc->GetACell()->SetDouble(60);
    arc->GetBCell()->SetDouble(30);
    // Flatten follows the cell changes; a test that edits a cell calls it again before drawing.
    arc->Flatten();
  }
  // The port is given plain pointers to the pen and the painter. As thin is declared after port,
  // it would be destroyed first, so the port is released here, before the painter ends.
  ~NativeArcs() override {
    port->SelectPen(nullptr);
    port.reset();
    painter->end();
  }
  bool InkedNear(int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (qGray(image.pixel(x + dx, y + dy)) < 200) return true;  // smoothed ink is grey
      }
    }
    return false;
  }
  void StrokeRow(double step) {
    port->BeginPath(0);
    port->PathMoveTo(40, 20);
    port->EllipticalArcTo(arc, &tool, nullptr, step);
    port->EndPath();
    port->StrokePath();
  }

  CKVTool tool{254, 254, nullptr};  // one model unit is one pixel
  QImage image;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<LineCountingPort> port;
  CKVPen thin;
  CKVGeometry section;
  CKVLineSegment* arc = nullptr;
};

TEST_F(NativeArcs, ArcRowInsideAPathWithStepZeroIsOneDeviceArc) {
  StrokeRow(0);
  EXPECT_EQ(port->lines, 0);
  EXPECT_TRUE(InkedNear(60, 30));   // the arc's middle
  EXPECT_FALSE(InkedNear(60, 20));  // not its chord
  EXPECT_FALSE(InkedNear(60, 5));   // not the rest of the circle
}

TEST_F(NativeArcs, EllipticalRowIsADeviceArcOnlyAtWholeQuarterTurns) {
  // The same ends through (60, 28) on an ellipse twice as wide as high.
  arc->SetKind(kRowEllipseTo);
  arc->GetBCell()->SetDouble(28);
  arc->GetCCell()->SetDouble(2);
  arc->GetDCell()->SetDouble(0);
  arc->Flatten();
  StrokeRow(0);
  EXPECT_EQ(port->lines, 0);
  EXPECT_TRUE(InkedNear(60, 28));
  EXPECT_FALSE(InkedNear(60, 20));
  // Halving x makes the ellipse a circle through (20, 20), (30, 28) and (40, 20): centre y 17.75,
  // radius 10.25. Its far side is then at y = 7.5, next to this point.
  EXPECT_FALSE(InkedNear(60, 8));
  arc->GetDCell()->SetDouble(0.3);
  arc->Flatten();
  StrokeRow(0);
  EXPECT_GT(port->lines, 1);
}

TEST_F(NativeArcs, ArcRowWithAStepIsSampled) {
  StrokeRow(1);
  EXPECT_GT(port->lines, 1);
  EXPECT_TRUE(InkedNear(60, 30));
}

TEST_F(NativeArcs, ArcRowOutsideAPathIsSampled) {
  port->MoveTo(40, 20);
  port->EllipticalArcTo(arc, &tool, nullptr, 0);
  EXPECT_GT(port->lines, 1);
}

TEST_F(NativeArcs, MirroredPlacedObjectKeepsTheDeviceArcAndMirrorsIt) {
  MirrorAbout60 mirror;
  // A quarter from the right (76, 20) down to the bottom (60, 36), mirrored to run from the
  // left (44, 20).
  port->MoveTo(44, 20);
  port->ArcTo(60, 20, 16, 16, 0, KV_PI / 2, 0, &tool, &mirror, nullptr);
  EXPECT_EQ(port->lines, 0);
  // At 45 degrees the arc is 16 * 0.707 = 11.3 from the centre on both axes, so the mirrored
  // middle is (48.7, 31.3). The next two points are the same place unmirrored and on the upper
  // left quarter.
  EXPECT_TRUE(InkedNear(49, 31));
  EXPECT_FALSE(InkedNear(71, 31));
  EXPECT_FALSE(InkedNear(49, 9));
}

TEST_F(NativeArcs, TurnedPlacedObjectOffWholeQuarterTurnsIsSampled) {
  struct Turned : CKVIdentityTransformer {
    double AngleToWorld(double angle) override { return angle + 0.3; }
  } turned;
  port->MoveTo(76, 20);
  // The radii differ because a turned circle would look the same as an unturned one.
  port->ArcTo(60, 20, 16, 8, 0, KV_PI / 2, 0, &tool, &turned, nullptr);
  EXPECT_GT(port->lines, 10);
}

TEST_F(NativeArcs, SmoothedPortAddsTheRowAsCurvesOnlyInsideAPath) {
  CKVGdiPlusDC smoothed(nullptr, painter.get());
  smoothed.SelectPen(&thin);
  smoothed.EllipticalArcTo(arc, &tool, nullptr, 0);  // no open path: nothing
  smoothed.BeginPath(0);
  smoothed.PathMoveTo(40, 20);
  smoothed.EllipticalArcTo(arc, &tool, nullptr, 0);
  smoothed.EndPath();
  smoothed.StrokePath();
  smoothed.SelectPen(nullptr);
  EXPECT_TRUE(InkedNear(60, 30));
  EXPECT_FALSE(InkedNear(60, 20));
}

TEST_F(NativeArcs, SmoothedPageUnitScalesTheWorld) {
  CKVGdiPlusDC smoothed(nullptr, painter.get());
  const double dpi = smoothed.GetLogPixelsX();
  smoothed.SetPageUnit(4);  // inches
  EXPECT_EQ(smoothed.GetPageUnit(), 4);
  // One world unit is now one inch, so it spans dpi pixels.
  EXPECT_DOUBLE_EQ(painter->worldTransform().m11(), dpi);
  smoothed.SetPageUnit(99);  // refused
  EXPECT_EQ(smoothed.GetPageUnit(), 4);
  smoothed.SetPageUnit(2);
  EXPECT_DOUBLE_EQ(painter->worldTransform().m11(), 1.0);
}

}  // namespace
