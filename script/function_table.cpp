#include "script/function_table.h"

CFunctionItem::CFunctionItem(std::string_view name, uint8_t kind, uint8_t resultType,
                             int32_t parameterCount, std::optional<std::u16string> library)
    : CMethodItem(name, resultType, parameterCount), m_kind(kind), m_library(std::move(library)) {}

void CFunctionTable::PurgeScriptProcedures() {
  for (uint32_t b = 0; b < GetBucketCount(); ++b) {
    CHashItem* before = nullptr;
    CHashItem* item = Bucket(b).get();
    while (item != nullptr) {
      if (static_cast<CFunctionItem*>(item)->GetKind() != CFunctionItem::kBuiltin) {
        Unlink(b, before);
      } else {
        before = item;
      }
      item = before == nullptr ? Bucket(b).get() : before->GetNext();
    }
  }
}

void CFunctionTable::ShiftEntries(int32_t from, int32_t delta) {
  ForEach([from, delta](CHashItem& item) {
    auto& procedure = static_cast<CFunctionItem&>(item);
    if (procedure.GetKind() == CFunctionItem::kScript && procedure.GetEntryIndex() >= from) {
      procedure.SetEntryIndex(procedure.GetEntryIndex() + delta);
    }
  });
}
