// What scrolling asks of the drawing view it moves: the transform whose device origin it shifts,
// the window's and the page's device extents, and the repaint that follows a move. The scroller
// sees the view only through this.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"

class CKVPage;
class CKVTool;

class KVScrollHost {
 public:
  virtual ~KVScrollHost() = default;

  // The view's transform: scrolling moves its device origin.
  virtual CKVTool& GetTool() = 0;
  // Nothing scrolls while no page is shown.
  virtual CKVPage* GetShownPage() const = 0;
  // The client area from (0, 0), in device pixels.
  virtual RECT GetClientRectDevice() const = 0;
  virtual POINT ModelToDevice(KV_DPOINT point) const = 0;
  // The page's size in device pixels at the current zoom, and its rectangle from the origin.
  virtual KV_DPOINT GetPageSizeDevice() const = 0;
  virtual RECT GetPageRectDevice() const = 0;
  // The device bounds of the page's objects; false for a page without objects.
  virtual bool GetClipRectDevice(RECT& rect) const = 0;
  // Moves the window's pixels by the origin's change and renders the uncovered strip.
  virtual void ScrollContentBy(int32_t dx, int32_t dy) = 0;
  // The whole window is drawn again.
  virtual void InvalidateAll() = 0;
};
