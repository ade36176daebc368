/*
 * Paints one list item through the port handed over in the sample. Indexes 1 to 9 become a number
 * label and a solid bar, other indexes a centred text, and both branches leave room for the digits
 * of the number before placing what follows. A font local to the call is selected first and the
 * previous one is put back at the end.
 */
#include "model/base/draw/line_weight_sample.h"

#include "model/base/draw/meta_dc.h"
#include "model/base/color/pen_brush.h"

namespace {

constexpr unsigned kSampleTextFlags = kDtSingleLine | kDtVCenter;

}  // namespace

std::u16string SampleNumberLabel(int32_t number) {
  const std::string text = std::to_string(number) + ":";
  return std::u16string(text.begin(), text.end());
}

int32_t LineWeightDigitWidth(int32_t number) {
  int32_t width = 0;
  // 28 passes once and gives 6, 150 passes twice and gives 12; below 10 nothing is added.
  for (double n = number; n >= 10.0; n *= 0.1) width += 6;
  return width;
}

void DrawLineWeightSample(const CKVStyleSample& sample, const std::u16string& label) {
  if (sample.port == nullptr) return;
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  FontSpec font;
  font.size = 9;
  font.faceIndex = -1;
  FontSpec* previousFont = port.SelectFont(&font);
  const int32_t index = sample.index;
  if (index >= 1 && index <= 9) {
    // Index 3 gives weight 4 and a bar 3 pixels thick, index 9 gives weight 28 and 15 pixels; 1
    // and 2 are the special weights 0 and 1.
    const int32_t weight = index == 1 ? 0 : index == 2 ? 1 : 4 * (index - 2);
    const int32_t thickness = index <= 2 ? 1 : 2 * index - 3;
    const int32_t digits = LineWeightDigitWidth(weight);
    port.DrawText(SampleNumberLabel(weight),
                  RECT{item.left + 1, item.top, item.left + 11 + digits, item.bottom},
                  kSampleTextFlags);
    const double height = item.bottom - item.top;
    CKVBrush solid;
    solid.SetPattern(1);
    solid.SetPatternRGB(0x000000);
    solid.SetFillRGB(0xFFFFFF);
    port.SelectBrush(&solid);
    port.FillSolidRectR(RECT{item.left + 12 + digits,
                             item.top + RoundToDevice((height - thickness) / 2.0), item.right,
                             item.top + RoundToDevice((height + thickness) / 2.0)},
                        0x000000);
    // The brush is local, so the port must let go of it before this block ends.
    port.SelectBrush(nullptr);
  } else {
    int32_t labelLeft = item.left + 1;
    if (index == 10 && sample.number != -1) {
      const int32_t digits = LineWeightDigitWidth(sample.number);
      port.DrawText(SampleNumberLabel(sample.number),
                    RECT{item.left + 1, item.top, item.left + 11 + digits, item.bottom},
                    kSampleTextFlags);
      labelLeft = item.left + 13 + digits;
    }
    port.DrawText(label, RECT{labelLeft, item.top, item.right - 2, item.bottom},
                  kSampleTextFlags | kDtCenter);
  }
  port.SelectFont(previousFont);
}
