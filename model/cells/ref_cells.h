// The reference cells: a value and a mark word, never a formula; other formulas may refer to
// them.
#pragma once

#include <memory>
#include <string>

#include "model/cells/cell_storage.h"
#include "model/cells/typed_cell.h"

// Derived is the concrete cell class itself, passed in so that Clone can create that exact type.
template <class Derived, class T, int32_t Kind>
class KVRefCell : public KVTypedCell<T, Kind, CKVRefProperty> {
 public:
  // Assign does nothing on reference cells, so the value travels through CopyValue. The new cell
  // starts with its marks at 0.
  std::unique_ptr<CKVProperty> Clone() const override {
    auto copy = std::make_unique<Derived>();
    copy->CopyValue(*this);
    return copy;
  }

  void CopyValue(const CKVProperty& other) override {
    // The check must come before the cast: int and long cells both hold int32_t but are different
    // instantiations.
    if (!other.IsKindOf(Kind)) return;
    this->m_value = static_cast<const KVRefCell&>(other).m_value;
  }

  // The value alone.
  void Serialize(CKVBinArch& archive) override {
    kvcell::Serialize(archive, this->m_value);
  }
};

class CKVRefBoolProp : public KVRefCell<CKVRefBoolProp, bool, kKindRefBoolProp> {};
class CKVRefShortProp : public KVRefCell<CKVRefShortProp, int16_t, kKindRefShortProp> {};
class CKVRefIntProp : public KVRefCell<CKVRefIntProp, int32_t, kKindRefIntProp> {};
class CKVRefLongProp : public KVRefCell<CKVRefLongProp, int32_t, kKindRefLongProp> {};
class CKVRefDoubleProp : public KVRefCell<CKVRefDoubleProp, double, kKindRefDoubleProp> {};
class CKVRefStringProp
    : public KVRefCell<CKVRefStringProp, std::u16string, kKindRefStringProp> {};
