// The stack's extent, the scroll bars and scrolling of the object table.
#include <algorithm>

#include <QAbstractSlider>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "model/cells/objects/si_table.h"
#include "objtable/grid_view.h"

namespace {

int ScrollBarThickness(const QWidget& widget) { return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget); }

}  // namespace

QScrollBar* CGridView::GetScrollBar(bool horizontal) const { return horizontal ? m_hBar : m_vBar; }

// The area left for the grids beside and above the bars. isHidden() reports a bar's own state, so
// the result also holds before the window is first shown.
QRect CGridView::ClientRect() const {
  const int thickness = ScrollBarThickness(*this);
  const int right = m_vBar->isHidden() ? width() : width() - thickness;
  const int bottom = m_hBar->isHidden() ? height() : height() - thickness;
  return QRect(0, 0, std::max(right, 0), std::max(bottom, 0));
}

// Measures the visible grids, decides which bars are needed, places them and pulls the offsets
// into range. Call it after anything that changes a grid's height, width or visibility.
void CGridView::RecalcLayout() {
  m_contentHeight = kTableMargin;
  m_contentWidth = kTableMargin;
  for (const auto& grid : m_sections) {
    if (!grid->IsVisible()) continue;
    m_contentHeight += grid->GetHeight() + kTableMargin;
    m_contentWidth = std::max(m_contentWidth, grid->GetWidth()) + kTableMargin;
  }
  // Each bar is judged against the view less both bars' thickness, whether shown or not.
  const int thickness = ScrollBarThickness(*this);
  const bool vertical = m_contentHeight > height() - thickness;
  const bool horizontal = m_contentWidth > width() - thickness;
  // Visibility is set before ClientRect() is asked, because that rectangle depends on which bars
  // are hidden.
  m_vBar->setVisible(vertical);
  m_hBar->setVisible(horizontal);
  const QRect client = ClientRect();
  m_vBar->setGeometry(client.width(), 0, thickness, client.height());
  m_hBar->setGeometry(0, client.height(), client.width(), thickness);

  for (const bool isHorizontal : {true, false}) {
    QScrollBar* bar = GetScrollBar(isHorizontal);
    int32_t& offset = isHorizontal ? m_hOffset : m_vOffset;
    // The bar's signals are held back while its range and value change, so no slot sees a
    // half-updated state; the offset is taken over by hand below.
    const QSignalBlocker quiet(bar);
    // With nothing to scroll, the range becomes 0 to 0, which also makes ScrollBy clamp every move
    // to 0.
    if (bar->isHidden()) {
      bar->setRange(0, 0);
      if (offset != 0) {
        offset = 0;
        update();
      }
      continue;
    }
    const int32_t clientSize = isHorizontal ? client.width() : client.height();
    const int32_t contentSize = isHorizontal ? m_contentWidth : m_contentHeight;
    (isHorizontal ? m_hPageStep : m_vPageStep) = clientSize * 9 / 10;
    (isHorizontal ? m_hLineStep : m_vLineStep) = clientSize / 10;
    bar->setSingleStep(std::max(GetLineStep(isHorizontal), 1));
    bar->setPageStep(std::max(GetPageStep(isHorizontal), 1));
    // Positions 0 .. (range max - page + 1), the range 0 .. max(content, client) - 1 with the
    // client as the page.
    bar->setRange(0, std::max(contentSize, clientSize) - clientSize);
    bar->setValue(offset);
    // setValue() clamps to the new range: an old offset of 350 with a maximum of 300 comes back as
    // 300 and must be copied, or the grids would be drawn away from the bar's position.
    if (bar->value() != offset) {
      offset = bar->value();
      update();
    }
  }
}

void CGridView::SetScrollPosition(bool horizontal, int32_t position) {
  int32_t& offset = horizontal ? m_hOffset : m_vOffset;
  // A repeated call with the same position does nothing, so one move may arrive both from the bar
  // and from ScrollBy.
  if (position == offset) return;
  const int32_t delta = position - offset;
  offset = position;
  // The picture moves with the offset; only the band it uncovers paints again.
  if (horizontal) {
    // Limiting the scroll to the client rectangle keeps the bars' own area out of the moved
    // picture. Going from 100 to 130 shifts it by -30.
    scroll(-delta, 0, ClientRect());
  } else {
    scroll(0, -delta, ClientRect());
  }
}

void CGridView::ScrollBy(bool horizontal, int32_t delta) {
  QScrollBar* bar = GetScrollBar(horizontal);
  const int32_t offset = horizontal ? m_hOffset : m_vOffset;
  // Moves past either end stop at the end: offset 280 plus 50 with a maximum of 300 becomes 300.
  const int32_t position = std::clamp(offset + delta, 0, std::max(bar->maximum(), 0));
  if (position == offset) return;
  bar->setValue(position);
  SetScrollPosition(horizontal, bar->value());
}

// Positive steps move towards the start, hence the minus sign: with a line step of 50, one step
// gives -50 and minus two give 100.
void CGridView::ScrollByWheelSteps(bool horizontal, int32_t steps) { ScrollBy(horizontal, -(steps * GetLineStep(horizontal))); }

void CGridView::OnScrollAction(bool horizontal, int action) {
  QScrollBar* bar = GetScrollBar(horizontal);
  if (bar->isHidden()) return;
  // The bar applies the action with the single and page steps that RecalcLayout gave it.
  bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
}

void CGridView::InvalidateView(bool erase) {
  (void)erase;  // every paint starts from the grey ground
  update();
}

void CGridView::resizeEvent(QResizeEvent* event) {
  CBaseView::resizeEvent(event);
  RecalcLayout();
}

void CGridView::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  // The sideways delta counts only when there is no vertical one.
  const int raw = angle.y() != 0 ? angle.y() : angle.x();
  // The delta as a signed 16-bit value shifted right by 6: +120 is one step, -120 two.
  const int32_t steps = static_cast<int16_t>(raw) >> 6;
  // Shift, or the pointer resting on the shown horizontal bar, turns the wheel sideways.
  const bool horizontal = event->modifiers().testFlag(Qt::ShiftModifier) ||
                          (!m_hBar->isHidden() && m_hBar->geometry().contains(event->position().toPoint()));
  ScrollByWheelSteps(horizontal, steps);
  event->accept();
}
