/*
 * Manages the four dock bars around a frame, the floating frames and the area left for the central
 * widget. Docking, floating, showing or hiding a bar ends in RecalcLayout, as does a resize of the
 * frame; a status widget that appears or vanishes asks for it through a zero timer. The registered
 * bars, their ids and their last sides lie in parallel arrays that share one index.
 */
#include "toolkit/docking/dock_site.h"

#include <algorithm>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/bars/tool_bar.h"

namespace {

uint32_t AlignmentOfDockBar(uint32_t id) {
  switch (id) {
    case kDockBarTop: return kCbrsAlignTop;
    case kDockBarBottom: return kCbrsAlignBottom;
    case kDockBarLeft: return kCbrsAlignLeft;
    default: return kCbrsAlignRight;
  }
}

constexpr uint32_t kAnyAlignment = kCbrsAlignTop | kCbrsAlignBottom | kCbrsAlignLeft | kCbrsAlignRight;

}  // namespace

CKVSDockSite::CKVSDockSite(QWidget* frame) : QObject(frame), m_frame(frame) {
  // All four must exist: RecalcLayout and the drag's hit test use the results of GetDockBar
  // without a null check.
  for (uint32_t id : {kDockBarTop, kDockBarBottom, kDockBarLeft, kDockBarRight}) {
    auto* dock = new CKVSToolDockBar(frame, id);
    dock->show();
    m_dockBars.push_back(dock);
  }
  frame->installEventFilter(this);
}

CKVSDockSite::~CKVSDockSite() {
  if (m_frame) m_frame->removeEventFilter(this);
}

CKVSToolDockBar* CKVSDockSite::GetDockBar(uint32_t id) const {
  for (CKVSToolDockBar* dock : m_dockBars)
    if (dock->GetDockBarId() == id) return dock;
  return nullptr;
}

void CKVSDockSite::SetCentralWidget(QWidget* widget) {
  m_central = widget;
  if (widget) widget->setParent(m_frame);
  RecalcLayout();
}

void CKVSDockSite::SetStatusWidget(QWidget* widget) {
  if (m_status) m_status->removeEventFilter(this);
  m_status = widget;
  if (widget) {
    // setParent leaves a widget new to the frame hidden, so it gets no strip until it is shown and
    // eventFilter sees the event.
    widget->setParent(m_frame);
    // Shown or hidden, it gives or takes back its strip.
    widget->installEventFilter(this);
  }
  RecalcLayout();
}

// Only registers the bar; it is neither docked nor laid out here. The three arrays must grow
// together, and top is the side assumed until the bar is docked.
void CKVSDockSite::AddControlBar(QWidget* bar, uint32_t id) {
  m_bars.emplace_back(bar);
  m_barIds.push_back(id);
  m_lastSides.push_back(kDockBarTop);
}

QWidget* CKVSDockSite::ControlBarById(uint32_t id) const {
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_barIds[i] == id && m_bars[i]) return m_bars[i];
  return nullptr;
}

// Answers 0 for a bar that was not registered.
uint32_t CKVSDockSite::ControlBarId(const QWidget* bar) const {
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i] == bar) return m_barIds[i];
  return 0;
}

// Registered bars are looked up first, then those noted by RememberOtherSide; a bar found in
// neither goes to the top.
uint32_t CKVSDockSite::LastDockBarId(const QWidget* bar) const {
  for (size_t i = 0; i < m_bars.size(); ++i)
    if (m_bars[i] == bar) return m_lastSides[i];
  for (const auto& [other, side] : m_otherLastSides)
    if (other == bar) return side;
  return kDockBarTop;
}

void CKVSDockSite::RememberOtherSide(QWidget* bar, uint32_t dockBarId) {
  // Entries whose bar is gone are dropped here, so the list does not grow with bars that come and
  // go.
  std::erase_if(m_otherLastSides, [](const auto& entry) { return entry.first.isNull(); });
  for (auto& [other, side] : m_otherLastSides) {
    if (other == bar) {
      side = dockBarId;
      return;
    }
  }
  m_otherLastSides.emplace_back(bar, dockBarId);
}

void CKVSDockSite::ForgetFloatingFrame(QWidget* bar) {
  for (auto& frame : m_floating) {
    if (frame && frame->Bar() == bar) {
      // Copied first, because frame refers to the list entry that the next line clears.
      CKVSMiniDockFrameWnd* old = frame;
      frame = nullptr;
      old->hide();
      // deleteLater lets the frame finish an event it may be handling. A bar that was still its
      // child would be deleted with it, which is why DockControlBar moves the bar before calling
      // this.
      old->deleteLater();
    }
  }
  m_floating.erase(std::remove(m_floating.begin(), m_floating.end(), nullptr), m_floating.end());
}

// An unknown dock bar id changes nothing. A negative row opens a new last row; row and position
// have no effect on a bar that is already in this dock bar.
void CKVSDockSite::DockControlBar(QWidget* bar, uint32_t dockBarId, int row, int position) {
  CKVSToolDockBar* dock = GetDockBar(dockBarId);
  if (!dock) return;
  for (CKVSToolDockBar* other : m_dockBars)
    if (other != dock) other->RemoveBar(bar);
  // The old side and the floating bit are cleared before the new side is set, so a tool bar never
  // carries two alignments from here.
  if (auto* tool = dynamic_cast<CKVSToolBar*>(bar))
    tool->SetBarStyle((tool->GetBarStyle() & ~(kAnyAlignment | kCbrsFloating)) | AlignmentOfDockBar(dockBarId));
  // A bar the dock bar already placed (a drop at a point) stays where it is.
  if (!dock->FindBar(bar, nullptr, nullptr)) dock->DockBar(bar, row < 0 ? dock->RowCount() : row, position);
  ForgetFloatingFrame(bar);
  bool known = false;
  for (size_t i = 0; i < m_bars.size(); ++i) {
    if (m_bars[i] == bar) m_lastSides[i] = dockBarId, known = true;
  }
  if (!known) RememberOtherSide(bar, dockBarId);
  RecalcLayout();
}

CKVSMiniDockFrameWnd* CKVSDockSite::FloatControlBar(QWidget* bar, QPoint screenTopLeft) {
  for (CKVSToolDockBar* dock : m_dockBars) dock->RemoveBar(bar);
  if (auto* tool = dynamic_cast<CKVSToolBar*>(bar)) tool->SetBarStyle(tool->GetBarStyle() | kCbrsFloating);
  CKVSMiniDockFrameWnd* frame = nullptr;
  // A bar that already floats keeps its frame, which is only fitted and moved again.
  for (auto& floating : m_floating)
    if (floating && floating->Bar() == bar) frame = floating;
  if (!frame) {
    frame = new CKVSMiniDockFrameWnd(this, bar);
    m_floating.emplace_back(frame);
  }
  frame->FitToBar();
  frame->move(screenTopLeft);
  frame->show();
  bar->show();
  RecalcLayout();
  return frame;
}

void CKVSDockSite::ShowControlBar(QWidget* bar, bool show) {
  // A floating bar's frame follows the bar, or an empty frame would stay on screen.
  for (auto& floating : m_floating)
    if (floating && floating->Bar() == bar) floating->setVisible(show);
  bar->setVisible(show);
  RecalcLayout();
}

RECT CKVSDockSite::RemainingClientRect() const { return m_remaining; }

void CKVSDockSite::DelayRecalcLayout() {
  if (m_layoutPending) return;
  m_layoutPending = true;
  // Several requests before the event loop runs share one timer. A direct RecalcLayout in between
  // clears the flag, and the timer then does nothing. With this as context, Qt drops the call if
  // the site is deleted.
  QTimer::singleShot(0, this, [this] {
    if (m_layoutPending) RecalcLayout();
  });
}

void CKVSDockSite::RecalcLayout() {
  m_layoutPending = false;
  if (!m_frame) return;
  const int width = m_frame->width();
  int height = m_frame->height();
  // isHidden, unlike isVisible, does not depend on the frame being shown, so the strip is also
  // reserved in a layout made before that.
  if (m_status && !m_status->isHidden()) {
    const int strip = std::min(height, m_status->sizeHint().height());
    height -= strip;
    m_status->setGeometry(0, height, width, strip);
  }
  CKVSToolDockBar* top = GetDockBar(kDockBarTop);
  CKVSToolDockBar* bottom = GetDockBar(kDockBarBottom);
  CKVSToolDockBar* left = GetDockBar(kDockBarLeft);
  CKVSToolDockBar* right = GetDockBar(kDockBarRight);
  // Sizes first at their full length, so the rows fit before the bars are placed.
  top->resize(width, top->height());
  // Top and bottom come first because their thickness decides the height of the sides. In a frame
  // of 800 by 600 with a status strip of 20, a top of 50 and a bottom of 30 leave a middle of 500;
  // sides of 100 and 150 then leave the rectangle from (100, 50) to (650, 550).
  const int topThickness = top->CalcThickness(width);
  bottom->resize(width, bottom->height());
  const int bottomThickness = bottom->CalcThickness(width);
  const int middle = std::max(0, height - topThickness - bottomThickness);
  left->resize(left->width(), middle);
  const int leftThickness = left->CalcThickness(middle);
  right->resize(right->width(), middle);
  const int rightThickness = right->CalcThickness(middle);
  top->setGeometry(0, 0, width, topThickness);
  bottom->setGeometry(0, height - bottomThickness, width, bottomThickness);
  left->setGeometry(0, topThickness, leftThickness, middle);
  right->setGeometry(width - rightThickness, topThickness, rightThickness, middle);
  // Bars are placed only now, from the rows and sizes that CalcThickness has settled.
  for (CKVSToolDockBar* dock : m_dockBars) dock->LayoutBars();
  // The right edge never falls left of the left one: when the sides need more than the frame's
  // width, the remaining width is zero.
  m_remaining = {leftThickness, topThickness, std::max(leftThickness, width - rightThickness),
                 topThickness + middle};
  if (m_central)
    m_central->setGeometry(m_remaining.left, m_remaining.top, m_remaining.right - m_remaining.left,
                           m_remaining.bottom - m_remaining.top);
}

// Climbs the parents: a docked bar reaches the frame, which has the site among its children, while
// a bar in a floating frame gets the site from that frame. Null when neither turns up.
CKVSDockSite* CKVSDockSite::ForWidget(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* mini = dynamic_cast<CKVSMiniDockFrameWnd*>(w)) return mini->Site();
    // Without meta-object data findChild cannot tell the site's type: look at each child.
    for (QObject* child : w->children())
      if (auto* site = dynamic_cast<CKVSDockSite*>(child)) return site;
  }
  return nullptr;
}

bool CKVSDockSite::eventFilter(QObject* watched, QEvent* event) {
  // The frame already has its new size when the resize event arrives, so the layout can run at
  // once.
  if (watched == m_frame && event->type() == QEvent::Resize) RecalcLayout();
  if (watched == m_status && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) DelayRecalcLayout();
  return QObject::eventFilter(watched, event);
}
