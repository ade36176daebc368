// Off-screen layers that the smoothed port draws small gradient fills through. Qt hands a
// smoothed fill of a non-solid brush to its thread pool in pieces and waits for them, which for
// the small shapes of a page costs many times the fill itself; a layer keeps every step of such a
// fill a plain one: the path's coverage kept as bytes, the gradient written over the pixels it
// reaches, then the two blended onto the page in one pass.
#pragma once

#include <memory>

class QBrush;
class QPainter;
class QPainterPath;
class QRect;

class KVFillLayer {
 public:
  KVFillLayer();
  ~KVFillLayer();
  KVFillLayer(const KVFillLayer&) = delete;
  KVFillLayer& operator=(const KVFillLayer&) = delete;

  // Starts a fill of `path` (in the page painter's logical coordinates). False, with nothing
  // started, where the page is not an image painted in the usual mode with smoothing, or the
  // fill is out of sight or too large for a layer: the caller then fills the page directly.
  bool Begin(QPainter& page, const QPainterPath& path);
  // Gives the path's pixels the brush, placed as on the page except for the page's brush origin,
  // which aligns 8x8 patterns and does not move a gradient.
  void FillWithBrush(const QBrush& brush);
  // A painter with the page's coordinates on a cleared layer, for fills drawn in several steps;
  // what it draws shows within the path only.
  QPainter* BeginSteps();
  // Fills a rectangle of the steps layer (in the page's coordinates) with an opaque colour, as
  // the steps painter would, by writing the pixels. False, with nothing drawn, without steps begun
  // or where the page moves pixels other than by whole pixels.
  // The rectangle may be written only when the next one comes: drawing on the steps painter in
  // between must come after FlushStepRects.
  bool FillStepsRect(const QRect& rect, unsigned int opaqueRgb);
  // Writes what FillStepsRect has kept back.
  void FlushStepRects();
  // Draws the fill onto the page; nothing where no fill was given.
  void End();
  // Whether a fill has begun and not yet ended.
  bool IsOpen() const { return m_page != nullptr; }

 private:
  // Writes an opaque conical gradient into the layer's covered pixels itself; false, with
  // nothing written, for one the engine must draw.
  bool FillWithConical(const QBrush& brush);

  struct Surfaces;
  std::unique_ptr<Surfaces> m_surfaces;
  QPainter* m_page = nullptr;
  bool m_steps = false;
};
