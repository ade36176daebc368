// The scroller strip along the bottom (a scroll bar and, when asked, the page switcher) or the
// right of a drawing page. This is still the plain form: the strip shows no page switcher yet.
#pragma once

#include <cstdint>

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

class CScrollerBar : public QWidget {
 public:
  CScrollerBar() = default;
  // `style` carries the side it sits on (kCbrsAlignBottom or kCbrsAlignRight).
  virtual bool Create(QWidget* parent, uint32_t style, uint32_t id);
  bool IsCreated() const { return m_scrollBar != nullptr; }
  // Read while the strip is created: whether it also gets the page switcher.
  void SetPageNavigator(bool on) { m_pageNavigator = on; }
  bool HasPageNavigator() const { return m_pageNavigator; }
  QScrollBar* GetScrollBar() const { return m_scrollBar; }
  uint32_t GetBarId() const { return m_id; }

 private:
  QPointer<QScrollBar> m_scrollBar;  // a child of the strip
  bool m_pageNavigator = false;
  uint32_t m_id = 0;
};
