// The magnified pixel grid of the button image editor: one cell a pixel, drawn on with the
// pencil, flood fill, line, rectangle and ellipse tools, or read with the colour picker.
#pragma once

#include <functional>

#include <QPoint>
#include <QWidget>

#include "model/base/draw/device_types.h"

class QImage;

enum class KVSImageTool : int { kPencil = 0, kFill = 1, kLine = 2, kRectangle = 3, kEllipse = 4, kPickColor = 5 };

class CKVSImageEditGrid : public QWidget {
 public:
  explicit CKVSImageEditGrid(QWidget* parent = nullptr);

  // The image edited (not owned; none makes the grid ignore the mouse).
  void SetBitmap(QImage* bitmap);
  void SetDrawColor(COLORREF color) { m_drawColor = color; }
  COLORREF DrawColor() const { return m_drawColor; }
  void SetTool(KVSImageTool tool);
  KVSImageTool Tool() const { return m_tool; }
  int CellWidth() const { return m_cellWidth; }
  int CellHeight() const { return m_cellHeight; }
  // The pixel under a point of the grid, clamped into the image, and a pixel's cell centre.
  QPoint PixelAt(QPoint point) const;
  QPoint CellCentre(QPoint pixel) const;
  // After every change of the image.
  void SetOnChanged(std::function<void()> callback) { m_onChanged = std::move(callback); }
  // The picker's stored colour; the dialog answers whether the palette holds it.
  void SetOnColorPicked(std::function<bool(COLORREF)> callback) { m_onColorPicked = std::move(callback); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateCells();
  void SetPixel(QPoint pixel);
  void Changed();
  bool Dragging() const { return m_dragging; }

  QImage* m_bitmap = nullptr;  // not owned
  COLORREF m_drawColor = 0;
  KVSImageTool m_tool = KVSImageTool::kPencil;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  bool m_dragging = false;
  QPoint m_dragStart;
  QPoint m_dragEnd;
  std::function<void()> m_onChanged;
  std::function<bool(COLORREF)> m_onColorPicked;
};

// Pixel drawing on a stored image, in a colour as the editor names it (mapped on writing).
void DrawImageLine(QImage& image, QPoint from, QPoint to, COLORREF color);
// The outline of the box whose corners are both included.
void DrawImageRectangle(QImage& image, QPoint from, QPoint to, COLORREF color);
void DrawImageEllipse(QImage& image, QPoint from, QPoint to, COLORREF color);
// Fills the area of the start pixel's colour that touches it (four-way).
void FloodFillImage(QImage& image, QPoint start, COLORREF color);
