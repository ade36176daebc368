// Shared helpers of the vector display list tests: the type codes of a list, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "model/pictures/vector/vector_format.h"

inline std::vector<int32_t> RecordTypesOf(const CKVVectorFormat& list) {
  std::vector<int32_t> types;
  for (const auto& record : list.GetRecords()) types.push_back(record->GetType());
  return types;
}

template <typename R>
const R& RecordAt(const CKVVectorFormat& list, size_t position) {
  return static_cast<const R&>(list.At(position));
}
