/*
 * Keeps the bar's state in plain integers and pushes it to the Qt widget, if one is attached,
 * after every setter. The stored position is not clamped to the range; Qt clamps the value the
 * widget shows, so the two can differ.
 */
#include "view/interaction/view_scroll_bar.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

int32_t CKVViewScrollBar::GetLimit() const {
  // Range 0 to 999 with page 200 gives 800; page 0 gives 1000, held at 999.
  const int64_t limit = static_cast<int64_t>(m_maximum) - m_page + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(limit, m_minimum, m_maximum));
}

void CKVViewScrollBar::SetRange(int32_t minimum, int32_t maximum) {
  m_minimum = minimum;
  m_maximum = std::max(minimum, maximum);
  Show();
}

void CKVViewScrollBar::SetPage(int32_t page) {
  m_page = std::max(0, page);
  Show();
}

void CKVViewScrollBar::SetPosition(int32_t position) {
  m_position = position;
  Show();
}

void CKVViewScrollBar::AttachWidget(QScrollBar* widget) {
  m_widget = widget;
  Show();
}

void CKVViewScrollBar::Show() {
  if (m_widget == nullptr) return;
  // The view moved the bar itself: the widget must not report the move back as a user scroll.
  const QSignalBlocker blocker(m_widget);
  m_widget->setRange(m_minimum, std::max(m_minimum, GetLimit()));
  m_widget->setPageStep(std::max(1, m_page));
  m_widget->setValue(m_position);
}
