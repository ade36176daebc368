/*
 * Computes the grid of cells in a library window and the scrolling over it. LibContentMetrics
 * turns mode and width into cell size and column count, and the other functions build on that
 * result, so it must be computed again whenever either changes. Scroll positions count whole rows,
 * not pixels. Nothing is kept between calls.
 */
#include "panels/library/lib_content_layout.h"

#include <algorithm>

namespace {

constexpr int kLibIconCell = 38;
constexpr int kLibIconTextCellWidth = 70;
constexpr int kLibIconTextCellHeight = kContentIconsAndTextCellHeight;
constexpr int kLibTextCellHeight = 18;
constexpr int kLibTextCellNarrowest = 18;

}  // namespace

KVLibContentMetrics LibContentMetrics(int mode, int clientWidth) {
  KVLibContentMetrics metrics;
  switch (mode) {
    case kContentModeIconsAndText:
      metrics.cellWidth = kLibIconTextCellWidth;
      metrics.cellHeight = kLibIconTextCellHeight;
      // At least one column is kept, so a width of 50 gives 1 and not 0.
      metrics.columns = std::max(1, clientWidth / kLibIconTextCellWidth);
      break;
    case kContentModeText:
      // Five pixels are kept at the right; a window narrower than a row keeps the narrowest cell.
      metrics.cellWidth = clientWidth < kLibTextCellNarrowest + 5 ? kLibTextCellNarrowest : clientWidth - 5;
      metrics.cellHeight = kLibTextCellHeight;
      metrics.columns = 1;
      break;
    default:
      metrics.cellWidth = kLibIconCell;
      metrics.cellHeight = kLibIconCell;
      metrics.columns = std::max(1, clientWidth / kLibIconCell);
      break;
  }
  return metrics;
}

int32_t LibContentRows(int32_t masters, const KVLibContentMetrics& metrics) {
  if (masters <= 0) return 0;
  const int32_t columns = std::max(1, metrics.columns);
  // Rounds up, so a partly filled last row counts: 7 masters in 3 columns give (7 + 2) / 3 = 3
  // rows.
  return (masters + columns - 1) / columns;
}

RECT LibContentCellRect(const KVLibContentMetrics& metrics, int clientWidth, int column, int row) {
  // At width 200 with 38-pixel cells, 5 columns leave 10 spare; six gaps take 1 each and the
  // remaining 4 is halved, so column 0 starts at 1 + 2 = 3 and column 1 at 42.
  const int spare = clientWidth - metrics.columns * metrics.cellWidth;
  const int gap = spare / (metrics.columns + 1);
  const int rest = spare - gap * (metrics.columns + 1);
  const int x = column * (metrics.cellWidth + gap) + gap + rest / 2;
  return {x, row * metrics.cellHeight, x + metrics.cellWidth, (row + 1) * metrics.cellHeight};
}

int32_t LibContentHitIndex(const KVLibContentMetrics& metrics, int mode, int clientWidth,
                           int32_t scrollRow, POINT point, bool strict) {
  if (metrics.cellWidth <= 0 || metrics.cellHeight <= 0) return -1;
  const int64_t contentY = int64_t{scrollRow} * metrics.cellHeight + point.y;
  // Here the columns count as packed together around the middle; the gaps between cells enter only
  // through the strict test below.
  const int left = clientWidth - metrics.cellWidth * metrics.columns;
  // Rounded down, so a negative spare (a window narrower than one cell) still centres the grid.
  const int margin = left >= 0 ? left / 2 : (left - 1) / 2;
  const int64_t offsetX = int64_t{point.x} - margin;
  // Must come before the division, which rounds towards zero and would put a point just above the
  // content in row 0.
  if (contentY < 0) return -1;
  const auto row = static_cast<int32_t>(contentY / metrics.cellHeight);
  // Division towards zero: a point just left of the first cell still counts as column 0.
  const auto column = static_cast<int32_t>(offsetX / metrics.cellWidth);
  if (column < 0) return -1;
  if (strict) {
    const RECT cell = LibContentCellRect(metrics, clientWidth, column, row);
    const int inset = mode == kContentModeText ? 1 : 2;
    const int64_t x = point.x;
    if (x < cell.left + inset || x > cell.right - inset || contentY < cell.top + inset ||
        contentY > cell.bottom - inset) {
      return -1;
    }
  }
  // Worked out in 64 bits, so the product can't overflow before the range check.
  const int64_t index = int64_t{column} + int64_t{metrics.columns} * row;
  return index > INT32_MAX ? -1 : static_cast<int32_t>(index);
}

KVLibContentScroll LibContentScrollRange(int32_t masters, const KVLibContentMetrics& metrics,
                                         int clientHeight) {
  KVLibContentScroll scroll;
  const int32_t rows = LibContentRows(masters, metrics);
  if (metrics.cellHeight <= 0 || int64_t{clientHeight} >= int64_t{metrics.cellHeight} * rows) return scroll;
  scroll.shown = true;
  // Only whole visible rows count: 5 rows of 38 in a height of 100 show 2, so the maximum is 3 and
  // the last row can be scrolled fully into view.
  scroll.maximum = std::max(0, rows - std::max(0, clientHeight) / metrics.cellHeight);
  return scroll;
}

int32_t LibContentScrolled(int32_t position, KVScrollRequest request, int32_t track,
                           int clientHeight, const KVLibContentMetrics& metrics, int32_t maximum) {
  // In a window lower than one row the page is 0, and a page request then leaves the position
  // alone.
  const int32_t page = metrics.cellHeight > 0 ? std::max(0, clientHeight) / metrics.cellHeight : 0;
  int64_t next = position;
  switch (request) {
    case KVScrollRequest::LineUp: next -= 1; break;
    case KVScrollRequest::LineDown: next += 1; break;
    case KVScrollRequest::PageUp: next -= page; break;
    case KVScrollRequest::PageDown: next += page; break;
    case KVScrollRequest::Track: next = track; break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(0, maximum)));
}
