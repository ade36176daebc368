/*
 * Scrolls by moving the tool's device origin and keeps two bars in step with it. Relative moves
 * run through ScrollAxisBy, which changes origin and bar together; centring and page-edge jumps
 * set the origin directly, then let UpdateBars derive the bars from the new rectangles. Methods
 * that also shift the window's pixels read the origin before the move and hand it to
 * ScrollContentSince afterwards. UpdateSteps supplies the line and page steps, so it has to run
 * before stepping by either has an effect.
 */
#include "view/interaction/view_scroller.h"

#include <algorithm>
#include <cstdint>

#include "model/base/draw/tool.h"
#include "model/placed/place_object.h"
#include "view/interaction/scroll_host.h"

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
constexpr int32_t kEndScroll = 8;

// One axis of a device rectangle.
struct ScrollSpan {
  int64_t start;
  int64_t end;
};

ScrollSpan SpanOf(const RECT& r, bool horizontal) {
  return horizontal ? ScrollSpan{r.left, r.right} : ScrollSpan{r.top, r.bottom};
}

// 20 pixels, or half the free space when the span is smaller than the window.
int64_t SpanMargin(const ScrollSpan& span, int64_t client) {
  const int64_t size = span.end - span.start;
  // In a window of 1000 pixels a span of 600 gets 200, a span of 1200 gets 20, and a span of 990
  // gets only 5.
  return size < client ? (client - size) / 2 : kScrollMargin;
}

int32_t ClampScrollToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The device origin stays this far from the ends of the number range, so that the page's
// rectangle and every rectangle derived from it stay exact.
constexpr int64_t kMaxDeviceOrigin = int64_t{1} << 29;

int32_t ClampOriginValue(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxDeviceOrigin, kMaxDeviceOrigin));
}

int32_t OriginOf(const CKVTool& tool, bool horizontal) {
  return horizontal ? tool.GetDeviceOriginX() : tool.GetDeviceOriginY();
}

void SetOriginOf(CKVTool& tool, bool horizontal, int32_t value) {
  if (horizontal) {
    tool.SetDeviceOrigin(value, tool.GetDeviceOriginY());
  } else {
    tool.SetDeviceOrigin(tool.GetDeviceOriginX(), value);
  }
}

// Where a scroll-bar code takes the bar.
int64_t NewBarPosition(const CKVViewScrollBar& bar, int32_t code, int32_t line, int32_t pageStep, int32_t thumb) {
  const int64_t position = bar.GetPosition();
  switch (code) {
    case kLineBack: return position - line;
    case kLineForward: return position + line;
    // Page steps stop at 0 and at the limit. Line steps do not, so a line past either end reaches
    // ScrollAxisBy, which widens the bar.
    case kPageBack: return std::max<int64_t>(0, position - pageStep);
    case kPageForward: return std::min<int64_t>(bar.GetLimit(), position + pageStep);
    case kThumbTrack: return thumb;
    // Covers 255 and the end-scroll code: the position stays, so the caller works out a delta of 0
    // for that axis.
    default: return position;
  }
}

}  // namespace

int32_t CKVViewScroller::ClientExtent(bool horizontal) const {
  const RECT client = m_host.GetClientRectDevice();
  return horizontal ? client.right : client.bottom;
}

void CKVViewScroller::ScrollContentSince(int32_t x, int32_t y) {
  const CKVTool& tool = m_host.GetTool();
  // New origin minus old: scrolling right by 30 lowers the origin by 30, so the pixels shift by
  // -30.
  m_host.ScrollContentBy(tool.GetDeviceOriginX() - x, tool.GetDeviceOriginY() - y);
}

void CKVViewScroller::AxisRange(bool horizontal, const RECT& contents, int32_t& end, int32_t& position) const {
  const int64_t client = ClientExtent(horizontal);
  const ScrollSpan p = SpanOf(m_host.GetPageRectDevice(), horizontal);
  const ScrollSpan c = SpanOf(contents, horizontal);
  const ScrollSpan u{std::min(p.start, c.start), std::max(p.end, c.end)};
  const int64_t mP = SpanMargin(p, client);
  const int64_t mU = SpanMargin(u, client);
  if (u.start <= mU || p.start <= mP) {
    // s is the leftmost (or topmost) edge including its margin, and it becomes bar position 0.
    // With a window of 1000 and a page from -300 to 1500 that holds all objects, s is -320, the
    // position 320 and the end 1520 + 320 - 1 = 1839.
    const int64_t s = std::min(u.start - mU, p.start - mP);
    end = ClampScrollToInt32(std::max({client, p.end + mP, u.end + mU}) - s - 1);
    position = ClampScrollToInt32(-s);
  } else {
    // Everything starts further in than its margin, so nothing is hidden before the window's near
    // edge and the bar rests at 0.
    position = 0;
    end = ClampScrollToInt32(std::max(std::max(u.end + mU, p.end + mP) - 1, client - 1));
  }
}

void CKVViewScroller::UpdateSteps() {
  const int32_t width = ClientExtent(true);
  const int32_t height = ClientExtent(false);
  m_pageStepX = static_cast<int32_t>(0.9 * width);
  m_pageStepY = static_cast<int32_t>(0.9 * height);
  m_lineStepX = static_cast<int32_t>(0.05 * width);
  m_lineStepY = static_cast<int32_t>(0.05 * height);
  const KV_DPOINT size = m_host.GetPageSizeDevice();
  // Provisional ranges from the page alone; UpdateBars later replaces the maximum and the page
  // size but keeps the minimum of 0 set here.
  m_hBar.SetRange(0, std::max(SaturateToInt32(size.x + 40), width) - 1);
  m_hBar.SetPage(width);
  m_vBar.SetRange(0, std::max(SaturateToInt32(size.y + 40), height) - 1);
  m_vBar.SetPage(height);
}

void CKVViewScroller::UpdateBars() {
  if (m_host.GetShownPage() == nullptr) return;
  // Measuring the objects visits every one of them: once serves both bars.
  RECT contents = m_host.GetPageRectDevice();
  m_host.GetClipRectDevice(contents);
  for (bool horizontal : {true, false}) {
    CKVViewScrollBar& bar = Bar(horizontal);
    int32_t end = 0, position = 0;
    AxisRange(horizontal, contents, end, position);
    // The position goes last: Qt clamps a widget's value to its current range, so the new range
    // and page must be in place first.
    bar.SetRange(bar.GetMinimum(), end);
    bar.SetPage(ClientExtent(horizontal) - 1);
    bar.SetPosition(position);
  }
}

void CKVViewScroller::CenterPageInWindow() {
  if (m_host.GetShownPage() == nullptr) return;
  UpdateSteps();
  const KV_DPOINT size = m_host.GetPageSizeDevice();
  const int32_t width = ClientExtent(true);
  const int32_t height = ClientExtent(false);
  const int32_t x = SaturateToInt32((width - size.x) / 2);
  // Across, the page is centred even when it is wider than the window: 1400 in 1000 gives x =
  // -200. Down, a page that does not fit starts at its top edge instead.
  const int32_t y = size.y < height ? SaturateToInt32((height - size.y) / 2) : kPageEdgeGap;
  m_host.GetTool().SetDeviceOrigin(x, y);
  UpdateBars();
}

void CKVViewScroller::Refresh() {
  if (m_host.GetShownPage() == nullptr) return;
  UpdateSteps();
  UpdateBars();
}

void CKVViewScroller::ClampOrigin(int32_t& x, int32_t& y) const {
  const RECT page = m_host.GetPageRectDevice();
  RECT contents = page;
  m_host.GetClipRectDevice(contents);
  const CKVTool& tool = m_host.GetTool();
  for (bool horizontal : {true, false}) {
    const int64_t origin = OriginOf(tool, horizontal);
    int64_t proposed = horizontal ? x : y;
    const int64_t client = ClientExtent(horizontal);
    // The rectangles are measured at the current origin, so the shift to the proposed one is added
    // to their edges; the tool itself is not changed.
    const int64_t shift = proposed - origin;
    const ScrollSpan p = SpanOf(page, horizontal);
    const ScrollSpan c = SpanOf(contents, horizontal);
    const ScrollSpan u{std::min(p.start, c.start), std::max(p.end, c.end)};
    const int64_t mP = SpanMargin(p, client);
    const int64_t mU = SpanMargin(u, client);
    // The content must reach the window's near edge, then its far edge; the second rule wins.
    const int64_t nearest = std::min(p.start - mP, u.start - mU) + shift;
    // Window 1000, page from 100 to 1700 at origin 100, objects inside it: a proposed 300 puts the
    // near edge with its margin at 280, so the origin falls back to 20. A proposed -900 leaves the
    // far edge at 720 and is raised by 280 to -620.
    if (nearest > 0) proposed -= nearest;
    const int64_t farthest = std::max(p.end + mP, u.end + mU) + (proposed - origin);
    if (farthest < client) proposed += client - farthest;
    (horizontal ? x : y) = ClampScrollToInt32(proposed);
  }
}

bool CKVViewScroller::ScrollAxisBy(bool horizontal, int32_t delta) {
  CKVTool& tool = m_host.GetTool();
  CKVViewScrollBar& bar = Bar(horizontal);
  const int32_t origin = OriginOf(tool, horizontal);
  // Cuts delta to the move the origin can really make, so that bar and origin change by the same
  // amount. With the origin 10 below its upper limit, a delta of -50 becomes -10.
  delta = static_cast<int32_t>(origin - static_cast<int64_t>(ClampOriginValue(static_cast<int64_t>(origin) - delta)));
  if (delta == 0) return false;
  int64_t position = static_cast<int64_t>(bar.GetPosition()) + delta;
  const int32_t limit = bar.GetLimit();
  if (position < 0 || position > limit) {
    int64_t maximum = bar.GetMaximum();
    if (position < bar.GetMinimum()) {
      // From position 30 a delta of -50 gives -20: the maximum grows by 20 and the bar stays at 0,
      // while the origin still moves the full 50.
      maximum -= position;
      position = 0;
    } else {
      // Raises the limit to exactly the new position: with maximum 999, page 200 and limit 800,
      // position 850 makes the maximum 1049 and the limit 850.
      maximum += position - limit;
    }
    // Must precede SetPosition, or the widget would clamp the new position to the old range.
    bar.SetRange(bar.GetMinimum(), ClampScrollToInt32(maximum));
  }
  SetOriginOf(tool, horizontal, ClampScrollToInt32(static_cast<int64_t>(origin) - delta));
  bar.SetPosition(ClampScrollToInt32(position));
  return true;
}

// Returns true even when neither axis moved, so ScrollBy goes on to ScrollContentSince with a
// shift that may be zero.
bool CKVViewScroller::SetScrollPosBy(int32_t dx, int32_t dy) {
  ScrollAxisBy(true, dx);
  ScrollAxisBy(false, dy);
  return true;
}

void CKVViewScroller::ScrollBy(int32_t dx, int32_t dy) {
  const CKVTool& tool = m_host.GetTool();
  const int32_t x = tool.GetDeviceOriginX();
  const int32_t y = tool.GetDeviceOriginY();
  if (SetScrollPosBy(dx, dy)) ScrollContentSince(x, y);
}

void CKVViewScroller::ScrollByLines(bool horizontal, int32_t lines) {
  const CKVTool& tool = m_host.GetTool();
  const int32_t x = tool.GetDeviceOriginX();
  const int32_t y = tool.GetDeviceOriginY();
  // With a line step of 50, three lines give a delta of -150, which raises the origin by 150. The
  // product is formed in 64 bits because the count may be large.
  ScrollAxisBy(horizontal, ClampScrollToInt32(-static_cast<int64_t>(lines) * LineStep(horizontal)));
  ScrollContentSince(x, y);
  UpdateBars();
}

void CKVViewScroller::ScrollByCode(uint32_t codes, int32_t thumb) {
  const int32_t hCode = static_cast<int32_t>(codes & 0xFF);
  const int32_t vCode = static_cast<int32_t>((codes >> 8) & 0xFF);
  // Both targets are computed before anything moves; `thumb` is one value shared by both axes and
  // counts only for an axis whose code is thumb-track.
  const int64_t h = NewBarPosition(m_hBar, hCode, m_lineStepX, m_pageStepX, thumb);
  const int64_t v = NewBarPosition(m_vBar, vCode, m_lineStepY, m_pageStepY, thumb);
  const CKVTool& tool = m_host.GetTool();
  const int32_t x = tool.GetDeviceOriginX();
  const int32_t y = tool.GetDeviceOriginY();
  SetScrollPosBy(ClampScrollToInt32(h - m_hBar.GetPosition()), ClampScrollToInt32(v - m_vBar.GetPosition()));
  // The end of a scroll measures the content again, which takes back range that ScrollAxisBy added
  // and the content no longer needs.
  if (hCode == kEndScroll || vCode == kEndScroll) {
    UpdateBars();
  } else {
    ScrollContentSince(x, y);
  }
}

void CKVViewScroller::PageUp() {
  int32_t v = m_vBar.GetPosition();
  // With a step of 900, position 300 stops at 0 first. From 0 the next call asks for -900, which
  // passes because the thumb code is not held at 0.
  if (v > 0 && v < m_pageStepY) {
    v = 0;
  } else {
    v -= m_pageStepY;
  }
  // The first call moves the origin and the pixels, the second only brings the bars up to date;
  // 0xFF leaves the horizontal axis alone.
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kThumbTrack) << 8), v);
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kEndScroll) << 8), 0);
}

void CKVViewScroller::PageDown() {
  const int32_t position = m_vBar.GetPosition();
  const int32_t limit = m_vBar.GetLimit();
  // With limit 800 and step 450, position 300 goes to 750 and 500 stops at 800. From 799 or 800 a
  // full step is taken past the limit, and the bar widens.
  const int32_t v = position + 1 >= limit || position <= limit - m_pageStepY ? position + m_pageStepY : limit;
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kThumbTrack) << 8), v);
  ScrollByCode(0xFFu | (static_cast<uint32_t>(kEndScroll) << 8), 0);
}

void CKVViewScroller::ScrollToPageEdge(bool bottom) {
  UpdateSteps();
  const KV_DPOINT size = m_host.GetPageSizeDevice();
  const int32_t width = ClientExtent(true);
  const int32_t height = ClientExtent(false);
  int32_t x = SaturateToInt32((width - size.x) / 2);
  if (x < 0) x = kPageEdgeGap;
  int32_t y = SaturateToInt32((height - size.y) / 2);
  // A page that fits is centred, whichever edge was asked for. A page 1400 high in a window of
  // 1000 gets y = -405 for the bottom, which puts its lower edge at 995.
  if (y < 0) y = bottom ? SaturateToInt32(height - size.y - kPageEdgeGap) : kPageEdgeGap;
  m_host.GetTool().SetDeviceOrigin(x, y);
  UpdateBars();
  // The origin jumped without any pixel shift, so the whole window has to be redrawn.
  m_host.InvalidateAll();
}

bool CKVViewScroller::ScrollPointTo(POINT point, const POINT* target, bool scrollContent) {
  const POINT aim = target != nullptr ? *target : POINT{ClientExtent(true) / 2, ClientExtent(false) / 2};
  if (point == aim) return false;
  const CKVTool& tool = m_host.GetTool();
  const int32_t x = tool.GetDeviceOriginX();
  const int32_t y = tool.GetDeviceOriginY();
  // Scrolling by point minus aim moves the content the opposite way, which lands the point on the
  // aim: 700 with an aim of 500 scrolls by 200.
  SetScrollPosBy(ClampScrollToInt32(static_cast<int64_t>(point.x) - aim.x),
                 ClampScrollToInt32(static_cast<int64_t>(point.y) - aim.y));
  if (scrollContent) ScrollContentSince(x, y);
  return true;
}

bool CKVViewScroller::ScrollRectIntoView(RECT r, int32_t mode, const POINT* target) {
  const POINT centre{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
  // A given target overrides the mode, even when the rectangle is already in view.
  if (target != nullptr) return ScrollPointTo(centre, target, true);
  const RECT client = m_host.GetClientRectDevice();
  const bool centreVisible = centre.x >= client.left && centre.x < client.right &&
                             centre.y >= client.top && centre.y < client.bottom;
  if (mode == 1 && centreVisible) return false;
  // Mode 1 with its centre out of sight goes on to the same placement as mode 2.
  if (mode != 1 && mode != 2) return ScrollPointTo(centre, nullptr, true);
  POINT aim = centre;
  auto axis = [](int32_t nearEdge, int32_t farEdge, int32_t start, int32_t end, int32_t& out) {
    const int32_t size = end - start;
    // In a window from 0 to 1000, a span from 950 to 1050 gets its centre at 940 and so ends at
    // 990, 10 pixels inside. A span at least as large as the window is centred. One already inside
    // keeps its centre, so that axis does not move.
    if (size >= farEdge - nearEdge) {
      out = nearEdge + (farEdge - nearEdge) / 2;
    } else if (end > farEdge) {
      out = farEdge - size / 2 - 10;
    } else if (start < nearEdge) {
      out = nearEdge + size / 2 + 10;
    }
  };
  axis(client.left, client.right, r.left, r.right, aim.x);
  axis(client.top, client.bottom, r.top, r.bottom, aim.y);
  return ScrollPointTo(centre, &aim, true);
}

bool CKVViewScroller::ScrollObjectIntoView(CKVPlaceObject* object, int32_t mode, const POINT* target) {
  if (object == nullptr) return false;
  RECT device = m_host.GetTool().ModelToDeviceRect(object->GetWorldBounds(), true);
  // ScrollRectIntoView takes its sizes as right minus left and bottom minus top, so the edges are
  // put in order first.
  device = {std::min(device.left, device.right), std::min(device.top, device.bottom),
            std::max(device.left, device.right), std::max(device.top, device.bottom)};
  return ScrollRectIntoView(device, mode, target);
}

void CKVViewScroller::CenterOnModelPoint(KV_DPOINT point) {
  // A script may name any point: the origin moves at most to its limit.
  const POINT now = m_host.ModelToDevice(point);
  CKVTool& tool = m_host.GetTool();
  // With origin 40, a window 1000 wide and the point now at 700, x becomes 40 + 500 - 700 = -160,
  // which shows the point at 500.
  const int64_t x = static_cast<int64_t>(tool.GetDeviceOriginX()) + ClientExtent(true) / 2 - now.x;
  const int64_t y = static_cast<int64_t>(tool.GetDeviceOriginY()) + ClientExtent(false) / 2 - now.y;
  tool.SetDeviceOrigin(ClampOriginValue(x), ClampOriginValue(y));
  UpdateBars();
}

// Turns absolute positions into steps from the bars' current ones, so the bars must match the
// origin beforehand. A position beyond the limit widens the bar, and the content is not measured
// again here.
void CKVViewScroller::SetScrollPositions(int32_t h, int32_t v, bool scrollContent) {
  const CKVTool& tool = m_host.GetTool();
  const int32_t x = tool.GetDeviceOriginX();
  const int32_t y = tool.GetDeviceOriginY();
  // Positions from a stored record may lie anywhere: the steps are taken without overflow.
  SetScrollPosBy(ClampScrollToInt32(static_cast<int64_t>(h) - m_hBar.GetPosition()),
                 ClampScrollToInt32(static_cast<int64_t>(v) - m_vBar.GetPosition()));
  if (scrollContent) ScrollContentSince(x, y);
}
