#include "dialogs/styles/fill_pattern_combo_box.h"

#include "dialogs/styles/style_sample.h"

namespace {

// Patterns 39 to 49 do not exist: the list goes on with the gradients.
constexpr int32_t kFirstGradientPosition = 39;
constexpr int32_t kGradientOffset = kFirstGradientPattern - kFirstGradientPosition;

}  // namespace

int32_t FillPatternOfPosition(int32_t position) {
  if (position < 0) return -1;
  return position >= kFirstGradientPosition ? position + kGradientOffset : position;
}

int32_t PositionOfFillPattern(int32_t pattern) {
  return pattern < kFirstGradientPosition ? pattern : pattern - kGradientOffset;
}

CFillPatComboBox::CFillPatComboBox(QWidget* parent)
    : CStyleComboBox(kFillPatternListEntries, parent) {}

int32_t CFillPatComboBox::GetPattern() const { return FillPatternOfPosition(currentIndex()); }

void CFillPatComboBox::SetPattern(int32_t pattern) {
  setCurrentIndex(PositionOfFillPattern(pattern));
}
