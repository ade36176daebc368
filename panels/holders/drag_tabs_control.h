// The tab strip of a panel holder that lets the user drag its active tab away: past a few pixels
// sideways an outline of the tab follows the mouse, and the release tells the holder where the
// tab was dropped, once the press has ended.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class CKVSTabWnd;
class CPanelDpHolder;
class QRubberBand;

// Horizontal travel past which a press on the strip becomes a drag.
inline constexpr int kTabDragThreshold = 5;

// "Float dialog end move active tab": posted to the holder at the end of a tab drag.
class KVEndMoveTabEvent : public QEvent {
 public:
  KVEndMoveTabEvent(QPoint screenPoint, int tabIndex);
  static QEvent::Type EventType();
  QPoint ScreenPoint() const { return m_point; }
  int TabIndex() const { return m_tab; }

 private:
  QPoint m_point;
  int m_tab;
};

class CDragTabsControl : public QObject {
 public:
  enum class State { Idle = 0, Dragging = 2, Pressed = 6 };

  CDragTabsControl();
  ~CDragTabsControl() override;

  // Takes over the strip's mouse input (the strip keeps its own handling too).
  void Subclass(CKVSTabWnd* strip);
  void Unsubclass();
  CKVSTabWnd* Strip() const { return m_strip; }
  void SetOwnerHolder(CPanelDpHolder* holder) { m_owner = holder; }

  State DragState() const { return m_state; }
  QPoint PressPoint() const { return m_pressPoint; }
  // The outline drawn for the dragged tab, in screen coordinates; empty when none shows.
  QRect Outline() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnPress(QPoint screenPoint);
  void OnMove(QPoint screenPoint);
  void OnRelease(QPoint screenPoint);
  void ShowOutline(bool show);

  State m_state = State::Idle;
  QPoint m_lastPoint;
  QPoint m_pressPoint;
  QRect m_outline;
  bool m_captured = false;
  QPointer<CKVSTabWnd> m_strip;
  QPointer<CPanelDpHolder> m_owner;
  QRubberBand* m_band = nullptr;  // a top-level window of its own, deleted with the control
};
