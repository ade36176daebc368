/*
 * Draws a grid of colour cells and turns a mouse press into a selected index. Layout cuts the
 * widget into square cells and keeps them in m_cells, which painting, hit testing and CellRect
 * read, so each of them first makes sure a layout exists. Select and SelectColor store the index,
 * ask for a repaint and then run the owner's callback.
 */
#include "toolkit/customize/images/image_palette.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// The second pen goes over the two corners that both pairs of lines share, so the top right and
// bottom left pixels take bottomRight.
void Frame(QPainter& painter, QRect box, COLORREF topLeft, COLORREF bottomRight) {
  painter.setPen(QColorOf(topLeft));
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(QColorOf(bottomRight));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
}

}  // namespace

CKVSImagePalette::CKVSImagePalette(QWidget* parent) : QWidget(parent), m_colors(ImagePaletteColors()) {}

// The selected index stays although the colour under it may change, and the callback is not run.
void CKVSImagePalette::ReloadColors() {
  m_colors = ImagePaletteColors();
  update();
}

void CKVSImagePalette::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) ReloadColors();
  QWidget::changeEvent(event);
}

void CKVSImagePalette::Layout() {
  const QRect area = rect().adjusted(5, 5, -5, -5);
  // A wide area is sized for 5 columns by 4 rows, any other for 4 by 5. A widget of 110 by 90
  // leaves an area of 100 by 80, so the cell is min(80 / 4, 100 / 5) = 20.
  const int cell = area.width() > area.height() ? std::min(area.height() / 4, area.width() / 5)
                                                : std::min(area.height() / 5, area.width() / 4);
  int x = area.left(), y = area.top();
  for (QRect& box : m_cells) {
    // QRect::right() is left + width - 1, hence the + 1: with left 5 and width 100, the cell at x
    // = 85 ends at 105 and still fits.
    if (x + cell > area.right() + 1 && x != area.left()) {
      x = area.left();
      y += cell;
    }
    box = QRect(x, y, cell, cell);
    x += cell;
  }
  m_laidOut = true;
}

QRect CKVSImagePalette::CellRect(int index) {
  if (!m_laidOut) Layout();
  return index >= 0 && index < kImagePaletteColors ? m_cells[index] : QRect();
}

void CKVSImagePalette::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void CKVSImagePalette::paintEvent(QPaintEvent*) {
  if (!m_laidOut) Layout();
  QPainter painter(this);
  const CKVSGlobalData& data = ToolkitGlobalData();
  painter.fillRect(rect(), QColorOf(data.buttonFace));
  Frame(painter, rect(), data.buttonShadow, data.buttonHighlight);
  for (int i = 0; i < kImagePaletteColors; ++i) {
    QRect box = m_cells[i].adjusted(1, 1, -1, -1);
    if (i == m_selected) {
      Frame(painter, box, data.darkShadow, data.light);
      box.adjust(1, 1, -1, -1);
      Frame(painter, box, data.buttonShadow, data.buttonHighlight);
    } else {
      Frame(painter, box, data.buttonHighlight, data.buttonShadow);
      // Same inset as the two rings of the selected cell, so a 20 pixel cell shows a 12 pixel
      // colour patch in either state.
      box.adjust(1, 1, -1, -1);
    }
    painter.fillRect(box.adjusted(2, 2, -2, -2), QColorOf(m_colors[i]));
  }
}

void CKVSImagePalette::Select(int index) {
  if (index == m_selected) return;
  m_selected = index;
  update();
  if (m_onClicked) m_onClicked();
}

void CKVSImagePalette::mousePressEvent(QMouseEvent* event) {
  if (!m_laidOut) Layout();
  for (int i = 0; i < kImagePaletteColors; ++i) {
    if (m_cells[i].contains(event->position().toPoint())) {
      Select(i);
      return;
    }
  }
}

// Unlike Select, this runs the callback even when the cell found is already the selected one.
bool CKVSImagePalette::SelectColor(COLORREF color) {
  for (int i = 0; i < kImagePaletteColors; ++i) {
    if (m_colors[i] == color) {
      m_selected = i;
      update();
      if (m_onClicked) m_onClicked();
      return true;
    }
  }
  return false;
}
