/*
 * Pairs two arrow buttons with a line edit that holds the number. Both arrows go through Step,
 * which reads the field's text afresh, so typed changes count and no copy of the value is kept
 * here.
 */
#include "toolkit/controls/up_down_ctrl.h"

#include <algorithm>

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // Holding an arrow down repeats its click, and so its step; without focus of its own, the arrow
  // leaves the cursor in the field.
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return button;
}
}  // namespace

CKVSUpDownCtrl::CKVSUpDownCtrl(QLineEdit* buddy, QWidget* parent) : QWidget(parent), m_buddy(buddy) {
  auto* up = MakeArrow(Qt::UpArrow, this);
  auto* down = MakeArrow(Qt::DownArrow, this);
  m_up = up;
  m_down = down;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up);
  layout->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CKVSUpDownCtrl::SetRange(int lower, int upper) {
  // Sorting the bounds keeps std::clamp valid: SetRange(10, 1) gives 1 to 10.
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
}

void CKVSUpDownCtrl::Step(int direction) {
  if (m_buddy == nullptr) return;
  bool ok = false;
  const int now = m_buddy->text().trimmed().toInt(&ok);
  // With the range 0 to 100, stepping 250 down gives 249, held to 100. At 100 a step up changes
  // nothing, so the field is not written.
  const int next = ok ? std::clamp(now + direction, m_lower, m_upper) : m_lower;
  if (ok && next == now) return;
  m_buddy->setText(QString::number(next));
}
