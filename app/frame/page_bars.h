// The bars around a drawing page: a ruler along the top and the left, and a scroller strip along
// the bottom (a scroll bar and, when asked, the page switcher) and the right. These are the plain
// forms: the rulers show no scale yet and the strips no page tabs.
#pragma once

#include <cstdint>

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

class CRulerBar : public QWidget {
 public:
  CRulerBar() = default;
  // `style` carries the side it sits on (kCbrsAlignTop or kCbrsAlignLeft); false when it cannot be made.
  virtual bool Create(QWidget* parent, uint32_t style, uint32_t id);
  bool IsHorizontal() const { return m_horizontal; }
  uint32_t GetBarId() const { return m_id; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_horizontal = true;
  uint32_t m_id = 0;
};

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

// Thickness of a ruler and of a scroller strip, in pixels.
inline constexpr int kRulerThickness = 18;
