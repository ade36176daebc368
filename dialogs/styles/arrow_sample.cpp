#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"

namespace {

// The arrowheads of the lists in the medium size, as a line with default ends shows them.
constexpr int kDefaultLineEndSize = 2;

}  // namespace

void DrawArrowSample(CKVStyleSample& sample, const std::u16string& text, KVArrowPlace place,
                     bool numbered) {
  if (sample.port == nullptr) return;
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  KVSampleFont font(port);
  if (!text.empty()) {
    port.DrawText(text, RECT{item.left + 1, item.top, item.right - 2, item.bottom},
                  kSampleTextCentred);
    return;
  }
  int32_t start = item.left + 7;
  if (numbered) {
    const std::u16string label = SampleNumberLabel(sample.index);
    port.DrawText(label, RECT{item.left + 1, item.top, item.right, item.bottom}, kSampleTextLeft);
    start = item.left + port.GetTextExtent(label).cx + 7;
  }
  const double y = item.top + (item.bottom - item.top) / 2.0;
  KV_DPOINT line[2] = {{double(start), y}, {double(item.right - 7), y}};
  const int32_t head = sample.index;
  const int32_t begin = place == KVArrowPlace::kEnd ? 0 : head;
  const int32_t end = place == KVArrowPlace::kBegin ? 0 : head;
  KVSamplePen pen(port);
  port.PolylineWithEnds(line, 2, begin, end, kDefaultLineEndSize, 0.0);
}
