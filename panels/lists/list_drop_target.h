// The drop target of a panel list: Qt's drag events on the list's viewport become the list's own
// drag operations (list_drop_operations.h), with points in viewport coordinates. A window that is
// not a report list implementing them gets no effect and no drop.
#pragma once

#include <QObject>

class CKVReportList;
class IKVListDropOperations;

class CKVListDropTarget : public QObject {
 public:
  using QObject::QObject;

  // The list the watched window belongs to, when it is a report list that answers drags.
  static IKVListDropOperations* ListOperationsOf(QObject* window);

  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The layer list's target and the page navigator's: the same forwarding under each list's name.
class CLayerDropTarget : public CKVListDropTarget {
 public:
  using CKVListDropTarget::CKVListDropTarget;
};

class CPageNavDropTarget : public CKVListDropTarget {
 public:
  using CKVListDropTarget::CKVListDropTarget;
};

// Makes the list take drops through its target (owned by the list).
void RegisterListDropTarget(CKVReportList& list, CKVListDropTarget& target);
