#include "render/glyph_sprites.h"

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "render/port_fonts.h"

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

// The smallest rectangle of an ARGB32 image outside which every pixel is transparent.
QRect InkBounds(const QImage& image) {
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint WholePixel(const QPointF& p) {
  return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

}  // namespace

void KVGlyphSprites::MakeKey(const QPainter& painter, const KVPortFont& font,
                             const QColor& colour, const unsigned* glyphs,
                             const QPointF* positions, int count) {
  m_key.clear();
  AppendBytes(m_key, static_cast<int32_t>(font.face.size()));
  m_key.append(reinterpret_cast<const char*>(font.face.data()),
               font.face.size() * sizeof(char16_t));
  AppendBytes(m_key, font.height);
  AppendBytes(m_key, font.style);
  AppendBytes(m_key, font.scriptPosition);
  AppendBytes(m_key, static_cast<uint32_t>(painter.renderHints()));
  AppendBytes(m_key, static_cast<uint32_t>(colour.rgba()));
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
  if (count <= 0 || glyphs == nullptr || positions == nullptr) return false;
  for (int k = 0; k < count; ++k) {
    if (!(std::fabs(positions[k].x()) < kMaxCoordinate) ||
        !(std::fabs(positions[k].y()) < kMaxCoordinate)) {
      return false;
    }
  }
  MakeKey(painter, font, colour, glyphs, positions, count);
  const auto found = m_sprites.find(m_key);
  if (found == m_sprites.end()) {
    // Seen once: drawn directly, so text drawn only once never pays for an image.
    if (m_sprites.size() >= kMaxRuns) Clear();
    m_sprites.emplace(m_key, Sprite{});
    return false;
  }
  Sprite& sprite = found->second;
  if (sprite.state == SpriteState::kNotKept) return false;
  if (sprite.state == SpriteState::kSeenOnce &&
      !Make(sprite, painter, font, colour, glyphs, positions, count)) {
    return false;
  }
  if (!sprite.image.isNull()) {
    painter.drawImage(WholePixel(positions[0]) + sprite.topLeft, sprite.image);
  }
  return true;
}

bool KVGlyphSprites::Make(Sprite& sprite, const QPainter& painter, const KVPortFont& font,
                          const QColor& colour, const unsigned* glyphs,
                          const QPointF* positions, int count) {
  const QPoint first = WholePixel(positions[0]);
  QRectF box;
  for (int k = 0; k < count; ++k) {
    box |= font.rawFont.boundingRect(glyphs[k]).translated(WholePixel(positions[k]) - first);
  }
  const QRect area =
      box.toAlignedRect().adjusted(-kSpriteMargin, -kSpriteMargin, kSpriteMargin, kSpriteMargin);
  const size_t bytes = static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()) * 4;
  if (area.width() > kMaxSide || area.height() > kMaxSide || bytes > kMaxBytes) {
    sprite.state = SpriteState::kNotKept;
    return false;
  }
  if (m_bytes + bytes > kMaxBytes) {
    // Full: start again rather than keep count of which runs were used last. The sprite goes
    // with the rest, so nothing refers to it any more.
    Clear();
    return false;
  }
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return false;
  image.fill(Qt::transparent);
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
  QPainter sprites(&image);
  sprites.setRenderHints(painter.renderHints());
  sprites.setPen(colour);
  sprites.drawGlyphRun(QPointF(0, 0), run);
  sprites.end();
  const QRect ink = InkBounds(image);
  if (!ink.isEmpty() && !image.rect().adjusted(1, 1, -1, -1).contains(ink)) {
    // Ink on the border may have been cut off: the glyphs reach past their boxes.
    sprite.state = SpriteState::kNotKept;
    return false;
  }
  // Only the ink is kept: the blend then reads no more of the device than the glyphs would.
  sprite.state = SpriteState::kMade;
  sprite.image = ink.isEmpty() ? QImage() : image.copy(ink);
  sprite.topLeft = area.topLeft() + ink.topLeft();
  m_bytes += sprite.image.sizeInBytes();
  return true;
}

void KVGlyphSprites::Clear() {
  m_sprites.clear();
  m_bytes = 0;
}

KVGlyphSprites& ThreadGlyphSprites() {
  thread_local KVGlyphSprites sprites;
  return sprites;
}
