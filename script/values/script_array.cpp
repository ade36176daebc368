/*
 * Stores a script array of up to kMaxDimensions dimensions as one flat block of Variants, with the
 * first subscript varying fastest. FlatIndex turns subscripts into a position and ElementAt turns
 * that into an element, so an error found by the first passes through the second as -1. The sizes
 * in use, count and the block change together; failed creation or resizing raises a script error
 * and leaves the array empty.
 */
#include "script/values/script_array.h"

#include <new>

#include "script/script_error.h"

namespace {

// Stands in for an element that does not exist, so a failing instruction completes on it.
Variant& Spare() {
  // One object serves every failed access, so what is written to it is lost at the next one.
  static Variant spare;
  spare.Clear();
  return spare;
}

}  // namespace

CBArray::CBArray(uint8_t elementType, const int32_t* arraySizes, int dimensions, uint32_t fixedLength)
    : elementType(elementType) {
  Create(arraySizes, dimensions, fixedLength);
}

void CBArray::Empty() {
  elements.reset();
  count = 0;
  for (int32_t& size : sizes) size = 0;
}

void CBArray::TypeElement(Variant& element, uint32_t fixedLength) const {
  if (elementType == kVtEmpty) return;
  element.ChangeType(elementType);
  element.staticType = elementType;
  element.dynamicType = elementType;
  // The fixed length comes last, once the element is already text.
  if (elementType == kVtText && fixedLength != 0) element.SetFixedString(nullptr, fixedLength);
}

// The first zero size ends the count, so the sizes in use must be contiguous from the front.
int CBArray::Dimensions() const {
  int n = 0;
  while (n < kMaxDimensions && sizes[n] != 0) ++n;
  return n;
}

void CBArray::Create(const int32_t* arraySizes, int dimensions, uint32_t fixedLength) {
  Empty();
  if (dimensions <= 0 || arraySizes == nullptr) return;
  if (dimensions > kMaxDimensions) {
    RaiseScriptError(9);
    return;
  }
  int64_t total = 1;
  for (int i = 0; i < dimensions; ++i) {
    total *= arraySizes[i];
    // Testing at each dimension means that every multiplication starts from a total within
    // kMaxElements.
    if (arraySizes[i] <= 0 || total > kMaxElements) {
      RaiseScriptError(7);
      return;
    }
  }
  elements.reset(new (std::nothrow) Variant[static_cast<size_t>(total)]);
  if (!elements) {
    RaiseScriptError(7);
    return;
  }
  count = static_cast<int32_t>(total);
  // Sizes are stored only after the allocation succeeded, so the early returns leave no dimensions
  // behind.
  for (int i = 0; i < dimensions; ++i) sizes[i] = arraySizes[i];
  if (elementType == kVtText && fixedLength != 0) {
    for (int32_t i = 0; i < count; ++i) TypeElement(elements[i], fixedLength);
  } else if (elementType != kVtEmpty) {
    // A new element holds nothing to convert: typing it is setting its type bytes.
    for (int32_t i = 0; i < count; ++i) {
      elements[i].staticType = elementType;
      elements[i].dynamicType = elementType;
    }
  }
}

void CBArray::Resize(int32_t lastSize, uint32_t fixedLength) {
  const int used = Dimensions();
  if (used == 0) {
    Create(&lastSize, 1, fixedLength);
    return;
  }
  int64_t before = 1;
  // Only the last dimension can change, because no other stride depends on it. Going from 3 by 4
  // to 3 by 6, element (2, 1) stays at 2 + 1 * 3 = 5, and the first 12 elements are kept.
  for (int i = 0; i + 1 < used; ++i) before *= sizes[i];
  const int64_t total = before * lastSize;
  if (lastSize <= 0 || total > kMaxElements) {
    Empty();
    RaiseScriptError(7);
    return;
  }
  std::unique_ptr<Variant[]> grown(new (std::nothrow) Variant[static_cast<size_t>(total)]);
  if (!grown) {
    Empty();
    RaiseScriptError(7);
    return;
  }
  const int32_t kept = std::min<int32_t>(count, static_cast<int32_t>(total));
  for (int32_t i = 0; i < kept; ++i) grown[i] = std::move(elements[i]);
  for (int32_t i = 0; i < static_cast<int32_t>(total); ++i) {
    if (i < kept) {
      if (elementType != kVtEmpty) {
        grown[i].ChangeType(elementType);
        grown[i].staticType = elementType;
      }
    } else {
      TypeElement(grown[i], fixedLength);
    }
  }
  elements = std::move(grown);
  count = static_cast<int32_t>(total);
  sizes[used - 1] = lastSize;
}

void CBArray::SetElementType(uint8_t type) {
  for (int32_t i = count - 1; i >= 0; --i) {
    elements[i].ChangeType(type);
    elements[i].staticType = type;
  }
  elementType = type;
}

int32_t CBArray::FlatIndex(const int32_t* subscripts, int subscriptCount) const {
  int64_t index = 0;
  int64_t stride = 1;
  const int used = Dimensions();
  // Fewer subscripts than dimensions are accepted, and the missing ones count as 0.
  if (subscriptCount > used || (used == 0 && subscriptCount > 0)) {
    RaiseScriptError(9);
    return -1;
  }
  for (int i = 0; i < subscriptCount; ++i) {
    // Each subscript must lie inside its own dimension: one past a bound never reaches a
    // neighbouring element.
    if (subscripts[i] < 0 || subscripts[i] >= sizes[i]) {
      RaiseScriptError(9);
      return -1;
    }
    index += subscripts[i] * stride;
    stride *= sizes[i];
  }
  return static_cast<int32_t>(index);
}

Variant& CBArray::ElementAt(int32_t index) {
  if (index < 0 || index >= count || !elements) {
    // A negative index comes from FlatIndex, which has already raised the error, so it is not
    // raised twice.
    if (index >= 0) RaiseScriptError(9);
    return Spare();
  }
  return elements[index];
}

void CBArray::ClearAll() {
  for (int32_t i = count - 1; i >= 0; --i) {
    Variant& element = elements[i];
    // The length is read before Clear, so that TypeElement can give a fixed string its length
    // again.
    const uint32_t fixed = element.GetEffectiveType() == kVtText ? element.textLength : 0;
    element.Clear();
    TypeElement(element, fixed);
  }
}

std::unique_ptr<CBArray> CBArray::Duplicate() const {
  auto copy = std::make_unique<CBArray>();
  copy->elementType = elementType;
  for (int i = 0; i < kMaxDimensions; ++i) copy->sizes[i] = sizes[i];
  if (elements && count > 0) {
    copy->elements.reset(new (std::nothrow) Variant[static_cast<size_t>(count)]);
    if (!copy->elements) {
      // The sizes were copied already, so they are reset to match the missing block; the caller
      // gets an empty array, not null.
      copy->Empty();
      RaiseScriptError(7);
      return copy;
    }
    copy->count = count;
    for (int32_t i = 0; i < count; ++i) copy->elements[i].CopyFrom(elements[i]);
  }
  return copy;
}
