// Runs of glyphs drawn more than once (a page drawn again, labels that repeat) kept as
// premultiplied images. Qt blits a glyph's coverage onto the device a pixel at a time, branching
// on every pixel, while it blends an image several pixels at a time: for glyphs a few tens of
// pixels high the image is several times faster, and its pixels come out the same.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstddef>
#include <string>
#include <unordered_map>

class QColor;
class QPainter;
class QPointF;
struct KVPortFont;

class KVGlyphSprites {
 public:
  // Draws a run of glyphs of the font in the colour, placed at whole device pixels (x and y
  // baseline origins), from its image when the same run was asked for before; false when it is
  // new or too large to keep, and then nothing is drawn. The painter must paint on an image
  // through a whole-pixel translation at most.
  bool Draw(QPainter& painter, const KVPortFont& font, const QColor& colour,
            const unsigned* glyphs, const QPointF* positions, int count);
  void Clear();
  size_t RunCount() const { return m_sprites.size(); }
  size_t ImageBytes() const { return m_bytes; }

  static constexpr size_t kMaxBytes = size_t{16} << 20;
  static constexpr size_t kMaxRuns = 4096;
  static constexpr int kMaxSide = 512;

 private:
  enum class SpriteState { kSeenOnce, kMade, kNotKept };
  struct Sprite {
    SpriteState state = SpriteState::kSeenOnce;
    QImage image;    // the run's ink; null when it has none
    QPoint topLeft;  // of the image from the first glyph's origin
  };
  void MakeKey(const QPainter& painter, const KVPortFont& font, const QColor& colour,
               const unsigned* glyphs, const QPointF* positions, int count);
  bool Make(Sprite& sprite, const QPainter& painter, const KVPortFont& font,
            const QColor& colour, const unsigned* glyphs, const QPointF* positions, int count);

  std::unordered_map<std::string, Sprite> m_sprites;
  std::string m_key;  // of the run being drawn, kept to grow once
  size_t m_bytes = 0;
};

// The sprites of the calling thread: ports of one thread share them, and other threads keep
// their own.
KVGlyphSprites& ThreadGlyphSprites();
