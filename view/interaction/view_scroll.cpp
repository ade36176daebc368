// Scrolling the drawing view: the device origin of the transform moves and the two scroll bars
// mirror it; the bars' ranges reach past the page and the objects by a margin.
#include <algorithm>
#include <cmath>

#include "view/kalven_view.h"

namespace {

// Margin around the page and the objects, in pixels, when they are larger than the window.
constexpr int32_t kScrollMargin = 20;
// Where the page's top (or bottom) stays from the window's edge after Ctrl+Home and Ctrl+End.
constexpr int32_t kPageEdgeGap = 5;
// Scroll-bar codes.
constexpr int32_t kLineBack = 0;
constexpr int32_t kLineForward = 1;
constexpr int32_t kPageBack = 2;
constexpr int32_t kPageForward = 3;
constexpr int32_t kThumbTrack = 5;
// Moves nothing on its own axis: ScrollByCode answers it by measuring the bars afresh.
constexpr int32_t kEndScroll = 8;

// One axis of a device rectangle.
struct ScrollSpan {
  // 64-bit, so that adding margins and taking differences of 32-bit device coordinates cannot
  // overflow.
  int64_t start;
  int64_t end;
};

// 20 pixels, or half the free space when the span is smaller than the window.
int64_t SpanMargin(const ScrollSpan& span, int64_t client) {
  // In a window of 1000 pixels, a span of 600 gets 200 on either side, which centres it; a span of
  // exactly 1000 already gets the fixed 20.
  const int64_t size = span.end - span.start;
  return size < client ? (client - size) / 2 : kScrollMargin;
}

// A plain cast would wrap a far-off position round to the other end of the range; this one stops
// at the nearest end.
int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The device origin stays this far from the ends of the number range, so that the page's
// rectangle and every rectangle derived from it stay exact.
constexpr int64_t kMaxDeviceOrigin = int64_t{1} << 29;

int32_t ClampOriginValue(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxDeviceOrigin, kMaxDeviceOrigin));
}

// Moves one axis of the device origin back by `delta` pixels, no further than the origin's range,
// and the axis' bar forward with it; a position past the bar's ends widens its range rather than
// stopping the scroll. Answers false when the origin is already at its limit.
bool ScrollAxisBy(CKVTool& tool, CKVViewScrollBar& bar, bool horizontal, int32_t delta) {
  const int32_t origin = horizontal ? tool.GetDeviceOriginX() : tool.GetDeviceOriginY();
  // From here on `delta` is the distance the origin can really move, so the bar and the origin
  // stay in step. With the origin 5 pixels above its lower limit, a request for 20 becomes 5.
  delta = static_cast<int32_t>(origin - static_cast<int64_t>(ClampOriginValue(static_cast<int64_t>(origin) - delta)));
  if (delta == 0) return false;
  int64_t position = static_cast<int64_t>(bar.GetPosition()) + delta;
  const int32_t limit = bar.GetLimit();
  // With the bar's minimum at 0, a position of -30 raises a maximum of 1000 to 1030 and becomes 0:
  // the whole range slides so that the new place is its start. A position 30 past the limit raises
  // the maximum by 30 and is kept.
  if (position < 0 || position > limit) {
    int64_t maximum = bar.GetMaximum();
    if (position < bar.GetMinimum()) {
      maximum -= position;
      position = 0;
    } else {
      maximum += position - limit;
    }
    // The range is widened before the position is set below, so the new position already lies
    // inside it.
    bar.SetRange(bar.GetMinimum(), ClampToInt32(maximum));
  }
  const int32_t moved = ClampToInt32(static_cast<int64_t>(origin) - delta);
  if (horizontal) {
    tool.SetDeviceOrigin(moved, tool.GetDeviceOriginY());
  } else {
    tool.SetDeviceOrigin(tool.GetDeviceOriginX(), moved);
  }
  bar.SetPosition(ClampToInt32(position));
  return true;
}

}  // namespace

// Works out one bar's range and position from where the page and the contents lie now; the origin
// itself is not touched. The range always starts at 0, and `position` is the distance from the
// outermost near edge, margin included, to the window's edge.
void CKalvenView::ScrollAxisRange(bool horizontal, const RECT& contents, int32_t& start, int32_t& end,
                                  int32_t& position) const {
  const RECT page = GetPageRectDevice();
  const int64_t client = horizontal ? width() : height();
  const ScrollSpan p = horizontal ? ScrollSpan{page.left, page.right} : ScrollSpan{page.top, page.bottom};
  const ScrollSpan c = horizontal ? ScrollSpan{contents.left, contents.right}
                                  : ScrollSpan{contents.top, contents.bottom};
  const ScrollSpan u{std::min(p.start, c.start), std::max(p.end, c.end)};
  const int64_t mP = SpanMargin(p, client);
  const int64_t mU = SpanMargin(u, client);
  // Here the near edge with its margin lies at or before the window's edge, so `s` is zero or
  // negative. In a window of 1000, a page from -200 to 1300 with nothing outside it gives s =
  // -220, position 220 and end 1320 + 220 - 1 = 1539.
  if (u.start <= mU || p.start <= mP) {
    const int64_t s = std::min(u.start - mU, p.start - mP);
    end = ClampToInt32(std::max({client, p.end + mP, u.end + mU}) - s - 1);
    position = ClampToInt32(-s);
  } else {
    // Everything starts further in than its margin, so there is nothing to scroll back to; the
    // range still covers at least the window.
    position = 0;
    end = ClampToInt32(std::max(std::max(u.end + mU, p.end + mP) - 1, client - 1));
  }
  start = 0;
}

// The steps follow the window's size: a width of 1000 gives pages of 900 and lines of 50. The
// ranges set here know only the page and a margin of 20 on both sides; UpdateScrollBars replaces
// them with ones that count the objects too, so it has to run after this, not before.
void CKalvenView::UpdateScrollSteps() {
  m_pageStepX = static_cast<int32_t>(0.9 * width());
  m_pageStepY = static_cast<int32_t>(0.9 * height());
  m_lineStepX = static_cast<int32_t>(0.05 * width());
  m_lineStepY = static_cast<int32_t>(0.05 * height());
  const KV_DPOINT size = GetPageSizeDevice();
  m_hBar.SetRange(0, std::max(SaturateToInt32(size.x + 40), width()) - 1);
  m_hBar.SetPage(width());
  m_vBar.SetRange(0, std::max(SaturateToInt32(size.y + 40), height()) - 1);
  m_vBar.SetPage(height());
}

// Brings the bars in line with the current origin, and drops any widening that ScrollAxisBy left
// in a range and that the contents no longer call for.
void CKalvenView::UpdateScrollBars() {
  if (m_page == nullptr) return;
  // Measuring the objects visits every one of them: once serves both bars.
  RECT contents = GetPageRectDevice();
  GetClipRectDevice(contents);
  for (bool horizontal : {true, false}) {
    CKVViewScrollBar& bar = horizontal ? m_hBar : m_vBar;
    int32_t start = 0, end = 0, position = 0;
    ScrollAxisRange(horizontal, contents, start, end, position);
    bar.SetRange(bar.GetMinimum(), end);
    bar.SetPage((horizontal ? width() : height()) - 1);
    bar.SetPosition(position);
  }
}

void CKalvenView::CenterPageInWindow() {
  if (m_page == nullptr) return;
  UpdateScrollSteps();
  const KV_DPOINT size = GetPageSizeDevice();
  // A page wider than the window gets a negative x and is cut equally on both sides: 1500 in 1000
  // gives -250. A page too tall shows its top instead, just below the window's edge.
  const int32_t x = SaturateToInt32((width() - size.x) / 2);
  const int32_t y = size.y < height() ? SaturateToInt32((height() - size.y) / 2) : kPageEdgeGap;
  m_tool.SetDeviceOrigin(x, y);
  UpdateScrollBars();
}

void CKalvenView::RefreshScrollBarsAndRulers() {
  if (m_page == nullptr) return;
  UpdateScrollSteps();
  UpdateScrollBars();
}

// Corrects a proposed origin in place, so that no more than the margins shows beyond the contents;
// the view itself is not moved.
void CKalvenView::ClampOrigin(int32_t& x, int32_t& y) const {
  const RECT page = GetPageRectDevice();
  RECT contents = page;
  GetClipRectDevice(contents);
  for (bool horizontal : {true, false}) {
    const int64_t origin = horizontal ? m_tool.GetDeviceOriginX() : m_tool.GetDeviceOriginY();
    int64_t proposed = horizontal ? x : y;
    const int64_t client = horizontal ? width() : height();
    // The rectangles were measured with the current origin, so they are shifted to where the
    // proposed one would put them.
    const int64_t shift = proposed - origin;
    const ScrollSpan p = horizontal ? ScrollSpan{page.left, page.right} : ScrollSpan{page.top, page.bottom};
    const ScrollSpan c = horizontal ? ScrollSpan{contents.left, contents.right}
                                    : ScrollSpan{contents.top, contents.bottom};
    const ScrollSpan u{std::min(p.start, c.start), std::max(p.end, c.end)};
    const int64_t mP = SpanMargin(p, client);
    const int64_t mU = SpanMargin(u, client);
    // The content must reach the window's near edge, then its far edge; the second rule wins.
    const int64_t nearest = std::min(p.start - mP, u.start - mU) + shift;
    // In a window of 1000 with a page from 0 to 1500 at origin 0, a proposed 100 leaves a gap of
    // 80 before the margin and is cut to 20.
    if (nearest > 0) proposed -= nearest;
    const int64_t farthest = std::max(p.end + mP, u.end + mU) + (proposed - origin);
    // In the same window a proposed -700 puts the far edge with its margin at 820, so 180 is
    // added: at -520 the page ends at 980, 20 short of the window's edge. Contents smaller than
    // the window end up centred by the two rules together.
    if (farthest < client) proposed += client - farthest;
    (horizontal ? x : y) = ClampToInt32(proposed);
  }
}

// A positive distance lowers the origin, so the drawing moves left and the bar moves forward.
// Neither this nor its vertical twin moves the picture on screen; callers do that with
// ScrollContentBy.
bool CKalvenView::ScrollHorizontalBy(int32_t dx) { return ScrollAxisBy(m_tool, m_hBar, true, dx); }

bool CKalvenView::ScrollVerticalBy(int32_t dy) { return ScrollAxisBy(m_tool, m_vBar, false, dy); }

// Answers true even when an axis is at its limit; one blocked axis does not hold back the other.
bool CKalvenView::SetScrollPosBy(int32_t dx, int32_t dy) {
  ScrollHorizontalBy(dx);
  ScrollVerticalBy(dy);
  return true;
}

void CKalvenView::ScrollBy(int32_t dx, int32_t dy) {
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  if (SetScrollPosBy(dx, dy)) {
    // The shift is taken from the origin before and after, not from dx and dy, because the
    // origin's limit can shorten the move and the sign is the opposite one.
    ScrollContentBy(m_tool.GetDeviceOriginX() - x, m_tool.GetDeviceOriginY() - y);
  }
}

void CKalvenView::ScrollByLines(bool horizontal, int32_t lines) {
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  // A positive count scrolls up or left.
  const int64_t step = -static_cast<int64_t>(lines) * (horizontal ? m_lineStepX : m_lineStepY);
  if (horizontal) {
    ScrollHorizontalBy(ClampToInt32(step));
  } else {
    ScrollVerticalBy(ClampToInt32(step));
  }
  ScrollContentBy(m_tool.GetDeviceOriginX() - x, m_tool.GetDeviceOriginY() - y);
  UpdateScrollBars();
}

// The low byte of `codes` holds the horizontal code and the next byte the vertical one. A code
// without a case, such as 0xFF, leaves its axis where it is. `thumb` counts only for an axis whose
// code is kThumbTrack.
void CKalvenView::ScrollByCode(uint32_t codes, int32_t thumb) {
  const int32_t hCode = static_cast<int32_t>(codes & 0xFF);
  const int32_t vCode = static_cast<int32_t>((codes >> 8) & 0xFF);
  auto newPosition = [thumb](const CKVViewScrollBar& bar, int32_t code, int32_t line,
                             int32_t pageStep) -> int64_t {
    const int64_t position = bar.GetPosition();
    switch (code) {
      // Line steps may run past the ends, where ScrollAxisBy widens the range; page steps stop at
      // 0 and at the limit.
      case kLineBack: return position - line;
      case kLineForward: return position + line;
      case kPageBack: return std::max<int64_t>(0, position - pageStep);
      case kPageForward: return std::min<int64_t>(bar.GetLimit(), position + pageStep);
      case kThumbTrack: return thumb;
      default: return position;
    }
  };
  const int64_t h = newPosition(m_hBar, hCode, m_lineStepX, m_pageStepX);
  const int64_t v = vCode > kThumbTrack ? m_vBar.GetPosition()
                                        : newPosition(m_vBar, vCode, m_lineStepY, m_pageStepY);
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  SetScrollPosBy(ClampToInt32(h - m_hBar.GetPosition()), ClampToInt32(v - m_vBar.GetPosition()));
  // Until the scroll ends the ranges are not measured again, so they do not shift under a thumb
  // being dragged.
  if (hCode == kEndScroll || vCode == kEndScroll) {
    UpdateScrollBars();
  } else {
    ScrollContentBy(m_tool.GetDeviceOriginX() - x, m_tool.GetDeviceOriginY() - y);
  }
}

void CKalvenView::PageUp() {
  int32_t v = m_vBar.GetPosition();
  // With a step of 720, position 300 stops at 0 first. Pressed again at 0, the target is -720 and
  // the view goes on above the start of the range.
  if (v > 0 && v < m_pageStepY) {
    v = 0;
  } else {
    v -= m_pageStepY;
  }
  // The first call moves to the target as a thumb would, the second closes the scroll and
  // refreshes the bars; 0xFF keeps the horizontal axis still in both.
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kThumbTrack) << 8), v);
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kEndScroll) << 8), 0);
}

void CKalvenView::PageDown() {
  const int32_t position = m_vBar.GetPosition();
  const int32_t limit = m_vBar.GetLimit();
  // With a limit of 1000 and a step of 720, 200 goes to 920, 920 stops at 1000, and 1000 goes on
  // to 1720, past the end. A position one short of the limit counts as being there.
  const int32_t v = position + 1 >= limit || position <= limit - m_pageStepY
                        ? position + m_pageStepY
                        : limit;
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kThumbTrack) << 8), v);
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kEndScroll) << 8), 0);
}

void CKalvenView::ScrollToPageTop() {
  UpdateScrollSteps();
  const KV_DPOINT size = GetPageSizeDevice();
  int32_t x = SaturateToInt32((width() - size.x) / 2);
  int32_t y = SaturateToInt32((height() - size.y) / 2);
  // Negative means the page is larger than the window on this axis, so it is aligned to its near
  // edge instead of centred.
  if (x < 0) x = kPageEdgeGap;
  if (y < 0) y = kPageEdgeGap;
  m_tool.SetDeviceOrigin(x, y);
  UpdateScrollBars();
  // The origin was set outright rather than scrolled, so the whole view is drawn again.
  InvalidateAll();
}

void CKalvenView::ScrollToPageBottom() {
  UpdateScrollSteps();
  const KV_DPOINT size = GetPageSizeDevice();
  int32_t x = SaturateToInt32((width() - size.x) / 2);
  if (x < 0) x = kPageEdgeGap;
  int32_t y = SaturateToInt32((height() - size.y) / 2);
  // A page 1200 high in a window of 800 gets -405, which puts its bottom at 795.
  if (y < 0) y = SaturateToInt32(height() - size.y - kPageEdgeGap);
  m_tool.SetDeviceOrigin(x, y);
  UpdateScrollBars();
  InvalidateAll();
}

// Scrolls so that the device point `point` lands on `target`, or on the window's centre without
// one. False means it was there already; true does not promise arrival, since the origin's limit
// may stop the move early.
bool CKalvenView::ScrollPointTo(POINT point, const POINT* target, bool scrollContent) {
  const POINT aim = target != nullptr ? *target : POINT{width() / 2, height() / 2};
  if (point == aim) return false;
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  SetScrollPosBy(ClampToInt32(static_cast<int64_t>(point.x) - aim.x),
                 ClampToInt32(static_cast<int64_t>(point.y) - aim.y));
  if (scrollContent) {
    ScrollContentBy(m_tool.GetDeviceOriginX() - x, m_tool.GetDeviceOriginY() - y);
  }
  return true;
}

// A target takes the rectangle's centre there whatever the mode. Mode 1 does nothing while the
// centre is visible, even if the edges are cut off, and otherwise acts as mode 2, which moves no
// further than needed; other modes centre the rectangle.
bool CKalvenView::ScrollRectIntoView(RECT r, int32_t mode, const POINT* target) {
  const POINT centre{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  if (target != nullptr) return ScrollPointTo(centre, target, true);
  const RECT client = GetClientRectDevice();
  const bool centreVisible = centre.x >= client.left && centre.x < client.right &&
                             centre.y >= client.top && centre.y < client.bottom;
  if (mode == 1 && centreVisible) return false;
  if (mode != 1 && mode != 2) return ScrollPointTo(centre, nullptr, true);
  // An axis on which the rectangle already fits keeps its aim at the centre and so does not move;
  // if both do, ScrollPointTo answers false.
  POINT aim = centre;
  auto axis = [](int32_t nearEdge, int32_t farEdge, int32_t start, int32_t end, int32_t& out) {
    const int32_t size = end - start;
    if (size >= farEdge - nearEdge) {
      out = nearEdge + (farEdge - nearEdge) / 2;
    } else if (end > farEdge) {
      // In a window from 0 to 1000, a rectangle from 1100 to 1300 gets its centre aimed at 890, so
      // it ends at 990, 10 pixels inside the edge.
      out = farEdge - size / 2 - 10;
    } else if (start < nearEdge) {
      out = nearEdge + size / 2 + 10;
    }
  };
  axis(client.left, client.right, r.left, r.right, aim.x);
  axis(client.top, client.bottom, r.top, r.bottom, aim.y);
  return ScrollPointTo(centre, &aim, true);
}

bool CKalvenView::ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target) {
  if (object == nullptr) return false;
  RECT device = m_tool.ModelToDeviceRect(object->GetWorldBounds(), true);
  // The edges are put in order, since ScrollRectIntoView compares them and takes sizes from them.
  device = {std::min(device.left, device.right), std::min(device.top, device.bottom),
            std::max(device.left, device.right), std::max(device.top, device.bottom)};
  return ScrollRectIntoView(device, mode, target);
}

// Moves the origin and the bars only; CenterOnPoint also has the view drawn again.
void CKalvenView::CenterOnModelPoint(KV_DPOINT point) {
  // A script may name any point: the origin moves at most to its limit.
  const POINT now = ModelToDevice(point);
  m_tool.SetDeviceOrigin(
      ClampOriginValue(static_cast<int64_t>(m_tool.GetDeviceOriginX()) + width() / 2 - now.x),
      ClampOriginValue(static_cast<int64_t>(m_tool.GetDeviceOriginY()) + height() / 2 - now.y));
  UpdateScrollBars();
}

void CKalvenView::CenterOnPoint(KV_DPOINT point) {
  CenterOnModelPoint(point);
  InvalidateAll();
}

// Positions count from the start of the bars' ranges, not from the page, so an object added far to
// the left can change them while the origin stays.
POINT CKalvenView::GetScrollPositions() const { return {m_hBar.GetPosition(), m_vBar.GetPosition()}; }

void CKalvenView::SetScrollPositions(int32_t h, int32_t v, bool scrollContent) {
  const int32_t x = m_tool.GetDeviceOriginX();
  const int32_t y = m_tool.GetDeviceOriginY();
  // Positions from a stored record may lie anywhere: the steps are taken without overflow.
  SetScrollPosBy(ClampToInt32(static_cast<int64_t>(h) - m_hBar.GetPosition()),
                 ClampToInt32(static_cast<int64_t>(v) - m_vBar.GetPosition()));
  if (scrollContent) {
    ScrollContentBy(m_tool.GetDeviceOriginX() - x, m_tool.GetDeviceOriginY() - y);
  }
}
