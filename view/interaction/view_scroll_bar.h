// One scroll bar of the drawing view as the view reckons with it: a range from minimum to
// maximum, a page size and a position, whose last reachable position (the limit) is
// maximum - page + 1. The frame that holds the view may show it through a Qt scroll bar; the
// view works the same without one.
#pragma once

#include <cstdint>

#include <QPointer>
#include <QScrollBar>

class CKVViewScrollBar {
 public:
  int32_t GetMinimum() const { return m_minimum; }
  int32_t GetMaximum() const { return m_maximum; }
  int32_t GetPage() const { return m_page; }
  int32_t GetPosition() const { return m_position; }
  // The last position the bar reaches.
  int32_t GetLimit() const;

  void SetRange(int32_t minimum, int32_t maximum);
  void SetPage(int32_t page);
  void SetPosition(int32_t position);

  // The Qt scroll bar that shows this one (not owned; null: none). It takes the state at once.
  void AttachWidget(QScrollBar* widget);
  QScrollBar* GetWidget() const { return m_widget; }

 private:
  void Show();

  int32_t m_minimum = 0;
  int32_t m_maximum = 0;
  int32_t m_page = 0;
  int32_t m_position = 0;
  QPointer<QScrollBar> m_widget;  // the strip may go before the view
};
