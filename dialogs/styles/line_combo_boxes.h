// The line lists of the panels and dialogs: weights, patterns, arrowheads at either end and
// arrowhead sizes. Positions are the model values, but for the weights.
#pragma once

#include <cstdint>

#include "dialogs/styles/style_combo_box.h"

// The weight list's custom entry: any weight the list has no position of.
inline constexpr int32_t kLineWeightCustomPosition = 9;

int32_t LineWeightPositionOf(int32_t weight);
// The weight of a position 0 to 8; -1 for the custom entry and past the list.
int32_t LineWeightOfPosition(int32_t position);

class CLineWidthComboBox : public CStyleComboBox {
 public:
  explicit CLineWidthComboBox(QWidget* parent = nullptr);

  // Remembers the weight and selects its position.
  void SetWeight(int32_t weight);
  int32_t GetWeight() const { return m_weight; }

 private:
  int32_t m_weight = 0;
};

class CLinePatternComboBox : public CStyleComboBox {
 public:
  explicit CLinePatternComboBox(QWidget* parent = nullptr);
};

class CLineBeginComboBox : public CStyleComboBox {
 public:
  explicit CLineBeginComboBox(QWidget* parent = nullptr);
};

class CLineEndComboBox : public CStyleComboBox {
 public:
  explicit CLineEndComboBox(QWidget* parent = nullptr);
};

// "Tiny" to "Huge"; these texts show as they are.
class CLineSizeComboBox : public CStyleComboBox {
 public:
  explicit CLineSizeComboBox(QWidget* parent = nullptr);
};
