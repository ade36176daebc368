// The fill-pattern list: bitmap patterns 0 to 38, then the gradient fills 50 to 69.
#pragma once

#include <cstdint>

#include "dialogs/styles/style_combo_box.h"

int32_t FillPatternOfPosition(int32_t position);
int32_t PositionOfFillPattern(int32_t pattern);

class CFillPatComboBox : public CStyleComboBox {
 public:
  explicit CFillPatComboBox(QWidget* parent = nullptr);

  // -1 with nothing selected.
  int32_t GetPattern() const;
  void SetPattern(int32_t pattern);
};
