// Dragging a bar with the mouse: the dock bar under the pointer decides where it would dock, the
// drag rectangle shows it, and the drop docks or floats the bar. A double click toggles between
// the last docked place and floating.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

class CKVSToolDockBar;
class CKVSDockSite;
class QWidget;

class CKVSDockContext {
 public:
  explicit CKVSDockContext(QWidget* bar);

  void StartDrag(QPoint screenPoint);
  // One step: hit-tests the dock bars and moves the drag rectangle. Answers the dock bar the bar
  // would dock in, null for floating.
  CKVSToolDockBar* Move(QPoint screenPoint);
  // Drops the bar: docked where the last step found a dock bar, floating otherwise or with Ctrl.
  void EndDrag(QPoint screenPoint, bool forceFloat = false);
  void CancelDrag();
  void ToggleDocking();
  bool IsDragging() const { return m_dragging; }
  // The rectangle the drop would give the bar, in screen coordinates.
  QRect DragRect() const { return m_dragRect; }

  // The dock bar a screen point would dock into, null when none takes this bar.
  static CKVSToolDockBar* HitTestDockBars(CKVSDockSite& site, QWidget* bar, QPoint screenPoint);

 private:
  QPointer<QWidget> m_bar;
  bool m_dragging = false;
  QPoint m_start;
  QPoint m_offset;  // from the pointer to the bar's top-left
  QRect m_dragRect;
  QPointer<CKVSToolDockBar> m_target;
};
