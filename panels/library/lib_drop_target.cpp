/*
 * Filters the events of registered windows: drag events go on to a window that is a CSysLibWindow
 * and are swallowed for one that is not.
 */
#include "panels/library/lib_drop_target.h"

#include <QEvent>
#include <QWidget>

#include "panels/library/sys_lib_window.h"

void CLibDropTarget::Register(QWidget& window) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

void CLibDropTarget::Revoke(QWidget& window) { window.removeEventFilter(this); }

bool CLibDropTarget::PassesOn(const QObject* window) { return dynamic_cast<const CSysLibWindow*>(window) != nullptr; }

bool CLibDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
      // False lets the window's own handlers see the event; true ends it here.
      if (PassesOn(watched)) return false;
      // No effect and no drop anywhere else.
      event->ignore();
      return true;
    default:
      return false;
  }
}
