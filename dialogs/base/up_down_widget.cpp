/*
 * Two auto-repeating arrow buttons step a 16-bit position held between two bounds that may come in
 * either order. A step starts from Position(), which prefers a usable number in the buddy edit,
 * and ends in SetPosition(), which clamps, stores and writes the text back.
 */
#include "dialogs/base/up_down_widget.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

KVUpDownWidget::KVUpDownWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  up->setAutoRepeat(true);
  auto* down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  down->setAutoRepeat(true);
  layout->addWidget(up);
  layout->addWidget(down);
  QObject::connect(up, &QToolButton::clicked, this, [this] { StepBy(1); });
  QObject::connect(down, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

int16_t KVUpDownWidget::Clamped(int value) const {
  const int low = std::min<int>(m_lower, m_upper);
  const int high = std::max<int>(m_lower, m_upper);
  return static_cast<int16_t>(std::clamp(value, low, high));
}

void KVUpDownWidget::SetRange(int16_t lower, int16_t upper) {
  m_lower = lower;
  m_upper = upper;
  m_position = Clamped(m_position);
}

void KVUpDownWidget::SetPosition(int16_t position) {
  m_position = Clamped(position);
  if (auto* edit = qobject_cast<QLineEdit*>(m_buddy.data())) edit->setText(QString::number(m_position));
}

int16_t KVUpDownWidget::Position() const {
  if (auto* edit = qobject_cast<QLineEdit*>(m_buddy.data())) {
    bool isNumber = false;
    const int typed = edit->text().trimmed().toInt(&isNumber);
    // A typed number counts only if clamping leaves it unchanged: in a range of 0 to 10, "12" is
    // passed over and the stored position is answered.
    if (isNumber && typed == Clamped(typed)) return static_cast<int16_t>(typed);
  }
  return m_position;
}

void KVUpDownWidget::SetBuddy(QWidget* buddy) { m_buddy = buddy; }

void KVUpDownWidget::StepBy(int delta) {
  // In the starting range of 100 down to 0 the direction is -1, so the up arrow takes 40 to 39.
  const int direction = m_upper >= m_lower ? 1 : -1;
  const int16_t before = Position();
  SetPosition(Clamped(before + delta * direction));
  if (m_position != before && onPositionChanged) onPositionChanged(m_position);
}
