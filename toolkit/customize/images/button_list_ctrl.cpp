/*
 * Shows buttons in wrapped rows and lets one of them be selected by a click or by image index.
 * Button rectangles are kept in unscrolled coordinates, and Scrolled() shifts them for painting,
 * hit tests and visibility checks. SetImages goes before AddButton, as it sets the cell size and
 * empties the list. The buttons are not owned, so the caller must keep them alive until
 * RemoveAllButtons.
 */
#include "toolkit/customize/images/button_list_ctrl.h"

#include <algorithm>

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "render/ports/port_dc.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

int ScrollBarWidth(const QWidget& widget) { return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// QRect::right() is the last pixel inside, while RECT ends one past it: left 10 and width 20 give
// 29 and 30.
RECT ToRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

CKVSButtonListCtrl::CKVSButtonListCtrl(QWidget* parent) : QWidget(parent) {}

void CKVSButtonListCtrl::SetImages(CKVSButtonImages* images) {
  m_images = images;
  if (images != nullptr) {
    const SIZE size = images->GetImageSize();
    // Room around the image: a 16 by 15 image gets a 22 by 22 cell. With null images the previous
    // size stays.
    m_buttonSize = {size.cx + 6, size.cy + 7};
  }
  RemoveAllButtons();
}

void CKVSButtonListCtrl::AddButton(CKVSToolbarButton* button) {
  m_buttons.push_back(button);
  button->OnParentBarChanged(nullptr);
  Layout();
  update();
}

// Calls into each button, so they must still be alive. The selection is dropped without the
// callback.
void CKVSButtonListCtrl::RemoveAllButtons() {
  m_selected = nullptr;
  for (CKVSToolbarButton* button : m_buttons) button->OnParentBarChanged(nullptr);
  m_buttons.clear();
  m_scrollOffset = m_scrollRange = m_pageRows = 0;
  if (m_scrollBar != nullptr) {
    m_settingScrollBar = true;
    m_scrollBar->setRange(0, 0);
    m_scrollBar->setValue(0);
    m_settingScrollBar = false;
  }
  m_laidOut = false;
  update();
}

void CKVSButtonListCtrl::Layout() {
  if (m_buttons.empty()) return;
  // The scroll bar's width is set aside even when no bar is shown, so its appearance does not
  // change where rows wrap.
  const int barWidth = ScrollBarWidth(*this) + 1;
  const QRect area = rect().adjusted(4, 5, -4 - barWidth, -5);
  CKVMetaDC& port = ToolkitMeasurePort();
  int x = area.left(), y = area.top();
  const int pitch = RowPitch();
  for (CKVSToolbarButton* button : m_buttons) {
    SIZE size = button->CalcSize(port, m_buttonSize, true);
    // With an area from 4 to 104 and buttons 22 wide, x runs 4, 30, 56, 82; the next would start
    // at 108 and wraps. The second test keeps a button wider than the area from leaving an empty
    // row before it; its width is cut below instead.
    if (x + size.cx > area.right() + 1 && x != area.left()) {
      x = area.left();
      y += m_buttonSize.cy + 5;
    }
    size.cx = std::min<int32_t>(size.cx, area.right() + 1 - x);
    const RECT placed{x, y, x + size.cx, y + m_buttonSize.cy};
    if (placed.left != button->m_rect.left || placed.top != button->m_rect.top ||
        placed.right != button->m_rect.right || placed.bottom != button->m_rect.bottom) {
      button->m_rect = placed;
      button->OnMove();
    }
    x += size.cx + 4;
  }
  m_pageRows = area.height() / pitch;
  // Rows that do not fit: with a pitch of 27, an area 80 high and a last bottom of 108, 4 - 2 = 2
  // rows overflow and the range is 54.
  const int overflowRows = m_buttons.back()->m_rect.bottom / pitch - m_pageRows;
  if (overflowRows > 0) {
    if (m_scrollBar == nullptr) {
      m_scrollBar = new QScrollBar(Qt::Vertical, this);
      m_scrollBar->setObjectName(QStringLiteral("buttonListScrollBar"));
      connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // Only the user's moves may scroll from here; the flag marks values set by the code.
        if (!m_settingScrollBar) ScrollByThumb(value);
      });
    }
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    m_scrollBar->setGeometry(inside.right() - barWidth + 1, inside.top(), barWidth, inside.height());
    m_scrollBar->show();
    m_scrollRange = overflowRows * pitch;
    m_settingScrollBar = true;
    m_scrollBar->setRange(0, m_scrollRange);
    m_scrollBar->setSingleStep(pitch);
    // At least one row, even when the area is lower than a row.
    m_scrollBar->setPageStep(std::max(1, m_pageRows) * pitch);
    m_settingScrollBar = false;
  }
  m_laidOut = true;
}

QRect CKVSButtonListCtrl::Scrolled(const CKVSToolbarButton& button) const {
  return ToQRect(button.m_rect).translated(0, -m_scrollOffset);
}

void CKVSButtonListCtrl::paintEvent(QPaintEvent*) {
  if (!m_laidOut) Layout();
  const CKVSGlobalData& data = ToolkitGlobalData();
  QImage buffer(size(), QImage::Format_RGB32);
  buffer.fill(QColorOf(data.buttonFace));
  {
    QPainter painter(&buffer);
    CKVScreenDC port(nullptr, &painter);
    const bool enabled = isEnabled();
    if (m_images != nullptr) m_images->PrepareDraw();
    for (CKVSToolbarButton* button : m_buttons) {
      const QRect box = Scrolled(*button);
      if (box.bottom() < 0) continue;
      // Buttons are stored in row order, so once one lies below the view the rest do too.
      if (box.top() > height()) break;
      const uint32_t style = button->m_style;
      // The disabled look is lent for this one drawing; the button's own style is put back right
      // after.
      if (!enabled) button->m_style |= kTbbsDisabled;
      button->Draw(port, ToRect(box), m_images, true, false, false, true, true);
      button->m_style = style;
      if (button == m_selected && enabled) {
        painter.setPen(QPen(QColorOf(data.buttonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawRect(box.adjusted(1, 1, -2, -2));
      }
    }
    if (m_images != nullptr) m_images->EndDraw();
    // The edge is drawn last, so it covers buttons scrolled partly under it.
    painter.setPen(QColorOf(data.buttonShadow));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(QColorOf(data.buttonHighlight));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
  }
  QPainter onWidget(this);
  onWidget.drawImage(0, 0, buffer);
}

void CKVSButtonListCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void CKVSButtonListCtrl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
  if (event->type() == QEvent::PaletteChange && m_images != nullptr) {
    m_images->OnSysColorChange();
    update();
  }
}

// Selecting the current button again does nothing, not even the callback. The callback comes last,
// so it already sees the new selection and scroll position.
void CKVSButtonListCtrl::SelectButton(CKVSToolbarButton* button) {
  if (button == m_selected) return;
  m_selected = button;
  if (button != nullptr) {
    const QRect box = Scrolled(*button);
    const QRect client = rect();
    // Wholly out of sight: scrolled so that its row is the last one shown.
    if (box.bottom() < client.top() || box.top() > client.bottom()) {
      // For a view 80 high (bottom pixel 79) and a button bottom of 108, the offset is 29. A
      // partly visible button is not scrolled.
      ScrollTo(button->m_rect.bottom + client.top() - client.bottom());
    }
  }
  update();
  if (m_onSelectionChanged) m_onSelectionChanged();
}

// -1 clears the selection and counts as success; an image no button uses leaves the selection
// unchanged and gives false.
bool CKVSButtonListCtrl::SelectByImage(int image) {
  if (image == -1) {
    SelectButton(nullptr);
    return true;
  }
  for (CKVSToolbarButton* button : m_buttons) {
    if (button->ImageInUse() == image) {
      SelectButton(button);
      return true;
    }
  }
  return false;
}

void CKVSButtonListCtrl::ScrollTo(int offset) {
  offset = std::clamp(offset, 0, m_scrollRange);
  if (offset == m_scrollOffset) return;
  m_scrollOffset = offset;
  if (m_scrollBar != nullptr) {
    // Without the flag setValue would call ScrollByThumb, which rounds to whole rows: an offset of
    // 29 would turn into 27 at a pitch of 27.
    m_settingScrollBar = true;
    m_scrollBar->setValue(offset);
    m_settingScrollBar = false;
  }
  update();
}

void CKVSButtonListCtrl::ScrollByThumb(int position) {
  const int pitch = RowPitch();
  // Rounds to the nearest row: at a pitch of 27, position 40 gives 27 and 41 gives 54.
  ScrollTo(pitch * ((position + pitch / 2) / pitch));
}

void CKVSButtonListCtrl::wheelEvent(QWheelEvent* event) {
  ScrollTo(m_scrollOffset + (event->angleDelta().y() > 0 ? -RowPitch() : RowPitch()));
  // Accepted even at either end, so the wheel does not go on to scroll a parent.
  event->accept();
}

// A click between buttons keeps the selection. The hit test uses the scrolled boxes, matching what
// is painted.
void CKVSButtonListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (CKVSToolbarButton* button : m_buttons) {
    if (Scrolled(*button).contains(event->position().toPoint())) {
      SelectButton(button);
      return;
    }
  }
}
