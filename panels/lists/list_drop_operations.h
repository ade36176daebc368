// The five drag operations a panel list answers for its drop target. The layer list and the page
// navigator's list implement them; the drop target forwards Qt's drag events to them unchanged.
#pragma once

#include <QPoint>
#include <Qt>

class QMimeData;
class QWidget;

class IKVListDropOperations {
 public:
  virtual ~IKVListDropOperations() = default;

  // True when the drop was taken.
  virtual bool OnListDrop(const QMimeData& data, Qt::DropAction effect, QPoint point) = 0;
  // The effect the list offers; Qt::IgnoreAction refuses the data.
  virtual Qt::DropAction OnListDragEnter(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) = 0;
  virtual Qt::DropAction OnListDragOver(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) = 0;
  virtual void OnListDragLeave() = 0;
  // Asked before every drag-over, so the list can scroll under a pointer at its edge.
  virtual Qt::DropAction OnListDragScroll(QWidget& window, Qt::KeyboardModifiers keys, QPoint point) = 0;
};
