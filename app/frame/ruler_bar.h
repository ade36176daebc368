// The ruler along the top or the left of a drawing page. This is still the plain form: it shows
// no scale yet.
#pragma once

#include <cstdint>

#include <QWidget>

// Thickness of a ruler, in pixels.
inline constexpr int kRulerThickness = 18;

class CRulerBar : public QWidget {
 public:
  CRulerBar() = default;
  // `style` carries the side it sits on (kCbrsAlignTop or kCbrsAlignLeft); false when it cannot be made.
  virtual bool Create(QWidget* parent, uint32_t style, uint32_t id);
  bool IsHorizontal() const { return m_horizontal; }
  uint32_t GetBarId() const { return m_id; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool m_horizontal = true;
  uint32_t m_id = 0;
};
