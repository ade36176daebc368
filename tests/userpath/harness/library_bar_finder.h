#pragma once
// The library bar docked at the left of the main window as the screen shows it: the row of its
// library and the cells of the masters below it.
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>

// The top of a library row down column x: a dark frame line with the light button face a few
// pixels below it and the frame again one row further; -1 when none between top and bottom.
int LibraryRowTop(const QImage& screen, int x, int top, int bottom);

struct KVLibraryBarCells {
  int rowTop = -1;  // the library's row, -1 when no bar shows
  std::vector<QPoint> masters;  // the middle of each master's cell in the first row of cells
};

// The bar's row and its first row of master cells, in the left part of the main window.
KVLibraryBarCells FindLibraryBarCells(const QImage& screen, const QRect& mainWindow);
