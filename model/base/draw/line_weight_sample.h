// One item of a line-weight list (menus, combo boxes, property pages): a weight number and a bar
// of that weight, or a centred label for the items that are not weights.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

// What the owner of a list hands over to paint one of its items.
struct CKVStyleSample {
  CKVMetaDC* port = nullptr;
  RECT item{};
  int32_t index = 0;  // 1-9 weights; 0, 10 and any other value show the label
  int32_t itemData = 0;
  int32_t itemWindow = 0;
  int32_t reserved = 0;
  int32_t number = -1;  // shown before the label of index 10; -1 for none
};

// Extra width of a number's digits after the first: 6 pixels each.
int32_t LineWeightDigitWidth(int32_t number);
void DrawLineWeightSample(const CKVStyleSample& sample, const std::u16string& label);
