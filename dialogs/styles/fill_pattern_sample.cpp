#include "dialogs/styles/fill_pattern_positions.h"
#include "dialogs/styles/sample_font.h"
#include "dialogs/styles/style_sample.h"

namespace {

// A sample shows the colours opaque, whatever the shapes' transparency.
KV_COLOR Opaque(const KV_COLOR* color, COLORREF standIn) {
  if (color == nullptr) return KV_COLOR::FromRgb(standIn);
  return KV_COLOR(color->GetWord() & ~KV_COLOR::kNone);
}

}  // namespace

void DrawFillPatternSample(CKVStyleSample& sample, const std::u16string& text,
                           const KV_COLOR* fore, const KV_COLOR* back) {
  if (sample.port == nullptr) return;
  CKVMetaDC& port = *sample.port;
  const RECT& item = sample.item;
  const int32_t position = sample.index;
  KVSampleFont font(port);
  if (position == 0 || position == kMorePatternsValue) {
    port.DrawText(text, RECT{item.left + 1, item.top, item.right - 2, item.bottom},
                  kSampleTextCentred);
    return;
  }
  if (position < 1 || position > kLastFillPatternPosition) return;
  const bool gradient = position > kLastBitmapPatternPosition;
  const int32_t pattern = FillPatternOfPosition(position);
  const int32_t width = LineWeightDigitWidth(position) + 11;
  port.DrawText(SampleNumberLabel(pattern),
                RECT{item.left + 1, item.top, item.left + width, item.bottom}, kSampleTextLeft);
  CKVBrush brush;
  brush.SetPatternColor(Opaque(fore, kSampleBlack));
  brush.SetFillColor(Opaque(back, kSampleWhite));
  brush.SetPattern(pattern);
  const RECT swatch{item.left + width, item.top + 2, item.right, item.bottom - 2};
  if (!gradient) {
    port.FillRectWithPattern(swatch, &brush);
    return;
  }
  // The gradient fills draw only through a polygon fill.
  const POINT corners[4] = {{swatch.left, swatch.top},
                            {swatch.left, swatch.bottom},
                            {swatch.right, swatch.bottom},
                            {swatch.right, swatch.top}};
  CKVBrush* previous = port.SelectBrush(&brush);
  port.FillPolygon(corners, 4);
  port.SelectBrush(previous);
}
