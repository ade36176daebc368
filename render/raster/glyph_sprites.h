// Runs of glyphs drawn more than once (a page drawn again, labels that repeat) kept as coverage
// masks, one byte a pixel. Qt blits a glyph's coverage onto the device a pixel at a time, branching
// on every pixel and setting up its pipeline for each run; a kept mask is blended in the run's
// colour straight into the image's pixels with Qt's rounding, so its pixels come out within a
// shade of Qt's.
#pragma once

#include <QImage>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QColor;
class QPainter;
class QPointF;
struct KVPortFont;

class KVGlyphSprites {
 public:
  // Draws a run of glyphs of the font in the colour, placed at whole device pixels (x and y
  // baseline origins), from its mask when the same run was asked for before; false, with
  // nothing drawn, when it is new or too large to keep or the painter is see-through. The
  // painter must paint on an image through a whole-pixel translation at most.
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
    // The run's ink (coverage times the colour's alpha), a row of `ink.width()` bytes at a time.
    std::vector<uint8_t> coverage;
    QRect ink;  // from the first glyph's origin; empty when it has none
  };
  void MakeKey(const QPainter& painter, const KVPortFont& font, int alpha,
               const unsigned* glyphs, const QPointF* positions, int count);
  void Make(Sprite& sprite, const QPainter& painter, const KVPortFont& font, int alpha,
            const unsigned* glyphs, const QPointF* positions, int count);
  void DrawThroughPainter(QPainter& painter, const Sprite& sprite, const QPoint& origin,
                          uint32_t opaqueColour);

  std::unordered_map<std::string, Sprite> m_sprites;
  std::string m_key;  // of the run being drawn, kept to grow once
  size_t m_bytes = 0;
  QImage m_scratch;   // where runs are drawn to be kept, and masks coloured for the painter
};

// The sprites of the calling thread: ports of one thread share them, and other threads keep
// their own.
KVGlyphSprites& ThreadGlyphSprites();
