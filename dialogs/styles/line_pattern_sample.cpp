#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"

void DrawLinePatternSample(CKVStyleSample& sample, const std::u16string& text) {
  if (sample.port == nullptr || sample.index < 0) return;
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  port.SetTextColor(kSampleBlack);
  KVSampleFont font(port);
  if (text.empty()) {
    const std::u16string label = SampleNumberLabel(sample.index);
    const int32_t labelWidth = port.GetTextExtent(label).cx;
    port.DrawText(label, RECT{item.left + 8, item.top, item.right, item.bottom}, kSampleTextLeft);
    KVSamplePen pen(port, sample.index);
    const int32_t y = item.top + (item.bottom - item.top) / 2;
    port.MoveTo(item.left + labelWidth + 12, y);
    port.LineTo(item.right - 7, y);
    return;
  }
  const RECT box{item.left + 1, item.top, item.right, item.bottom};
  if (sample.index == 0) {
    // "No Line" keeps the number column of the other entries.
    port.DrawText(SampleNumberLabel(0), box, kSampleTextLeft);
    port.DrawText(u" " + text, box, kSampleTextCentred);
  } else {
    port.DrawText(text, box, kSampleTextCentred);
  }
}
