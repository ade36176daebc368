// The drawing view's scrolling: the device origin of the view's transform moves and the two
// scroll bars mirror it; the bars' ranges reach past the page and the objects by a margin. Both
// axes go one way, told apart only by `horizontal`.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "view/interaction/view_scroll_bar.h"

class CKVPlaceObject;
class KVScrollHost;

class CKVViewScroller {
 public:
  explicit CKVViewScroller(KVScrollHost& host) : m_host(host) {}

  CKVViewScrollBar& Bar(bool horizontal) { return horizontal ? m_hBar : m_vBar; }
  const CKVViewScrollBar& Bar(bool horizontal) const { return horizontal ? m_hBar : m_vBar; }
  // 5 % of the window for a line, 90 % for a page, as the last UpdateSteps found it.
  POINT GetLineSteps() const { return {m_lineStepX, m_lineStepY}; }
  POINT GetPageSteps() const { return {m_pageStepX, m_pageStepY}; }
  int32_t LineStep(bool horizontal) const { return horizontal ? m_lineStepX : m_lineStepY; }

  // Moves one axis of the origin back by `delta` pixels, within the origin's range; the bar
  // widens rather than stopping the scroll. False when the origin is already at its limit.
  bool ScrollAxisBy(bool horizontal, int32_t delta);
  // Both axes, without moving the window's pixels.
  bool SetScrollPosBy(int32_t dx, int32_t dy);
  // Both axes, and the window's pixels follow.
  void ScrollBy(int32_t dx, int32_t dy);
  // A positive count scrolls up or left.
  void ScrollByLines(bool horizontal, int32_t lines);
  // Low byte: the horizontal scroll code; high byte: the vertical one (255: no change).
  void ScrollByCode(uint32_t codes, int32_t thumb);
  void PageUp();
  void PageDown();
  // Ctrl+Home and Ctrl+End: the page's top (or bottom) a few pixels inside the window.
  void ScrollToPageEdge(bool bottom);

  void UpdateSteps();
  void UpdateBars();
  void CenterPageInWindow();
  void Refresh();
  // Keeps a proposed origin where the page and the objects still reach both window edges.
  void ClampOrigin(int32_t& x, int32_t& y) const;

  // Brings the device point to the target (the window's centre without one).
  bool ScrollPointTo(POINT point, const POINT* target, bool scrollContent);
  // Mode 1: only when the centre is out of sight; 2: just inside the window; else centred.
  bool ScrollRectIntoView(RECT rect, int32_t mode, const POINT* target);
  bool ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target);
  void CenterOnModelPoint(KV_DPOINT point);

  POINT GetScrollPositions() const { return {m_hBar.GetPosition(), m_vBar.GetPosition()}; }
  void SetScrollPositions(int32_t h, int32_t v, bool scrollContent);

 private:
  // The bar's range of one axis: `contents` is the page's device rectangle grown by the objects'.
  void AxisRange(bool horizontal, const RECT& contents, int32_t& end, int32_t& position) const;
  // The window's extent along the axis.
  int32_t ClientExtent(bool horizontal) const;
  // The window's pixels follow the origin's move since (x, y).
  void ScrollContentSince(int32_t x, int32_t y);

  KVScrollHost& m_host;
  CKVViewScrollBar m_hBar;
  CKVViewScrollBar m_vBar;
  int32_t m_pageStepX = 0;
  int32_t m_pageStepY = 0;
  int32_t m_lineStepX = 0;
  int32_t m_lineStepY = 0;
};
