#include "render/raster/glyph_sprites.h"
#include "model/base/draw/measure_port.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/raster/blend_target.h"
#include "render/raster/pixel_blend.h"
#include "render/ports/port_fonts.h"

namespace {

// Antialiasing and hinting may reach past a glyph's bounding box by a pixel.
constexpr int kSpriteMargin = 2;
// Runs placed farther out than any image reaches are drawn directly, so their offsets stay
// small whole numbers.
constexpr double kMaxCoordinate = 1 << 24;

template <typename T>
void AppendBytes(std::string& key, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

// The smallest rectangle of `area` of an ARGB32 image outside which every pixel is transparent.
// Each row is looked at from both ends only as far as its ink.
QRect InkBounds(const QImage& image, const QRect& area) {
  int left = area.right() + 1, right = -1, top = area.bottom() + 1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int first = area.left();
    while (first <= area.right() && line[first] == 0) ++first;
    if (first > area.right()) continue;
    int last = area.right();
    while (line[last] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint WholePixel(const QPointF& p) {
  return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// Grows `image` to hold `size`; false when it cannot.
bool FitScratch(QImage& image, const QSize& size) {
  if (image.width() < size.width() || image.height() < size.height()) {
    image = QImage(std::max(size.width(), image.width()), std::max(size.height(), image.height()),
                   QImage::Format_ARGB32_Premultiplied);
  }
  return !image.isNull();
}

}  // namespace

void KVGlyphSprites::MakeKey(const QPainter& painter, const KVPortFont& font, int alpha,
                             const unsigned* glyphs, const QPointF* positions, int count) {
  m_key.clear();
  AppendBytes(m_key, static_cast<int32_t>(font.face.size()));
  m_key.append(reinterpret_cast<const char*>(font.face.data()),
               font.face.size() * sizeof(char16_t));
  AppendBytes(m_key, font.height);
  AppendBytes(m_key, font.style);
  AppendBytes(m_key, font.scriptPosition);
  AppendBytes(m_key, static_cast<uint32_t>(painter.renderHints()));
  AppendBytes(m_key, static_cast<uint8_t>(alpha));
  const QPoint first = WholePixel(positions[0]);
  for (int k = 0; k < count; ++k) {
    const QPoint at = WholePixel(positions[k]) - first;
    AppendBytes(m_key, static_cast<uint32_t>(glyphs[k]));
    AppendBytes(m_key, static_cast<int32_t>(at.x()));
    AppendBytes(m_key, static_cast<int32_t>(at.y()));
  }
}

bool KVGlyphSprites::Draw(QPainter& painter, const KVPortFont& font, const QColor& colour,
                          const unsigned* glyphs, const QPointF* positions, int count) {
  // A see-through painter draws see-through glyphs its own way.
  if (count <= 0 || glyphs == nullptr || positions == nullptr || painter.opacity() != 1.0) {
    return false;
  }
  for (int k = 0; k < count; ++k) {
    if (!(std::fabs(positions[k].x()) < kMaxCoordinate) ||
        !(std::fabs(positions[k].y()) < kMaxCoordinate)) {
      return false;
    }
  }
  MakeKey(painter, font, colour.alpha(), glyphs, positions, count);
  const auto found = m_sprites.find(m_key);
  if (found == m_sprites.end()) {
    // Seen once: drawn directly, so text drawn only once never pays for a mask, which costs
    // about three direct drawings to make.
    if (m_sprites.size() >= kMaxRuns) Clear();
    m_sprites.emplace(m_key, Sprite{});
    return false;
  }
  Sprite& sprite = found->second;
  if (sprite.state == SpriteState::kSeenOnce) {
    Sprite made;
    Make(made, painter, font, colour.alpha(), glyphs, positions, count);
    if (m_bytes + made.coverage.size() > kMaxBytes) {
      // Full: start again rather than keep count of which runs were used last. The sprite goes
      // with the rest, so nothing refers to it any more.
      Clear();
      return false;
    }
    m_bytes += made.coverage.size();
    sprite = std::move(made);
  }
  if (sprite.state == SpriteState::kNotKept) return false;
  if (sprite.ink.isEmpty()) return true;
  const QPoint origin = WholePixel(positions[0]);
  // The mask holds the colour's alpha already.
  const uint32_t opaqueColour = colour.rgb();
  KVBlendTarget target;
  if (!BlendTargetOf(painter, &target)) {
    DrawThroughPainter(painter, sprite, origin, opaqueColour);
    return true;
  }
  const QPoint at = origin + target.offset + sprite.ink.topLeft();
  const KVCoverageMask mask{sprite.coverage.data(), sprite.ink.width(), at.x(), at.y(),
                            sprite.ink.width(), sprite.ink.height()};
  BlendSolidCoverage(target.surface, mask, opaqueColour, target.clipBox);
  return true;
}

void KVGlyphSprites::Make(Sprite& sprite, const QPainter& painter, const KVPortFont& font,
                          int alpha, const unsigned* glyphs, const QPointF* positions,
                          int count) {
  sprite.state = SpriteState::kNotKept;
  const QPoint first = WholePixel(positions[0]);
  QRectF box;
  for (int k = 0; k < count; ++k) {
    box |= font.rawFont.boundingRect(glyphs[k]).translated(WholePixel(positions[k]) - first);
  }
  const QRect area =
      box.toAlignedRect().adjusted(-kSpriteMargin, -kSpriteMargin, kSpriteMargin, kSpriteMargin);
  const size_t bytes = static_cast<size_t>(area.width()) * static_cast<size_t>(area.height());
  if (area.width() > kMaxSide || area.height() > kMaxSide || bytes > kMaxBytes) return;
  if (!FitScratch(m_scratch, area.size())) return;
  for (int y = 0; y < area.height(); ++y) {
    std::memset(m_scratch.scanLine(y), 0, static_cast<size_t>(area.width()) * 4);
  }
  QList<quint32> indexes(count);
  QList<QPointF> places(count);
  for (int k = 0; k < count; ++k) {
    indexes[k] = glyphs[k];
    places[k] = QPointF(WholePixel(positions[k]) - first - area.topLeft());
  }
  QGlyphRun run;
  run.setRawFont(font.rawFont);
  run.setGlyphIndexes(indexes);
  run.setPositions(places);
  // White over transparent leaves each pixel's coverage times the colour's alpha as its alpha:
  // Qt smooths see-through glyphs other than opaque ones, so the alpha is drawn with them.
  QPainter sprites(&m_scratch);
  sprites.setRenderHints(painter.renderHints());
  sprites.setPen(QColor(255, 255, 255, alpha));
  sprites.drawGlyphRun(QPointF(0, 0), run);
  sprites.end();
  const QRect drawn(QPoint(0, 0), area.size());
  const QRect ink = InkBounds(m_scratch, drawn);
  // Ink on the border may have been cut off: the glyphs reach past their boxes.
  if (!ink.isEmpty() && !drawn.adjusted(1, 1, -1, -1).contains(ink)) return;
  sprite.state = SpriteState::kMade;
  sprite.ink = ink.translated(area.topLeft());
  sprite.coverage.resize(static_cast<size_t>(ink.width()) * static_cast<size_t>(ink.height()));
  CopyAlpha(m_scratch, ink, sprite.coverage.data());
}

void KVGlyphSprites::DrawThroughPainter(QPainter& painter, const Sprite& sprite,
                                        const QPoint& origin, uint32_t opaqueColour) {
  // The mask in the colour, premultiplied as the painter would have coloured the glyphs.
  const QSize size = sprite.ink.size();
  if (!FitScratch(m_scratch, size)) return;
  const uint8_t* from = sprite.coverage.data();
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(m_scratch.scanLine(y));
    for (int x = 0; x < size.width(); ++x) row[x] = ScalePixel(opaqueColour, *from++);
  }
  painter.drawImage(origin + sprite.ink.topLeft(), m_scratch, QRect(QPoint(0, 0), size));
}

void KVGlyphSprites::Clear() {
  m_sprites.clear();
  m_bytes = 0;
}

KVGlyphSprites& ThreadGlyphSprites() {
  struct SpritesScratch { KVGlyphSprites value; };
  KVGlyphSprites& sprites = DrawScratch<SpritesScratch>().value;
  return sprites;
}
