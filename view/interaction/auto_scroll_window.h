// The marker the middle button opens over a drawing view: a small round window where the button
// went down. While it is up, a 10 ms timer scrolls the view towards the pointer, one pixel a tick
// for every 8 pixels of distance, and the pointer shows the direction. A click, a release of the
// middle button, a key or the loss of the focus ends it; the window then deletes itself.
// (The scrolling of a drag held near the window's edge is another thing: tools/auto_scroll.h.)
#pragma once

#include <QBasicTimer>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

// The pointer shapes of the mode: the direction it scrolls in, or none.
inline constexpr int32_t kCursorWheelRight = 3044;
inline constexpr int32_t kCursorWheelLeft = 3045;
inline constexpr int32_t kCursorWheelUp = 3046;
inline constexpr int32_t kCursorWheelDown = 3047;
inline constexpr int32_t kCursorWheelUpLeft = 3048;
inline constexpr int32_t kCursorWheelDownLeft = 3049;
inline constexpr int32_t kCursorWheelDownRight = 3050;
inline constexpr int32_t kCursorWheelUpRight = 3051;
inline constexpr int32_t kCursorWheelStillHorizontal = 3052;  // vertical scrolling blocked
inline constexpr int32_t kCursorWheelStillVertical = 3053;    // horizontal scrolling blocked
inline constexpr int32_t kCursorWheelStillBoth = 3054;

// One tick's scroll for the pointer's distance from the reference point: nothing within 4 pixels
// or on a blocked axis, then the distance / 8 towards zero.
QPoint WheelScrollStep(QPoint distance, bool verticalBlocked, bool horizontalBlocked);
// The pointer for a tick's step.
int32_t WheelScrollCursor(QPoint step, bool verticalBlocked, bool horizontalBlocked);

using KVWheelScrollBy = std::function<void(int32_t dx, int32_t dy)>;

class CWheelWnd : public QWidget {
 public:
  // Which picture the marker shows.
  enum class Picture { kAllDirections, kHorizontalOnly, kVerticalOnly };
  static constexpr int kTimerPeriodMs = 10;
  static constexpr int kSize = 30;
  // The pointer is moved this far up and left while the mode lasts, and back at its end.
  static constexpr int kPointerOffset = 15;

  explicit CWheelWnd(QWidget& view);
  ~CWheelWnd() override;

  // Shows the marker centred on `pressed` (view coordinates) and starts the timer; false, with
  // nothing shown, when neither direction is allowed.
  bool Start(KVWheelScrollBy scrollBy, QPoint pressed, bool allowVertical, bool allowHorizontal);
  // One timer tick: scrolls the view and sets the pointer.
  void Step();

  QPoint GetReferencePoint() const { return m_reference; }
  Picture GetPicture() const { return m_picture; }
  int32_t GetCursorId() const { return m_cursorId; }
  bool IsRunning() const { return m_timer.isActive(); }
  // The marker of a view, while one is up; null otherwise.
  static CWheelWnd* OfView(QWidget& view);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  // The mouse and the keys of every window come here while the mode lasts, as a grab would
  // bring them: moves steer, a click, the middle button's release or a key ends the mode.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Undoes what Start did: timer, grabs, pointer; with `restoreView` the pointer goes back and
  // the view is drawn again where the marker covered it.
  void End(bool restoreView);
  // True when the event was the mode's to take.
  bool TakeInput(QEvent* event);

  QPointer<QWidget> m_view;
  KVWheelScrollBy m_scrollBy;
  QPoint m_reference;
  // The pointer in view coordinates, as the last move told it.
  QPoint m_pointer;
  Picture m_picture = Picture::kAllDirections;
  QBasicTimer m_timer;
  bool m_verticalBlocked = true;
  bool m_horizontalBlocked = true;
  bool m_ended = false;
  int32_t m_cursorId = 0;
};

// Starts the mode over the view; true when the marker is up.
bool StartWheelScroll(QWidget& view, KVWheelScrollBy scrollBy, QPoint pressed, bool allowVertical,
                      bool allowHorizontal);
