// The fill-pattern list: bitmap patterns 0 to 38, then the gradient fills 50 to 69.
#pragma once

#include <cstdint>

#include "dialogs/styles/fill_pattern_positions.h"
#include "dialogs/styles/style_combo_box.h"

class CFillPatComboBox : public CStyleComboBox {
 public:
  explicit CFillPatComboBox(QWidget* parent = nullptr);

  // -1 with nothing selected.
  int32_t GetPattern() const;
  void SetPattern(int32_t pattern);
};
