// The entry painters: each picks the text of its list's special entries and hands the rest to
// the sample painter.
#include "dialogs/styles/style_sample.h"
#include "model/base/app_strings.h"

namespace {

// First of a run of consecutive ids: DrawArrowSizeItem adds the entry's index, so sizes 0 to 4
// take 350 to 354. The next id, 355, is already the no-line text.
constexpr int32_t kStringTiny = 350;
constexpr int32_t kStringNoLine = 355;
constexpr int32_t kStringNone = 356;
constexpr int32_t kStringMoreLinePatterns = 357;
constexpr int32_t kStringNoArrows = 358;
constexpr int32_t kStringMoreArrowStyles = 359;
constexpr int32_t kStringMoreLineWeights = 360;
constexpr int32_t kStringCustomWeight = 361;
constexpr int32_t kStringCustomColor = 362;
constexpr int32_t kStringMorePatterns = 366;

// The same position is the custom weight in the combo and the entry that opens the dialog in the
// menu.
constexpr int32_t kWeightSpecialEntry = 10;
constexpr int32_t kPatternMenuMoreEntry = 6;
// Entries 1 to 12 are four arrowheads in three places each, so this one follows at 4 * 3 + 1.
constexpr int32_t kArrowMenuMoreEntry = 13;
constexpr int32_t kArrowSizeCount = 5;
constexpr int32_t kFillMenuMoreEntry = 8;
constexpr int32_t kSolidFill = 1;
// Colour list positions 16 to 32 stand for palette entries 240 to 255 and the custom colour.
constexpr int32_t kFirstHighColorPosition = 16;
constexpr int32_t kLastColorPosition = 32;
// 240 - 16, so position 31 gives 255 and position 32 gives 256, which is kCustomColorValue.
constexpr int32_t kHighColorOffset = 224;

const std::u16string& Text(int32_t id) { return GetAppString(id); }
// A named object, because DrawFillMenuItem keeps its address while it chooses a text.
const std::u16string kNoText;

void DrawArrowItem(CKVStyleSample& sample, KVArrowPlace place) {
  if (sample.index == -1) return;
  if (sample.index == 0) {
    DrawArrowSample(sample, Text(kStringNoArrows), place, true);
  } else {
    DrawArrowSample(sample, kNoText, place, true);
  }
}

}  // namespace

void DrawLineWeightComboItem(CKVStyleSample& sample) {
  if (sample.index == 0) {
    DrawLineWeightSample(sample, Text(kStringNoLine));
  } else if (sample.index == kWeightSpecialEntry) {
    DrawLineWeightSample(sample, Text(kStringCustomWeight));
  } else {
    DrawLineWeightSample(sample, kNoText);
  }
}

void DrawLineWeightMenuItem(CKVStyleSample& sample) {
  if (sample.index == kWeightSpecialEntry) {
    // The menu's entry opens the dialog; it has no weight of its own to show.
    sample.number = -1;
    DrawLineWeightSample(sample, Text(kStringMoreLineWeights));
  } else {
    DrawLineWeightSample(sample, sample.index == 0 ? Text(kStringNoLine) : kNoText);
  }
}

void DrawLinePatternComboItem(CKVStyleSample& sample) {
  // This list has no entry for more patterns: index 6, special in the menu, is painted as a plain
  // sample here.
  DrawLinePatternSample(sample, sample.index == 0 ? Text(kStringNoLine) : kNoText);
}

void DrawLinePatternMenuItem(CKVStyleSample& sample) {
  if (sample.index == 0) {
    DrawLinePatternSample(sample, Text(kStringNoLine));
  } else if (sample.index == kPatternMenuMoreEntry) {
    DrawLinePatternSample(sample, Text(kStringMoreLinePatterns));
  } else {
    DrawLinePatternSample(sample, kNoText);
  }
}

void DrawBeginArrowItem(CKVStyleSample& sample) { DrawArrowItem(sample, KVArrowPlace::kBegin); }

void DrawEndArrowItem(CKVStyleSample& sample) { DrawArrowItem(sample, KVArrowPlace::kEnd); }

void DrawArrowMenuItem(CKVStyleSample& sample) {
  // Kept apart because sample.index is rewritten below. Values below 0 or above 13 match no branch
  // and draw nothing.
  const int32_t value = sample.index;
  if (value == 0) {
    DrawArrowSample(sample, Text(kStringNoArrows), KVArrowPlace::kBegin, false);
  } else if (value == kArrowMenuMoreEntry) {
    DrawArrowSample(sample, Text(kStringMoreArrowStyles), KVArrowPlace::kBegin, false);
  } else if (value > 0 && value < kArrowMenuMoreEntry) {
    // Arrowheads 1, 3, 5 and 7, each at the begin, at the end and at both ends.
    const int32_t k = value - 1;
    // Entry 5 gives k = 4, so arrowhead 1 * 2 + 1 = 3 and place 4 % 3 = 1, kEnd; entry 12 gives
    // arrowhead 7 and kBoth. The cast below relies on KVArrowPlace keeping the values 0, 1 and 2.
    // The caller's sample is left with the arrowhead as its index.
    sample.index = (k / 3) * 2 + 1;
    DrawArrowSample(sample, kNoText, static_cast<KVArrowPlace>(k % 3), false);
  }
}

void DrawArrowSizeItem(CKVStyleSample& sample) {
  if (sample.index < 0 || sample.index >= kArrowSizeCount) return;
  DrawArrowSample(sample, Text(kStringTiny + sample.index), KVArrowPlace::kBegin, false);
}

void DrawFillPatternComboItem(CKVStyleSample& sample) {
  DrawFillPatternSample(sample, sample.index == 0 ? Text(kStringNone) : kNoText, &sample.color1,
                        &sample.color2);
}

void DrawShadowPatternComboItem(CKVStyleSample& sample) {
  DrawFillPatternSample(sample, sample.index == 0 ? Text(kStringNone) : kNoText, &sample.color3,
                        &sample.color4);
}

void DrawFillMenuItem(CKVStyleSample& sample, COLORREF menuColor) {
  // The inset of 2 on each side goes into a copy, so the caller's item rectangle keeps its size.
  CKVStyleSample inner = sample;
  inner.item = RECT{sample.item.left + 2, sample.item.top + 2, sample.item.right - 2,
                    sample.item.bottom - 2};
  const KV_COLOR fore = KV_COLOR::FromRgb(0x000000);
  const KV_COLOR back = KV_COLOR::FromRgb(sample.index == kSolidFill ? 0xFFFFFF : menuColor);
  const std::u16string* text = &kNoText;
  if (inner.index == 0) {
    text = &Text(kStringNone);
  } else if (inner.index == kFillMenuMoreEntry) {
    text = &Text(kStringMorePatterns);
    // The pattern list numbers its 59 entries 0 to 58, so 59 cannot be mistaken for one of them,
    // as position 8 could.
    inner.index = kMorePatternsValue;
  }
  DrawFillPatternSample(inner, *text, &fore, &back);
  // Hands the rewritten index back: after the last entry the caller finds 59, after the others its
  // own index.
  sample.index = inner.index;
}

void DrawColorComboItem(CKVStyleSample& sample) {
  if (sample.index >= kFirstHighColorPosition && sample.index <= kLastColorPosition) {
    // The shifted index stays in the caller's sample. It is at least 240, outside the range tested
    // above, so painting the same sample again does not shift it twice.
    sample.index += kHighColorOffset;
  }
  // Compared after the shift: the custom colour arrives as position 32 and matches as 256.
  const std::u16string& text =
      sample.index == kCustomColorValue ? Text(kStringCustomColor) : kNoText;
  DrawColorSample(sample, text, sample.color1, sample.color2);
}
