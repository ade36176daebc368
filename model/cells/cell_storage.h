// The stored widths of cell values. Used by the cells' Serialize only.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"
#include "model/base/quick_string.h"

class CKVBinArch;

namespace kvcell {

// The argument's type picks the width: the sum of two uint8_t values is an int and would go out
// through the int32_t overload.
void Store(CKVBinArch& archive, bool value);
void Store(CKVBinArch& archive, uint8_t value);
void Store(CKVBinArch& archive, int16_t value);
void Store(CKVBinArch& archive, int32_t value);
void Store(CKVBinArch& archive, float value);
void Store(CKVBinArch& archive, double value);
void Store(CKVBinArch& archive, const std::u16string& value);
void Store(CKVBinArch& archive, const CQuickString& value);
void Store(CKVBinArch& archive, const KV_COLOR& value);

void Load(CKVBinArch& archive, bool& value);
void Load(CKVBinArch& archive, uint8_t& value);
void Load(CKVBinArch& archive, int16_t& value);
void Load(CKVBinArch& archive, int32_t& value);
void Load(CKVBinArch& archive, float& value);
void Load(CKVBinArch& archive, double& value);
void Load(CKVBinArch& archive, std::u16string& value);
void Load(CKVBinArch& archive, CQuickString& value);
void Load(CKVBinArch& archive, KV_COLOR& value);

// A function rather than a member call in the template below, which therefore compiles with
// CKVBinArch only declared.
bool IsStoring(const CKVBinArch& archive);

// Both branches are compiled for every T, and Load needs a non-const reference of exactly that
// type. A T without its own overload, such as an enum, fails to compile instead of being converted
// to another width.
template <class T>
void Serialize(CKVBinArch& archive, T& value) {
  if (IsStoring(archive)) {
    Store(archive, value);
  } else {
    Load(archive, value);
  }
}

}  // namespace kvcell
