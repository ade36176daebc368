// Storage of a script array: up to ten dimensions of Variant elements, the first subscript varying
// fastest. A Variant of type 12 owns one. The run time's Dim and ReDim handlers size it.
#pragma once

#include <cstdint>
#include <memory>

#include "script/variant.h"

class CBArray {
 public:
  static constexpr int kMaxDimensions = 10;

  CBArray() = default;
  CBArray(const CBArray&) = delete;
  CBArray& operator=(const CBArray&) = delete;
  virtual ~CBArray() = default;  // the elements clear themselves

  std::unique_ptr<Variant[]> elements;
  int32_t count = 0;
  int32_t sizes[kMaxDimensions] = {};
  uint8_t elementType = kVtEmpty;
};
