// Storage of a script array: up to ten dimensions of Variant elements, the first subscript varying
// fastest. A Variant of type 12 owns one. The Dim and ReDim handlers size it; the operand resolver
// reads elements by their subscripts.
#pragma once

#include <cstdint>
#include <memory>

#include "script/values/variant.h"

class CBArray {
 public:
  static constexpr int kMaxDimensions = 10;
  // Most elements one array holds (1.5 GiB of values); a larger size fails as out of memory
  // instead of reserving memory the machine does not have.
  static constexpr int64_t kMaxElements = int64_t{1} << 26;

  CBArray() = default;
  // Sets the element type, then Create.
  CBArray(uint8_t elementType, const int32_t* sizes, int dimensions, uint32_t fixedLength);
  CBArray(const CBArray&) = delete;
  CBArray& operator=(const CBArray&) = delete;
  virtual ~CBArray() = default;  // the elements clear themselves

  // Frees the elements and makes `dimensions` dimensions of the given sizes, every element Empty
  // of the element type (fixed-length texts get buffers of that length). No dimensions give an
  // empty array; a count that is not positive or cannot be allocated empties the array and
  // raises error 7.
  void Create(const int32_t* sizes, int dimensions, uint32_t fixedLength);
  // ReDim Preserve: the last used dimension gets the new size; the elements keep their flat
  // positions.
  void Resize(int32_t lastSize, uint32_t fixedLength);
  void SetElementType(uint8_t type);
  // The flat index of the subscripts; a subscript below 0 or not below its dimension's size
  // raises error 9 and answers -1.
  int32_t FlatIndex(const int32_t* subscripts, int count) const;
  // The element; out of range (error 9) a cleared spare value that belongs to no array.
  Variant& ElementAt(int32_t index);
  Variant& Element(const int32_t* subscripts, int count) { return ElementAt(FlatIndex(subscripts, count)); }
  // Clears every element back to an empty value of the element type, last first.
  void ClearAll();
  // A new array with copies of the elements (assignment of a whole array).
  std::unique_ptr<CBArray> Duplicate() const;
  int Dimensions() const;

  std::unique_ptr<Variant[]> elements;
  int32_t count = 0;
  int32_t sizes[kMaxDimensions] = {};
  uint8_t elementType = kVtEmpty;

 private:
  void Empty();
  void TypeElement(Variant& element, uint32_t fixedLength) const;
};
