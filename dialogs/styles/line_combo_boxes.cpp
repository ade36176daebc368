#include "dialogs/styles/line_combo_boxes.h"

#include <QString>

#include "dialogs/styles/style_sample.h"
#include "model/base/app_strings.h"

namespace {

constexpr int32_t kAppStringTiny = 350;
// Weights 4 to 28 sit four apart from position 2 on.
constexpr int32_t kWeightStep = 4;
constexpr int32_t kLastWeightPosition = 8;

}  // namespace

int32_t LineWeightPositionOf(int32_t weight) {
  if (weight == 0 || weight == 1) return weight;
  if (weight % kWeightStep == 0 && weight >= kWeightStep &&
      weight <= kWeightStep * (kLastWeightPosition - 1)) {
    return weight / kWeightStep + 1;
  }
  return kLineWeightCustomPosition;
}

int32_t LineWeightOfPosition(int32_t position) {
  if (position == 0 || position == 1) return position;
  if (position >= 2 && position <= kLastWeightPosition) return kWeightStep * position - kWeightStep;
  return -1;
}

CLineWidthComboBox::CLineWidthComboBox(QWidget* parent)
    : CStyleComboBox(kLineWeightListEntries, parent) {}

void CLineWidthComboBox::SetWeight(int32_t weight) {
  m_weight = weight;
  setCurrentIndex(LineWeightPositionOf(weight));
}

CLinePatternComboBox::CLinePatternComboBox(QWidget* parent)
    : CStyleComboBox(kLinePatternListEntries, parent) {}

CLineBeginComboBox::CLineBeginComboBox(QWidget* parent)
    : CStyleComboBox(kLineEndListEntries, parent) {}

CLineEndComboBox::CLineEndComboBox(QWidget* parent)
    : CStyleComboBox(kLineEndListEntries, parent) {}

CLineSizeComboBox::CLineSizeComboBox(QWidget* parent) : CStyleComboBox(0, parent) {
  for (int32_t size = 0; size < kLineEndSizeListEntries; ++size) {
    const std::u16string& text = GetAppString(kAppStringTiny + size);
    addItem(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  }
  setCurrentIndex(-1);
}
