/*
 * Lets the user rearrange tool bar buttons in customise mode through an event filter on the bar. A
 * left press arms either a width drag or a button drag, later moves start the drag, and the
 * release ends a width drag. A button drag runs a nested loop in DragButton while the bar under
 * the pointer handles the drop in its own filter. The two sides meet in the mime data and the
 * final drop action: the drop inserts a copy or marks the button as kept, then the source decides
 * whether to remove the original.
 */
#include "toolkit/bars/button_drag.h"

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "toolkit/bars/customize_button.h"
#include "toolkit/bars/drag_cursors.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_shared.h"
#include "toolkit/customize/images/button_appearance_command.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/toolkit_context.h"

namespace {

// Empty until SetButtonDragRunner fills it; an empty function tests false, which selects the
// platform loop.
KVSButtonDragRunner& DragRunner() {
  static KVSButtonDragRunner runner;
  return runner;
}

// Watches for Escape while the platform's drag loop runs: both Escape and a drop off every bar
// end the loop without an action, and only the second removes the button.
class EscapeWatcher : public QObject {
 public:
  bool pressed = false;

 protected:
  // Only observes: the base filter returns false, so Escape still reaches the drag loop that it
  // cancels.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      pressed = true;
    }
    return QObject::eventFilter(watched, event);
  }
};

KVSButtonDragResult RunPlatformDrag(QDrag& drag) {
  EscapeWatcher watcher;
  // Installed on the application because the key press may be sent to any object while exec
  // blocks.
  qApp->installEventFilter(&watcher);
  KVSButtonDragResult result;
  result.action = drag.exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  qApp->removeEventFilter(&watcher);
  result.escapePressed = watcher.pressed;
  return result;
}

// Asked again at the press, at the start of a drag and at the drop, since the mode or the lock can
// change between these events.
bool CustomizingBar(const CKVSToolBar& bar) { return ToolkitContext().bars.customizeMode && !bar.m_locked; }

}  // namespace

// Passing an empty function brings the platform loop back.
void SetButtonDragRunner(KVSButtonDragRunner runner) { DragRunner() = std::move(runner); }

KVSButtonDragResult RunButtonDrag(QDrag& drag) { return DragRunner() ? DragRunner()(drag) : RunPlatformDrag(drag); }

CKVSButtonMimeData::CKVSButtonMimeData(const CKVSToolbarButton& button, CKVSToolBar* source)
    : m_button(button.CreateEmpty()), m_source(source) {
  m_button->CopyFrom(button);
  // The format is just a marker for From; the button itself travels in this object's members.
  setData(Format(), QByteArray());
}

// Defined here, where CKVSToolbarButton is a complete type, because the header only declares it
// and the unique_ptr must delete it.
CKVSButtonMimeData::~CKVSButtonMimeData() = default;

// The process id goes in as hex, so process 4660 offers "KVSToolbarButton1234" and another running
// instance does not recognise it.
QString CKVSButtonMimeData::Format() {
  return QString::asprintf("KVSToolbarButton%llx", static_cast<unsigned long long>(QCoreApplication::applicationPid()));
}

// Both tests are needed: the format name tells the process, the cast proves that the object really
// has the members a drop reads.
const CKVSButtonMimeData* CKVSButtonMimeData::From(const QMimeData* data) {
  if (data == nullptr || !data->hasFormat(Format())) return nullptr;
  return dynamic_cast<const CKVSButtonMimeData*>(data);
}

bool MoveButtonSeparator(CKVSToolBar& bar, int index, POINT start, POINT end) {
  // Shorter pulls are a shaky hand, not a wish to group.
  constexpr int kGroupingPull = 6;
  if (index < 1 || index >= bar.GetCount()) return false;
  // Only the axis along the bar counts. For button 3 pulled from x 40 to 47 the pull is 7, so a
  // separator goes in at 3 and the button becomes 4; pulled from 47 to 40 it is -7, and a
  // separator at 2 is removed.
  const int pulled = bar.IsHorizontal() ? end.x - start.x : end.y - start.y;
  const CKVSToolbarButton* before = bar.GetButton(index - 1);
  const bool separated = before != nullptr && before->IsSeparator();
  bool changed = false;
  if (pulled >= kGroupingPull && !separated) changed = bar.InsertSeparator(index) >= 0;
  if (pulled <= -kGroupingPull && separated) changed = bar.RemoveButton(index - 1);
  // The selection is an index, which an inserted or removed separator shifts, so it is dropped
  // rather than corrected, even when nothing changed.
  bar.m_selectedIndex = -1;
  if (changed) {
    bar.AdjustLayout();
    if (CKVSDockSite* site = CKVSDockSite::ForWidget(&bar)) site->DelayRecalcLayout();
  }
  bar.update();
  return changed;
}

// The bar is also the QObject parent, so it deletes this target with itself.
CKVSBarDropTarget::CKVSBarDropTarget(CKVSToolBar* bar) : QObject(bar), m_bar(bar) {
  bar->setAcceptDrops(true);
  bar->installEventFilter(this);
}

CKVSBarDropTarget* CKVSBarDropTarget::Attach(CKVSToolBar* bar) {
  // The class has no meta-object of its own, so findChild would take any child (a timer) for it.
  for (QObject* child : bar->children()) {
    if (auto* existing = dynamic_cast<CKVSBarDropTarget*>(child)) return existing;
  }
  return new CKVSBarDropTarget(bar);
}

bool CKVSBarDropTarget::Accepts(const QMimeData* data) const {
  return CustomizingBar(*m_bar) && CKVSButtonMimeData::From(data) != nullptr;
}

// With two horizontal buttons spanning 0 to 20 and 20 to 40, x 12 is past the first middle (10)
// but before the second (30) and gives 1; x 35 gives 2, the end.
int CKVSBarDropTarget::DropIndex(POINT point) const {
  const bool horizontal = m_bar->IsHorizontal();
  int end = m_bar->GetCount();
  // A customise button in last place is left out of the search, so the largest answer is its own
  // index and the drop lands before it.
  if (end > 0 && dynamic_cast<CKVSCustomizeButton*>(m_bar->GetButton(end - 1)) != nullptr) --end;
  for (int i = 0; i < end; ++i) {
    const CKVSToolbarButton& button = *m_bar->GetButton(i);
    if (button.m_hidden) continue;
    const RECT r = button.m_rect;
    // The test against the bottom matters when buttons wrap into rows: a point below a button's
    // row passes it by, whatever its x.
    if (horizontal ? point.x < (r.left + r.right) / 2 && point.y < r.bottom : point.y < (r.top + r.bottom) / 2) {
      return i;
    }
  }
  return end;
}

// True means that a drag ran, not that the bar changed.
bool CKVSBarDropTarget::DragButton(int index) {
  CKVSToolbarButton* button = m_bar->GetButton(index);
  if (button == nullptr || !button->IsDraggable() || !CustomizingBar(*m_bar)) return false;
  // The drag loop processes events, and one of them may delete the bar together with this target
  // and the drag. This local guard is therefore checked before a member is touched again.
  const QPointer<CKVSToolBar> alive(m_bar);
  auto* drag = new QDrag(m_bar);
  auto* data = new CKVSButtonMimeData(*button, m_bar);
  data->m_original = button;
  data->m_dragStart = m_pressAt;
  drag->setMimeData(data);
  // Over a bar the button moves (or is copied with Ctrl); off every bar it would be removed.
  drag->setDragCursor(ButtonDragCursor(KVSButtonDragCursor::kMove), Qt::MoveAction);
  drag->setDragCursor(ButtonDragCursor(KVSButtonDragCursor::kCopy), Qt::CopyAction);
  drag->setDragCursor(ButtonDragCursor(KVSButtonDragCursor::kDelete), Qt::IgnoreAction);
  // Keeps mouse moves that arrive during the nested loop from starting a second drag.
  m_dragging = true;
  const KVSButtonDragResult result = DragRunner() ? DragRunner()(*drag) : RunPlatformDrag(*drag);
  if (alive == nullptr) return true;
  m_dragging = false;
  // Deferred deletion matters: the drag owns the mime data, and m_keptInPlace is still read below.
  drag->deleteLater();
  // The button may have moved within this bar; find it again by identity.
  const int now = m_bar->ButtonToIndex(button);
  const bool droppedOff = result.action == Qt::IgnoreAction && !result.escapePressed;
  // A move has already inserted a copy, so the original goes: button 2 dropped at 0 leaves the
  // copy at 0 and the original at 3, which is removed. A drop in place also reports a move but
  // inserted nothing, hence the flag.
  if (now >= 0 && !data->m_keptInPlace && (result.action == Qt::MoveAction || droppedOff)) {
    m_bar->RemoveButton(now);
    m_bar->m_selectedIndex = -1;
    m_bar->AdjustLayout();
    if (CKVSDockSite* site = CKVSDockSite::ForWidget(m_bar)) site->DelayRecalcLayout();
  }
  return true;
}

bool CKVSBarDropTarget::NearRightEdge(int index, POINT point) const {
  // As wide as a user's aim at a one-pixel edge allows.
  constexpr int kEdgeGrip = 6;
  const CKVSToolbarButton* button = m_bar->GetButton(index);
  if (button == nullptr || !button->IsStretchable() || !CustomizingBar(*m_bar) || !m_bar->IsHorizontal()) return false;
  // With the right edge at 100, x from 94 to 100 grips it.
  return point.x >= button->m_rect.right - kEdgeGrip && point.x <= button->m_rect.right;
}

void CKVSBarDropTarget::EndWidthDrag(POINT point) {
  // Narrower than this a box cannot be seen; smaller changes are a slipped hand.
  constexpr int kNarrowestWidth = 4;
  // Equal to the grip of NearRightEdge, so a plain click there never resizes: pressed and released
  // 6 pixels inside the edge, the difference is 6, which is not above 6.
  constexpr int kSmallestChange = 6;
  CKVSToolbarButton* button = m_bar->GetButton(m_resizing);
  m_resizing = -1;
  m_bar->unsetCursor();
  if (button == nullptr) return;
  const int oldWidth = button->m_rect.right - button->m_rect.left;
  const int width = point.x - button->m_rect.left;
  if (width > kNarrowestWidth && std::abs(width - oldWidth) > kSmallestChange) {
    button->OnSize(width);
    m_bar->AdjustLayout();
    if (CKVSDockSite* site = CKVSDockSite::ForWidget(m_bar)) site->DelayRecalcLayout();
  }
  m_bar->update();
}

// Returning true keeps an event from the bar; false lets the bar handle it as well, as for presses
// and releases.
bool CKVSBarDropTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_bar) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Both states are reset first, so a press arms at most one of them; x -1 means no button
      // drag is pending.
      m_pressAt = {-1, -1};
      m_resizing = -1;
      if (mouse->button() == Qt::LeftButton && CustomizingBar(*m_bar)) {
        const POINT at{mouse->position().toPoint().x(), mouse->position().toPoint().y()};
        const int index = m_bar->HitTest(at);
        if (NearRightEdge(index, at)) {
          m_resizing = index;
          m_bar->setCursor(Qt::SizeHorCursor);
        } else {
          m_pressAt = at;
        }
      }
      return false;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const POINT at{mouse->position().toPoint().x(), mouse->position().toPoint().y()};
      // Moves are swallowed during a width drag; only the release position sets the width.
      if (m_resizing >= 0) return true;
      if ((mouse->buttons() & Qt::LeftButton) == 0) {
        // The sizing cursor tells the user the selected box's edge can be pulled.
        const int selected = m_bar->m_selectedIndex;
        if (CustomizingBar(*m_bar) && selected >= 0 && m_bar->HitTest(at) == selected && NearRightEdge(selected, at)) {
          m_bar->setCursor(Qt::SizeHorCursor);
        } else {
          m_bar->unsetCursor();
        }
      }
      if (m_dragging || m_pressAt.x < 0 || (mouse->buttons() & Qt::LeftButton) == 0) return false;
      const QPoint moved = mouse->position().toPoint() - QPoint(m_pressAt.x, m_pressAt.y);
      // The distance is the sum of both axes: with a drag distance of 10, a pull of 6 by 3 is not
      // yet a drag and 6 by 4 is.
      if (moved.manhattanLength() < QApplication::startDragDistance()) return false;
      // Looks under the press, not the pointer, which may already be over a neighbour.
      const int index = m_bar->HitTest(m_pressAt);
      if (index >= 0) DragButton(index);
      m_pressAt = {-1, -1};
      return true;
    }
    case QEvent::MouseButtonRelease: {
      m_pressAt = {-1, -1};
      if (m_resizing < 0) return false;
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      EndWidthDrag({at.x(), at.y()});
      return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!Accepts(drag->mimeData())) {
        drag->ignore();
        return true;
      }
      // Read on each move, so pressing or letting go of Ctrl switches the action and its cursor
      // during the drag.
      const bool copy = (drag->modifiers() & Qt::ControlModifier) != 0;
      drag->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
      drag->accept();
      return true;
    }
    case QEvent::DragLeave:
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const CKVSButtonMimeData* data = CKVSButtonMimeData::From(drop->mimeData());
      if (data == nullptr || !CustomizingBar(*m_bar)) {
        drop->ignore();
        return true;
      }
      const QPoint at = drop->position().toPoint();
      const int index = DropIndex({at.x(), at.y()});
      const bool copying = (drop->modifiers() & Qt::ControlModifier) != 0;
      if (data->m_source == m_bar && !copying) {
        const int own = m_bar->ButtonToIndex(data->m_original);
        // Both indexes leave the button between the same neighbours: for button 2, index 2 is just
        // before it and 3 just after it.
        if (own >= 0 && (index == own || index == own + 1)) {
          MoveButtonSeparator(*m_bar, own, data->m_dragStart, {at.x(), at.y()});
          data->m_keptInPlace = true;
          drop->setDropAction(Qt::MoveAction);
          drop->accept();
          return true;
        }
      }
      std::unique_ptr<CKVSToolbarButton> dropped = data->m_button->CreateEmpty();
      dropped->CopyFrom(*data->m_button);
      // A command of the collection with neither image nor text asks for its looks first;
      // Cancel drops nothing.
      if (data->m_source == nullptr && !dropped->HasImage() && dropped->m_text.empty()) {
        if (!AskButtonAppearance(*m_bar, *dropped)) {
          drop->setDropAction(Qt::IgnoreAction);
          drop->ignore();
          return true;
        }
        if (!dropped->HasImage()) {
          dropped->m_showImage = false;
          dropped->m_showText = true;
        }
      }
      if (m_bar->InsertButton(dropped, index) < 0) {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
      }
      const bool copy = (drop->modifiers() & Qt::ControlModifier) != 0;
      // The source's drag loop returns this action: a move makes DragButton remove the original, a
      // copy leaves it.
      drop->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
      drop->accept();
      m_bar->AdjustLayout();
      // The bar grew: its dock row makes room for it.
      if (CKVSDockSite* site = CKVSDockSite::ForWidget(m_bar)) site->DelayRecalcLayout();
      return true;
    }
    default:
      return false;
  }
}
