// The scroller strip along the bottom (a horizontal scroll bar and, when asked, the page
// switcher at its left end) or the right (a vertical scroll bar) of a drawing page. The scroll
// bar's moves go to the view of the strip's frame.
#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include "shell/frame/page_switcher.h"

class CBaseView;

// The scroll bar's child id.
inline constexpr uint32_t kScrollerScrollBarId = 100;
// Where the switcher starts in the bottom strip; the scroll bar starts after it.
inline constexpr int kPageSwitcherLeft = 18;

// The scroll codes the view's strips send.
inline constexpr int32_t kScrollerLineBack = 0;
inline constexpr int32_t kScrollerLineForward = 1;
inline constexpr int32_t kScrollerPageBack = 2;
inline constexpr int32_t kScrollerPageForward = 3;
inline constexpr int32_t kScrollerThumbPosition = 4;
inline constexpr int32_t kScrollerThumbTrack = 5;
inline constexpr int32_t kScrollerTop = 6;
inline constexpr int32_t kScrollerBottom = 7;
inline constexpr int32_t kScrollerEnd = 8;

class CScrollerBar : public QWidget {
 public:
  CScrollerBar();
  ~CScrollerBar() override;
  // `style` carries the side it sits on: kCbrsAlignRight makes a vertical scroll bar,
  // kCbrsAlignBottom a horizontal one (and the switcher when asked); any other side none.
  virtual bool Create(QWidget* parent, uint32_t style, uint32_t id);
  bool IsCreated() const { return m_scrollBar != nullptr; }
  // Read while the strip is created: whether it also gets the page switcher.
  void SetPageNavigator(bool on) { m_pageNavigator = on; }
  bool HasPageNavigator() const { return m_pageNavigator; }
  QScrollBar* GetScrollBar() const { return m_scrollBar; }
  PageSwitcher* GetPageSwitcher() const { return m_pageSwitcher.get(); }
  uint32_t GetBarId() const { return m_id; }
  bool IsVerticalBar() const;

  // The switcher, when the strip has one, lists the pages of the view's document.
  void RefillPageSwitcher(CBaseView* view);

  // The strip's thickness: a scroll bar's and, along the bottom, 4 pixels more; its length what
  // the scroll bar (and the switcher) would like.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayOut();
  // A move of the scroll bar, sent on to the frame's view.
  void ForwardScroll(int32_t code, int32_t position);
  void OnScrollAction(int action);

  QPointer<QScrollBar> m_scrollBar;  // a child of the strip
  std::unique_ptr<PageSwitcher> m_pageSwitcher;
  QRect m_clientRect;
  uint32_t m_barStyle = 0;
  bool m_pageNavigator = false;
  uint32_t m_id = 0;
};
