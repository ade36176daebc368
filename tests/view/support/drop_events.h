// Drops data onto a widget the way the system's drag loop delivers it, for drop targets tested
// without a real drag.
#pragma once

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Hands the data to the widget as the system's drag loop would: enter, one move, then the drop
// when the target accepted. Answers the drop's action, or IgnoreAction when it was refused.
inline Qt::DropAction DropOnto(QWidget& target, const QMimeData& data, QPoint at, Qt::KeyboardModifiers keys,
                               Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
  QDragEnterEvent enter(at, allowed, &data, Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDragMoveEvent move(at, allowed, &data, Qt::LeftButton, keys);
  QCoreApplication::sendEvent(&target, &move);
  QDropEvent drop(QPointF(at), allowed, &data, Qt::LeftButton, keys);
  drop.setDropAction(move.dropAction());
  QCoreApplication::sendEvent(&target, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

