/*
 * Wraps one QScrollBar in a strip and turns what the user does with it into numbered scroll codes
 * for the active view of the enclosing frame. Create picks the bar's direction from the style and
 * may add a page switcher along the bottom; LayOut places both when the strip's rectangle changes.
 * Clicks and drags pass through OnScrollAction, the end of a drag through the release handler, and
 * both end in ForwardScroll. The target view is looked up at each move, so the strip stores no
 * pointer to it.
 */
#include "shell/frame/scroller_bar.h"

#include <QPainter>
#include <QStyle>

#include "shell/base_view.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_view.h"
#include "toolkit/bars/bar_painter.h"

namespace {

constexpr uint32_t kScrollerSideStyles = kCbrsAlignLeft | kCbrsAlignTop | kCbrsAlignRight | kCbrsAlignBottom;

int ScrollerBarExtent(const QWidget& widget) { return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &widget); }

}  // namespace

CScrollerBar::CScrollerBar() = default;

CScrollerBar::~CScrollerBar() {
  // The switcher's windows go before the strip's children are deleted.
  m_pageSwitcher.reset();
}

// Create tests the right side first as well, so a style with both bits counts as vertical in both
// places.
bool CScrollerBar::IsVerticalBar() const { return (m_barStyle & kCbrsAlignRight) != 0; }

bool CScrollerBar::Create(QWidget* parent, uint32_t style, uint32_t id) {
  setParent(parent);
  m_id = id;
  m_barStyle = style & kScrollerSideStyles;
  setAutoFillBackground(false);
  if ((m_barStyle & kCbrsAlignRight) != 0) {
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
  } else if ((m_barStyle & kCbrsAlignBottom) != 0) {
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
  }
  if (m_scrollBar) {
    m_scrollBar->setObjectName(QStringLiteral("scrollBar"));
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    connect(m_scrollBar, &QScrollBar::sliderReleased, this, [this] {
      // The final position goes out before the end code, so the view has the resting place when it
      // is told that the drag is over.
      ForwardScroll(kScrollerThumbPosition, m_scrollBar->sliderPosition());
      ForwardScroll(kScrollerEnd, 0);
    });
  }
  if ((m_barStyle & kCbrsAlignBottom) != 0 && m_pageNavigator) {
    m_pageSwitcher = std::make_unique<PageSwitcher>();
    // A switcher that cannot be created is dropped, so a null test is enough elsewhere to know
    // whether the strip has one.
    if (!m_pageSwitcher->Create(this)) m_pageSwitcher.reset();
  }
  // In Qt, setParent hides a widget, so the strip has to be shown again here.
  setVisible(true);
  LayOut();
  return true;
}

QSize CScrollerBar::sizeHint() const {
  const int extent = ScrollerBarExtent(*this);
  const QSize bar = m_scrollBar ? m_scrollBar->sizeHint() : QSize();
  if (IsVerticalBar()) return {extent, bar.height()};
  const int switcher = m_pageSwitcher ? kPageSwitcherLeft + kPageSwitcherWidth : 0;
  // The 4 extra pixels are the margins LayOut leaves, 2 above and 2 below: an extent of 16 gives a
  // strip 20 high and a bar 16 high.
  return {bar.width() + switcher, extent + 4};
}

QSize CScrollerBar::minimumSizeHint() const {
  const QSize bar = m_scrollBar ? m_scrollBar->minimumSizeHint() : QSize();
  const QSize hint = sizeHint();
  // The bottom strip's minimum width leaves the switcher out, so LayOut has to cope with a strip
  // too short for both.
  return IsVerticalBar() ? QSize(hint.width(), bar.height()) : QSize(bar.width(), hint.height());
}

void CScrollerBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void CScrollerBar::LayOut() {
  const QRect client = rect();
  if (client == m_clientRect) return;
  m_clientRect = client;
  if (!m_scrollBar) return;
  const int height = client.height();
  if (IsVerticalBar()) {
    // The grid of the page frame keeps the strip's foot free beside the bottom strip.
    m_scrollBar->setGeometry(client.left(), client.top(), client.width(), height);
    return;
  }
  int length = client.width();
  if (m_pageSwitcher) {
    m_pageSwitcher->Move(kPageSwitcherLeft, 2, kPageSwitcherWidth, height - 4);
    length -= kPageSwitcherLeft + kPageSwitcherWidth;
  }
  // QRect::right() is left plus width minus 1, hence the + 1. The bar ends at the right edge: in a
  // strip 400 wide at left 0, with 100 taken by the switcher and its offset, length is 300 and x
  // is 399 + 1 - 300 = 100. A negative length becomes a width of 0.
  m_scrollBar->setGeometry(client.right() + 1 - length - client.left(), 2, std::max(0, length), std::max(0, height - 4));
}

void CScrollerBar::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
}

void CScrollerBar::RefillPageSwitcher(CBaseView* view) {
  if (m_pageSwitcher) m_pageSwitcher->Fill(view);
}

void CScrollerBar::OnScrollAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: ForwardScroll(kScrollerLineBack, 0); break;
    case QAbstractSlider::SliderSingleStepAdd: ForwardScroll(kScrollerLineForward, 0); break;
    case QAbstractSlider::SliderPageStepSub: ForwardScroll(kScrollerPageBack, 0); break;
    case QAbstractSlider::SliderPageStepAdd: ForwardScroll(kScrollerPageForward, 0); break;
    case QAbstractSlider::SliderToMinimum: ForwardScroll(kScrollerTop, 0); break;
    case QAbstractSlider::SliderToMaximum: ForwardScroll(kScrollerBottom, 0); break;
    // A drag returns without the end code, because more moves may follow; sliderReleased sends it.
    case QAbstractSlider::SliderMove: ForwardScroll(kScrollerThumbTrack, m_scrollBar->sliderPosition()); return;
    default: return;
  }
  // A click is over when its step is done: the bars take their ranges again.
  ForwardScroll(kScrollerEnd, 0);
}

void CScrollerBar::ForwardScroll(int32_t code, int32_t position) {
  CBaseFrame* frame = nullptr;
  // Takes the nearest CBaseFrame above the strip. Without one, or without an active view in it,
  // the move is dropped.
  for (QWidget* w = parentWidget(); w != nullptr && frame == nullptr; w = w->parentWidget()) frame = dynamic_cast<CBaseFrame*>(w);
  CKVFrameView* view = frame != nullptr ? frame->GetActiveFrameView() : nullptr;
  if (view != nullptr) view->OnFrameScroll(!IsVerticalBar(), code, position);
}
