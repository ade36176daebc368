// The small arrow pair beside a numeric edit field: each click steps the field's number by one,
// held to the range, and writes it back into the field (which then reports its change).
#pragma once

#include <QWidget>

class QLineEdit;

class CKVSUpDownCtrl : public QWidget {
 public:
  CKVSUpDownCtrl(QLineEdit* buddy, QWidget* parent);

  void SetRange(int lower, int upper);
  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  // One step up (+1) or down (-1); a field that holds no number starts from the lower bound.
  void Step(int direction);
  QWidget* UpButton() const { return m_up; }
  QWidget* DownButton() const { return m_down; }

 private:
  QLineEdit* m_buddy;  // not owned
  QWidget* m_up;
  QWidget* m_down;
  int m_lower = 0;
  int m_upper = 100;
};
