/*
 * Sits as an event filter on a list's viewport and translates the four drag event types into calls
 * on IKVListDropOperations. ListOperationsOf finds the list for the watched object, and Answer
 * writes the list's reply back into the Qt event. Other events pass through untouched.
 */
#include "panels/lists/list_drop_target.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>

#include "panels/lists/list_drop_operations.h"
#include "panels/lists/report_list.h"

IKVListDropOperations* CKVListDropTarget::ListOperationsOf(QObject* window) {
  // Drags arrive at the viewport; the list is its parent.
  auto* list = window != nullptr ? dynamic_cast<CKVReportList*>(window->parent()) : nullptr;
  if (list == nullptr) list = dynamic_cast<CKVReportList*>(window);
  // A cross cast from the list to its second base; it gives null both for no list and for a list
  // without drag operations.
  return dynamic_cast<IKVListDropOperations*>(list);
}

namespace {

void Answer(QDropEvent& event, Qt::DropAction effect) {
  if (effect == Qt::IgnoreAction) {
    event.ignore();
    return;
  }
  event.setDropAction(effect);
  event.accept();
}

}  // namespace

bool CKVListDropTarget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop) {
    return false;
  }
  IKVListDropOperations* list = ListOperationsOf(watched);
  if (list == nullptr) {
    event->ignore();
    return true;
  }
  switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both types.
      auto& drag = static_cast<QDragMoveEvent&>(*event);
      const QPoint point = drag.position().toPoint();
      if (type == QEvent::DragEnter) {
        Answer(drag, list->OnListDragEnter(*drag.mimeData(), drag.modifiers(), point));
        break;
      }
      // Scrolling comes first so that OnListDragOver finds the row now under the pointer; its
      // result is not used.
      if (auto* window = qobject_cast<QWidget*>(watched)) list->OnListDragScroll(*window, drag.modifiers(), point);
      Answer(drag, list->OnListDragOver(*drag.mimeData(), drag.modifiers(), point));
      break;
    }
    case QEvent::DragLeave:
      list->OnListDragLeave();
      event->accept();
      break;
    default: {
      auto& drop = static_cast<QDropEvent&>(*event);
      const bool taken = list->OnListDrop(*drop.mimeData(), drop.dropAction(), drop.position().toPoint());
      Answer(drop, taken ? drop.dropAction() : Qt::IgnoreAction);
      break;
    }
  }
  // Stops the event here, so the view's built-in drag handling never sees it.
  return true;
}

void RegisterListDropTarget(CKVReportList& list, CKVListDropTarget& target) {
  QWidget* viewport = list.viewport();
  viewport->setAcceptDrops(true);
  viewport->installEventFilter(&target);
}
