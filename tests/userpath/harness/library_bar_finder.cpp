#include "tests/userpath/harness/library_bar_finder.h"

#include <algorithm>

namespace {

// The bar's row stands this far right of the window's edge, past its icon.
constexpr int kRowColumn = 120;
constexpr int kLibraryRowHeight = 20;
// The middle of the first row of icon cells below the library's row.
constexpr int kFirstIconsRowMiddle = 19;
// The content's background shows in the gap above the first row of cells.
constexpr int kBackgroundDepth = 1;
constexpr int kBarWidth = 200;
constexpr int kMinCellWidth = 16;

}  // namespace

int LibraryRowTop(const QImage& screen, int x, int top, int bottom) {
  const auto gray = [&](int y) { return qGray(screen.pixel(x, y)); };
  for (int y = std::max(0, top); y + 19 < std::min(bottom, screen.height()); ++y) {
    if (gray(y) < 60 && gray(y + 4) > 200 && gray(y + 10) > 200 && gray(y + 19) < 60) return y;
  }
  return -1;
}

KVLibraryBarCells FindLibraryBarCells(const QImage& screen, const QRect& mainWindow) {
  KVLibraryBarCells cells;
  if (screen.isNull()) return cells;
  const int column = mainWindow.left() + kRowColumn;
  cells.rowTop = LibraryRowTop(screen, column, mainWindow.top() + 30, mainWindow.top() + 400);
  if (cells.rowTop < 0) return cells;
  const int contentTop = cells.rowTop + kLibraryRowHeight;
  const int iconsY = contentTop + kFirstIconsRowMiddle;
  if (contentTop + kBackgroundDepth >= screen.height()) return cells;
  const QRgb background = screen.pixel(column, contentTop + kBackgroundDepth);
  // Each cell is a run of pixels that are not the background along the row's middle.
  int runStart = -1;
  for (int x = std::max(0, mainWindow.left()); x <= mainWindow.left() + kBarWidth && x < screen.width(); ++x) {
    const bool inCell = screen.pixel(x, iconsY) != background;
    if (inCell && runStart < 0) runStart = x;
    if (!inCell && runStart >= 0) {
      if (x - runStart >= kMinCellWidth) cells.masters.emplace_back((runStart + x - 1) / 2, iconsY);
      runStart = -1;
    }
  }
  return cells;
}
