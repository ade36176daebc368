/*
 * Shows an image as a lattice of cells and turns mouse strokes into pixels. A press records the
 * start pixel, moves draw with the pencil or stretch a rubber band, and the release applies the
 * other tools to the image. Mouse points become pixels through PixelAt, which needs the cell sizes
 * that UpdateCells derives from widget and image. Colours are mapped to their stored form when
 * written and back when painted. Changes made with the mouse end in Changed, which repaints the
 * grid and tells the owner.
 */
#include "toolkit/customize/images/image_edit_grid.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/customize/images/image_colors.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// The result is opaque, as are the pixels read from an RGB32 image, so the two can be compared
// directly.
QRgb StoredRgb(COLORREF color) { return QColorOf(StoredImageColor(color)).rgb(); }

// Points outside the image are dropped, so the line and rectangle routines need no clipping of
// their own.
void PutPixel(QImage& image, int x, int y, QRgb rgb) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, rgb);
}

}  // namespace

// Bresenham's line in whole numbers, both ends included. From (0, 0) to (3, 1), dx is 3, dy is -1
// and error starts at 2; the pixels set are (0, 0), (1, 0), (2, 1) and (3, 1).
void DrawImageLine(QImage& image, QPoint from, QPoint to, COLORREF color) {
  const QRgb rgb = StoredRgb(color);
  int x = from.x(), y = from.y();
  const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
  const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
  int error = dx + dy;
  while (true) {
    PutPixel(image, x, y, rgb);
    if (x == to.x() && y == to.y()) break;
    // Both tests below use this value from before either step; when both hold, the line moves
    // diagonally.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void DrawImageRectangle(QImage& image, QPoint from, QPoint to, COLORREF color) {
  const QRgb rgb = StoredRgb(color);
  const int left = std::min(from.x(), to.x()), right = std::max(from.x(), to.x());
  const int top = std::min(from.y(), to.y()), bottom = std::max(from.y(), to.y());
  for (int x = left; x <= right; ++x) {
    PutPixel(image, x, top, rgb);
    PutPixel(image, x, bottom, rgb);
  }
  for (int y = top; y <= bottom; ++y) {
    PutPixel(image, left, y, rgb);
    PutPixel(image, right, y, rgb);
  }
}

void DrawImageEllipse(QImage& image, QPoint from, QPoint to, COLORREF color) {
  const int left = std::min(from.x(), to.x()), right = std::max(from.x(), to.x());
  const int top = std::min(from.y(), to.y()), bottom = std::max(from.y(), to.y());
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Width 0 is Qt's cosmetic pen, one pixel wide at any scale.
  painter.setPen(QPen(QColor(StoredRgb(color)), 0));
  painter.setBrush(Qt::NoBrush);
  // The outline reaches one pixel beyond the rectangle's size, hence no + 1 here: from column 2 to
  // 7 the width is 5 and the outline still touches column 7.
  painter.drawEllipse(QRect(left, top, right - left, bottom - top));
}

void FloodFillImage(QImage& image, QPoint start, COLORREF color) {
  if (!image.rect().contains(start)) return;
  const QRgb target = image.pixel(start), fill = StoredRgb(color);
  // Needed for the loop to end: if both colours were equal, a filled pixel would still match the
  // target and its neighbours would be queued forever.
  if (target == fill) return;
  // An explicit stack instead of recursion, so a large area cannot exhaust the call stack.
  std::vector<QPoint> pending{start};
  while (!pending.empty()) {
    const QPoint p = pending.back();
    pending.pop_back();
    // A pixel can be queued by several neighbours; once filled it no longer matches and is skipped
    // here, as are points beyond the edge.
    if (!image.rect().contains(p) || image.pixel(p) != target) continue;
    image.setPixel(p, fill);
    pending.insert(pending.end(), {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()), QPoint(p.x(), p.y() + 1),
                                   QPoint(p.x(), p.y() - 1)});
  }
}

CKVSImageEditGrid::CKVSImageEditGrid(QWidget* parent) : QWidget(parent) {
  setMouseTracking(false);
  // Goes through SetTool so that the cursor is set along with the tool.
  SetTool(KVSImageTool::kPencil);
}

void CKVSImageEditGrid::SetBitmap(QImage* bitmap) {
  m_bitmap = bitmap;
  // Cell sizes are refreshed only here and on a resize, so an image whose dimensions change must
  // be set again.
  UpdateCells();
  update();
}

void CKVSImageEditGrid::UpdateCells() {
  if (m_bitmap == nullptr || m_bitmap->isNull()) {
    // Zero cells mean there is nothing to show; PixelAt and paintEvent test for it before dividing
    // or drawing.
    m_cellWidth = m_cellHeight = 0;
    return;
  }
  // The 2 is the frame, one pixel on each side. The division rounds down, and what is left over
  // stays blank at the right and the bottom.
  m_cellWidth = (width() - 2) / m_bitmap->width();
  m_cellHeight = (height() - 2) / m_bitmap->height();
}

void CKVSImageEditGrid::SetTool(KVSImageTool tool) {
  m_tool = tool;
  switch (tool) {
    case KVSImageTool::kFill: setCursor(Qt::PointingHandCursor); break;
    case KVSImageTool::kPickColor: setCursor(Qt::WhatsThisCursor); break;
    case KVSImageTool::kPencil: setCursor(Qt::ArrowCursor); break;
    default: setCursor(Qt::CrossCursor); break;
  }
}

QPoint CKVSImageEditGrid::PixelAt(QPoint point) const {
  if (m_bitmap == nullptr || m_cellWidth <= 0 || m_cellHeight <= 0) return {};
  // With cells 11 wide, x = 11 is still pixel 0 and x = 12 is pixel 1. A point on the frame or
  // outside the widget gives the nearest edge pixel.
  return {std::clamp((point.x() - 1) / m_cellWidth, 0, m_bitmap->width() - 1),
          std::clamp((point.y() - 1) / m_cellHeight, 0, m_bitmap->height() - 1)};
}

QPoint CKVSImageEditGrid::CellCentre(QPoint pixel) const {
  // Pixel 2 with cells of 11 gives 22 + 1 + 5 = 28, which PixelAt turns back into 2.
  return {pixel.x() * m_cellWidth + 1 + m_cellWidth / 2, pixel.y() * m_cellHeight + 1 + m_cellHeight / 2};
}

void CKVSImageEditGrid::Changed() {
  update();
  if (m_onChanged) m_onChanged();
}

void CKVSImageEditGrid::SetPixel(QPoint pixel) {
  if (m_bitmap == nullptr) return;
  PutPixel(*m_bitmap, pixel.x(), pixel.y(), StoredRgb(m_drawColor));
  Changed();
}

void CKVSImageEditGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateCells();
}

void CKVSImageEditGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const CKVSGlobalData& data = ToolkitGlobalData();
  painter.fillRect(rect(), QColorOf(data.buttonFace));
  if (m_bitmap == nullptr || m_cellWidth <= 0 || m_cellHeight <= 0) return;
  const int areaWidth = m_bitmap->width() * m_cellWidth, areaHeight = m_bitmap->height() * m_cellHeight;
  const QRect area(1, 1, areaWidth, areaHeight);
  // Sunken frame, grid lines between the cells, then each pixel as it reads.
  painter.setPen(QColorOf(data.darkShadow));
  painter.drawLine(area.left() - 1, area.top() - 1, area.right() + 1, area.top() - 1);
  painter.drawLine(area.left() - 1, area.top() - 1, area.left() - 1, area.bottom() + 1);
  painter.setPen(QColorOf(data.buttonHighlight));
  painter.drawLine(area.left() - 1, area.bottom() + 1, area.right() + 1, area.bottom() + 1);
  painter.drawLine(area.right() + 1, area.top() - 1, area.right() + 1, area.bottom() + 1);
  painter.setPen(QColorOf(data.buttonShadow));
  // Lines run only between cells: for 16 columns of 11 they stand at 12, 23 and so on up to 166,
  // the left edge of the last column.
  for (int x = area.left() + m_cellWidth; x + m_cellWidth <= area.left() + areaWidth; x += m_cellWidth)
    painter.drawLine(x, area.top() + 1, x, area.bottom() - 1);
  for (int y = area.top() + m_cellHeight; y + m_cellHeight <= area.top() + areaHeight; y += m_cellHeight)
    painter.drawLine(area.left() + 1, y, area.right() - 1, y);
  for (int j = 0; j < m_bitmap->height(); ++j) {
    for (int i = 0; i < m_bitmap->width(); ++i) {
      const COLORREF shown = ShownImageColor(ColorRefOf(QColor(m_bitmap->pixel(i, j))));
      // The first row and column of a cell belong to the grid lines, so a cell of 11 shows 10 x 10
      // of colour.
      painter.fillRect(QRect(area.left() + i * m_cellWidth + 1, area.top() + j * m_cellHeight + 1, m_cellWidth - 1,
                             m_cellHeight - 1),
                       QColorOf(shown));
    }
  }
  // Rubber band of a line, rectangle or ellipse drag, between the cell centres of its ends.
  if (m_dragging && m_dragStart != m_dragEnd &&
      (m_tool == KVSImageTool::kLine || m_tool == KVSImageTool::kRectangle || m_tool == KVSImageTool::kEllipse)) {
    // The pen below is as thick as a cell, so without the clip the band would run over the frame.
    painter.setClipRect(area.adjusted(1, 1, -1, -1));
    // Inverts what is already painted, which keeps the band visible on any colour; the pen's
    // colour plays no part. The image itself is not touched until the release.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(QColorOf(data.buttonText), std::min(m_cellWidth, m_cellHeight)));
    painter.setBrush(Qt::NoBrush);
    const QPoint a = CellCentre(m_dragStart), b = CellCentre(m_dragEnd);
    if (m_tool == KVSImageTool::kLine)
      painter.drawLine(a, b);
    else if (m_tool == KVSImageTool::kRectangle)
      painter.drawRect(QRect(a, b).normalized());
    else
      painter.drawEllipse(QRect(a, b).normalized());
  }
}

void CKVSImageEditGrid::mousePressEvent(QMouseEvent* event) {
  if (m_bitmap == nullptr || event->button() != Qt::LeftButton) return;
  const QPoint pixel = PixelAt(event->position().toPoint());
  m_dragging = true;
  // Equal ends mean no rubber band until the mouse reaches another pixel.
  m_dragStart = m_dragEnd = pixel;
  if (m_tool == KVSImageTool::kPencil) SetPixel(pixel);
}

void CKVSImageEditGrid::mouseMoveEvent(QMouseEvent* event) {
  if (m_bitmap == nullptr || !m_dragging || !(event->buttons() & Qt::LeftButton)) return;
  // Qt keeps sending moves to the pressed widget when the mouse leaves it, so the point is held
  // inside.
  const QPoint point(std::clamp(event->position().toPoint().x(), 0, width() - 1),
                     std::clamp(event->position().toPoint().y(), 0, height() - 1));
  const QPoint pixel = PixelAt(point);
  if (m_tool == KVSImageTool::kPencil) {
    SetPixel(pixel);
  } else if (pixel != m_dragEnd) {
    // Repaints only when another pixel is reached, not on each small move within a cell.
    m_dragEnd = pixel;
    update();
  }
}

void CKVSImageEditGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (m_bitmap == nullptr || !m_dragging || event->button() != Qt::LeftButton) return;
  m_dragging = false;
  const QPoint pixel = PixelAt(event->position().toPoint());
  const QPoint start = m_dragStart;
  // Ends the rubber band; the start was saved above because the tools below still need it.
  m_dragEnd = m_dragStart;
  const bool extent = start != pixel;
  switch (m_tool) {
    case KVSImageTool::kFill:
      // Fills from the pixel under the release, not the one pressed.
      FloodFillImage(*m_bitmap, pixel, m_drawColor);
      Changed();
      break;
    case KVSImageTool::kLine:
      if (extent) DrawImageLine(*m_bitmap, start, pixel, m_drawColor);
      // Draws the single pixel of a click without a drag; after a drag it repeats the line's end,
      // and in both cases it reports the change.
      SetPixel(pixel);
      break;
    case KVSImageTool::kRectangle:
      if (extent)
        DrawImageRectangle(*m_bitmap, start, pixel, m_drawColor);
      else
        SetPixel(pixel);
      Changed();
      break;
    case KVSImageTool::kEllipse:
      if (extent)
        DrawImageEllipse(*m_bitmap, start, pixel, m_drawColor);
      else
        SetPixel(pixel);
      Changed();
      break;
    // Passes on the stored colour, not the one shown. The image is only read, so Changed is not
    // called.
    case KVSImageTool::kPickColor:
      // The picker stays when the palette does not hold the colour.
      if (m_onColorPicked && m_onColorPicked(ColorRefOf(QColor(m_bitmap->pixel(pixel))))) SetTool(KVSImageTool::kPencil);
      break;
    case KVSImageTool::kPencil: SetPixel(pixel); break;
  }
}
