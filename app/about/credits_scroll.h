// The about box's credits: every credit row drawn once into a tall picture, whose rows then pass
// upwards through the control. The first rows stand still for ten seconds (100 ticks of 100 ms),
// then the picture moves one pixel a tick and starts again from its empty top after the last row.
#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <span>
#include <string_view>

struct KVCreditRow {
  std::u16string_view text;
  int style;  // 0 regular, 1 bold, 2 italic
};

// The rows the about box shows, the empty closing row not included.
std::span<const KVCreditRow> CreditRows();

class CKVControlScroll : public QWidget {
 public:
  static constexpr int kLineHeight = 13;
  static constexpr int kIntroTicks = 100;
  static constexpr int kTickMilliseconds = 100;

  explicit CKVControlScroll(QWidget* parent = nullptr);

  // Draws the credits picture for the control's present size and starts the ticks.
  void Start();
  // One tick of the timer: the scroll step.
  void Step();

  int Offset() const { return m_offset; }
  bool InIntroPhase() const { return m_intro; }
  int LineCount() const { return m_lineCount; }
  bool Running() const { return m_timer.isActive(); }
  const QImage& CreditsPicture() const { return m_credits; }
  const QImage& BackBuffer() const { return m_backBuffer; }
  // The offset at which the picture wraps to its top.
  int WrapOffset() const { return kLineHeight * m_lineCount + height() + 10; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void CopyFromOffset();

  int m_offset = 0;
  int m_introTicks = 0;
  QImage m_credits;
  QImage m_backBuffer;
  bool m_intro = true;
  int m_lineCount = 0;
  QBasicTimer m_timer;
};
