// One item of a line-weight list (menus, combo boxes, property pages): a weight number and a bar
// of that weight, or a centred label for the items that are not weights.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"

class CKVMetaDC;

// What the owner of a list hands over to paint one of its items; some painters rewrite the index.
struct CKVStyleSample {
  CKVMetaDC* port = nullptr;
  RECT item{};
  int32_t index = 0;  // 1-9 weights; 0, 10 and any other value show the label
  int32_t itemData = 0;
  int32_t itemWindow = 0;
  int32_t reserved = 0;
  int32_t number = -1;  // shown before the label of index 10; -1 for none
  // Swatch and pattern colours: 1 and 2 the fill's fore and back (2 also the custom colour of a
  // colour list), 3 and 4 the shadow's.
  KV_COLOR_WA color1{};
  KV_COLOR_WA color2{};
  KV_COLOR_WA color3{};
  KV_COLOR_WA color4{};
};

// Extra width of a number's digits after the first: 6 pixels each.
int32_t LineWeightDigitWidth(int32_t number);
// The "n:" label the samples put before their pictures.
std::u16string SampleNumberLabel(int32_t number);
void DrawLineWeightSample(const CKVStyleSample& sample, const std::u16string& label);
