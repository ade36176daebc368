/*
 * Builds the scroller strips and rulers around a page view in a three-by-three grid, and shows,
 * hides and deletes them. CreatePageBars fills the guarded pointers one by one and may stop
 * halfway, so the other methods allow for a bar that is null.
 */
#include "shell/frame/base_page_frame.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QWidget>

#include "toolkit/bars/bar_painter.h"

namespace {

// Grid cells: the horizontal ruler over the view, the vertical one left of it, the strips right
// and below.
constexpr int kViewRow = 1;
constexpr int kViewColumn = 1;

constexpr uint32_t kPageBarStyle = kCbrsHideInplace;

}  // namespace

CBasePageFrame::CBasePageFrame() = default;

CBasePageFrame::~CBasePageFrame() {
  // If the window went first, it took its child bars along and these pointers are null, which
  // delete accepts. If it still lives, a deleted bar leaves its parent and is not deleted twice.
  delete m_horzRuler.data();
  delete m_vertRuler.data();
  delete m_horzScroller.data();
  delete m_vertScroller.data();
}

QScrollBar* CBasePageFrame::GetHorzScrollBar() const { return m_horzScroller ? m_horzScroller->GetScrollBar() : nullptr; }

QScrollBar* CBasePageFrame::GetVertScrollBar() const { return m_vertScroller ? m_vertScroller->GetScrollBar() : nullptr; }

bool CBasePageFrame::CreatePageBars(QWidget* owner, QWidget* view, bool pageNavigator) {
  // A grid already on the owner is reused, with its margins and stretches left alone.
  auto* grid = dynamic_cast<QGridLayout*>(owner->layout());
  if (grid == nullptr) {
    grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The view takes every pixel the rulers and strips leave.
    grid->setColumnStretch(kViewColumn, 1);
    grid->setRowStretch(kViewRow, 1);
  }
  if (view != nullptr) grid->addWidget(view, kViewRow, kViewColumn);

  std::unique_ptr<CScrollerBar> vertical = NewScroller();
  // Until Create succeeds the unique_ptr owns the bar, so a failed one is deleted on return; after
  // release() the member pointer tracks it for the destructor.
  if (!vertical->Create(owner, kPageBarStyle | kCbrsAlignRight | kCbrsBorderLeft, kVertScrollerId)) return false;
  m_vertScroller = vertical.release();
  grid->addWidget(m_vertScroller, kViewRow, kViewColumn + 1);

  std::unique_ptr<CScrollerBar> horizontal = NewScroller();
  horizontal->SetPageNavigator(pageNavigator);
  if (!horizontal->Create(owner, kPageBarStyle | kCbrsAlignBottom | kCbrsBorderTop, kHorzScrollerId)) return false;
  m_horzScroller = horizontal.release();
  grid->addWidget(m_horzScroller, kViewRow + 1, kViewColumn);

  std::unique_ptr<CRulerBar> vertRuler = NewRuler();
  if (!vertRuler->Create(owner, kPageBarStyle | kCbrsAlignLeft | kCbrsBorderRight, kRulerId)) return false;
  m_vertRuler = vertRuler.release();
  // The left ruler reaches up beside the top one: its top square names the unit.
  grid->addWidget(m_vertRuler, kViewRow - 1, kViewColumn - 1, 2, 1);

  std::unique_ptr<CRulerBar> horzRuler = NewRuler();
  if (!horzRuler->Create(owner, kPageBarStyle | kCbrsAlignTop | kCbrsBorderBottom, kRulerId)) return false;
  m_horzRuler = horzRuler.release();
  grid->addWidget(m_horzRuler, kViewRow - 1, kViewColumn);
  // The cast gives null for a null view or one that is no KVRulerView, and both rulers are then
  // handed null. This step is reached only when all four bars exist.
  auto* rulerView = dynamic_cast<KVRulerView*>(view);
  m_vertRuler->SetView(rulerView);
  m_horzRuler->SetView(rulerView);
  return true;
}

void CBasePageFrame::ShowRulers(bool show) {
  if (m_horzRuler) m_horzRuler->setVisible(show);
  if (m_vertRuler) m_vertRuler->setVisible(show);
  // Called after both changes, for hiding as well as showing, so that an override lays out with
  // the new visibility.
  OnRulersShown(true);
}
