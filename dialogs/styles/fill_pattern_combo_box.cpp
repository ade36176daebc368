#include "dialogs/styles/fill_pattern_combo_box.h"

#include "dialogs/styles/style_sample.h"

CFillPatComboBox::CFillPatComboBox(QWidget* parent)
    : CStyleComboBox(kFillPatternListEntries, parent) {}

int32_t CFillPatComboBox::GetPattern() const { return FillPatternOfPosition(currentIndex()); }

void CFillPatComboBox::SetPattern(int32_t pattern) {
  setCurrentIndex(PositionOfFillPattern(pattern));
}
