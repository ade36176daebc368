// The up-down item of dialogs: two arrow buttons that move a position within a range and, when
// it has a buddy edit, write the position into the buddy's text.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QToolButton;

class KVUpDownWidget : public QWidget {
 public:
  explicit KVUpDownWidget(QWidget* parent);

  // The range may run downwards (lower above upper); the up arrow then lowers the position.
  void SetRange(int16_t lower, int16_t upper);
  int16_t Lower() const { return m_lower; }
  int16_t Upper() const { return m_upper; }
  // Kept within the range.
  void SetPosition(int16_t position);
  // With a buddy, its text when it is a number in the range, else the last position.
  int16_t Position() const;
  void SetBuddy(QWidget* buddy);
  QWidget* Buddy() const { return m_buddy; }
  // Called when an arrow moved the position.
  std::function<void(int16_t)> onPositionChanged;

 private:
  void StepBy(int delta);
  int16_t Clamped(int value) const;

  int16_t m_lower = 100;  // the control's own start: a range of 100 down to 0
  int16_t m_upper = 0;
  int16_t m_position = 0;
  QPointer<QWidget> m_buddy;  // not owned
};
