#include "app/about/credits_scroll.h"

#include <QPainter>
#include <QString>
#include <QTimerEvent>

namespace {

const QColor kCreditsBackground(247, 146, 30);
constexpr int kRegularPixels = 10;
constexpr int kBoldPixels = 11;

}  // namespace

CKVControlScroll::CKVControlScroll(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CKVControlScroll::Start() {
  const int h = height();
  const int w = width();
  m_lineCount = static_cast<int>(CreditRows().size()) + 1;
  if (m_credits.isNull() && w > 0 && h > 0) {
    m_credits = QImage(w, kLineHeight * m_lineCount + 2 * h + 10, QImage::Format_RGB32);
    m_credits.fill(kCreditsBackground);
    QPainter painter(&m_credits);
    painter.setPen(Qt::black);
    int row = 0;
    for (const KVCreditRow& credit : CreditRows()) {
      QFont font(QStringLiteral("Arial"));
      font.setPixelSize(credit.style == 1 ? kBoldPixels : kRegularPixels);
      font.setBold(credit.style == 1);
      font.setItalic(credit.style == 2);
      painter.setFont(font);
      // Rows stand on their base line, the first one a line below the picture's empty top.
      painter.drawText(0, h + kLineHeight * (row + 1), QString::fromUtf16(credit.text.data(), credit.text.size()));
      ++row;
    }
  }
  if (m_credits.isNull()) return;
  m_backBuffer = QImage(w, h, QImage::Format_RGB32);
  m_offset = 0;
  CopyFromOffset();
  m_timer.start(kTickMilliseconds, this);
}

void CKVControlScroll::Step() {
  if (m_credits.isNull()) return;
  if (m_intro) {
    m_offset = height() + 15;
    if (m_introTicks >= kIntroTicks) {
      m_intro = false;
    } else {
      CopyFromOffset();
      ++m_introTicks;
    }
  } else {
    if (m_offset >= WrapOffset()) m_offset = 0;
    CopyFromOffset();
    ++m_offset;
  }
  update();
}

void CKVControlScroll::CopyFromOffset() {
  QPainter painter(&m_backBuffer);
  painter.drawImage(QPoint(0, 0), m_credits, QRect(0, m_offset, m_backBuffer.width(), m_backBuffer.height()));
}

void CKVControlScroll::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_backBuffer.isNull()) {
    painter.fillRect(rect(), kCreditsBackground);
  } else {
    painter.drawImage(QPoint(0, 0), m_backBuffer);
  }
}

void CKVControlScroll::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timer.timerId()) {
    Step();
  } else {
    QWidget::timerEvent(event);
  }
}

void CKVControlScroll::hideEvent(QHideEvent* event) {
  // A closed about box leaves no timer behind.
  m_timer.stop();
  QWidget::hideEvent(event);
}
