#include <string>

#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"

namespace {

// Each character of a label is given 6 pixels.
constexpr int32_t kLabelCharWidth = 6;

std::u16string KindLabel(const KV_COLOR& color) {
  if (color.IsIndex()) return SampleNumberLabel(static_cast<int32_t>(color.GetWord() & 0xFF));
  if (color.IsRgb()) return u"RGB:";
  if (color.IsCmyk()) return u"CMYK:";
  return {};
}

}  // namespace

void DrawColorSample(CKVStyleSample& sample, const std::u16string& text, const KV_COLOR& colorA,
                     const KV_COLOR& colorB) {
  if (sample.port == nullptr || sample.port->GetTables().colors == nullptr) return;
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  KVSampleFont font(port);
  if (!text.empty()) {
    const std::u16string label = KindLabel(colorB);
    const int32_t labelRight = item.left + kLabelCharWidth * static_cast<int32_t>(label.size());
    port.DrawText(label, RECT{item.left + 1, item.top, labelRight + 1, item.bottom},
                  kSampleTextLeft);
    CKVBrush solid;
    solid.SetPattern(1);
    solid.SetPatternColor(colorA);
    solid.SetFillColor(colorB);
    port.FillRectWithPattern(RECT{labelRight, item.top + 2, item.right - 1, item.bottom - 2},
                             &solid);
    // The text stays readable on the swatch.
    port.SetTextColor(port.ResolveColor(colorB) == kSampleBlack ? kSampleWhite : kSampleBlack);
    port.DrawText(text, RECT{labelRight, item.top, item.right - 1, item.bottom}, kSampleTextLeft);
    return;
  }
  const int32_t index = sample.index;
  if (index < 0 || index > 255) return;
  const int32_t width = LineWeightDigitWidth(index) + 12;
  port.FillSolidRectR(RECT{item.left + width, item.top + 2, item.right - 2, item.bottom - 2},
                      port.ResolveColor(KV_COLOR(static_cast<uint32_t>(index))));
  port.DrawText(SampleNumberLabel(index),
                RECT{item.left + 1, item.top, item.left + width - 1, item.bottom}, kSampleTextLeft);
}
