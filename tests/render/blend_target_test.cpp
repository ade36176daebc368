// Which painters the pixel blends may write through, and where their clip and offset put the
// blends in the image.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <functional>

#include "render/raster/blend_target.h"
#include "render/ports/port_dc.h"

namespace {

struct TargetCase {
  const char* name;
  QImage::Format format;
  std::function<void(QPainter&)> apply;
  bool taken;
  QRect clip;     // expected when taken
  QPoint offset;  // expected when taken
};

TEST(BlendTarget, TakesPlainImagePaintersOnly) {
  const QRect whole(0, 0, 40, 30);
  const TargetCase cases[] = {
      {"opaque image", QImage::Format_RGB32, [](QPainter&) {}, true, whole, {}},
      {"premultiplied image", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true, whole,
       {}},
      {"straight alpha", QImage::Format_ARGB32, [](QPainter&) {}, false, {}, {}},
      {"moved by whole pixels", QImage::Format_RGB32, [](QPainter& p) { p.translate(3, -2); },
       true, whole, QPoint(3, -2)},
      {"moved through the viewport", QImage::Format_RGB32,
       [](QPainter& p) { p.setViewport(5, 0, 40, 30); }, true, whole, QPoint(5, 0)},
      {"moved by a fraction", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); },
       false, {}, {}},
      {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, false, {}, {}},
      {"turned", QImage::Format_RGB32, [](QPainter& p) { p.rotate(90); }, false, {}, {}},
      {"clipped to a rectangle, then moved", QImage::Format_RGB32,
       [](QPainter& p) {
         p.setClipRect(QRect(2, 3, 10, 8));
         p.translate(4, 1);
       },
       true, QRect(2, 3, 10, 8), QPoint(4, 1)},
      {"clipped outside the image", QImage::Format_RGB32,
       [](QPainter& p) { p.setClipRect(QRect(30, 20, 50, 50)); }, true, QRect(30, 20, 10, 10),
       {}},
      {"clipped to two rectangles", QImage::Format_RGB32,
       [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 5, 5) + QRegion(10, 10, 5, 5)); }, false,
       {}, {}},
      {"half opaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, false, {}, {}},
      {"another mode", QImage::Format_RGB32,
       [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, false, {},
       {}},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(whole.size(), c.format);
    QPainter painter(&image);
    c.apply(painter);
    KVBlendTarget target;
    ASSERT_EQ(BlendTargetOf(painter, &target), c.taken);
    if (!c.taken) {
      EXPECT_EQ(target.image, nullptr);
      continue;
    }
    EXPECT_EQ(target.image, &image);
    EXPECT_EQ(target.clip, c.clip);
    EXPECT_EQ(target.offset, c.offset);
  }
}

// Shapes taken to the device point by point may be turned or scaled, but a clip region maps
// onto pixels exactly only under a whole-pixel move.
TEST(BlendTarget, AffineCallersTakeTurnedPaintersWithoutClip) {
  const struct {
    const char* name;
    std::function<void(QPainter&)> apply;
    bool taken;
  } cases[] = {
      {"turned", [](QPainter& p) { p.rotate(30); }, true},
      {"scaled", [](QPainter& p) { p.scale(2, 0.5); }, true},
      {"turned and clipped", [](QPainter& p) { p.setClipRect(0, 0, 5, 5); p.rotate(30); }, false},
      {"perspective", [](QPainter& p) { p.setTransform(QTransform(1, 0, 0.01, 0, 1, 0, 0, 0, 1)); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(20, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    c.apply(painter);
    KVBlendTarget target;
    EXPECT_EQ(BlendTargetOf(painter, &target, KVBlendTransforms::kAffine), c.taken);
    if (c.taken) { EXPECT_EQ(target.toDevice, painter.deviceTransform()); }
  }
}

TEST(BlendTarget, RefusesOtherDevicesAndPixelRatios) {
  EnsureGuiApplication();
  KVBlendTarget target;
  QPixmap pixmap(8, 8);
  QPainter onPixmap(&pixmap);
  EXPECT_FALSE(BlendTargetOf(onPixmap, &target));
  onPixmap.end();
  QImage dense(8, 8, QImage::Format_RGB32);
  dense.setDevicePixelRatio(2.0);
  QPainter onDense(&dense);
  EXPECT_FALSE(BlendTargetOf(onDense, &target));
  onDense.end();
  QPainter idle;
  EXPECT_FALSE(BlendTargetOf(idle, &target));
  EXPECT_EQ(target.image, nullptr);
}

}  // namespace
