/*
 * Maintains symbols and the uses of names that have no target yet, both as items chained in hash
 * buckets. Symbols have their stack offsets and label positions corrected in place, and the
 * temporary ones can be purged. Uses are queued under their name by AddItem; ResolveReferences
 * points their operands at an instruction and drops them, and ReportUnresolved turns whatever is
 * left into compile errors.
 */
#include "script/symbol_table.h"

#include "script/compile_context.h"
#include "script/instruction.h"
#include "script/script_error.h"

// The mask drops the top bit of symbol_kind before the permanent flag is added.
CSymbolItem::CSymbolItem(std::string_view name, uint8_t symbol_kind, bool permanent)
    : CHashItem(name), kind(static_cast<uint8_t>((symbol_kind & 0x7F) | (permanent ? kSymPermanent : 0))) {}

CSymbolItem::CSymbolItem(std::string_view name, CBInstruction* instruction)
    : CHashItem(name), kind(kSymLabel), labelInstruction(instruction) {
  // This copies the index as it is now, so ShiftLabels has to correct it when instructions move. A
  // null instruction leaves the default value.
  if (instruction != nullptr) value = instruction->index;
}

void CSymbolsTable::AddToStackOffsets(int32_t n) {
  ForEach([n](CHashItem& item) {
    auto& symbol = static_cast<CSymbolItem&>(item);
    if (symbol.Kind() == kSymStackVariable || symbol.Kind() == kSymStaticAlias) symbol.value += n;
  });
}

void CSymbolsTable::SubtractFromStackOffsets(int32_t n) { AddToStackOffsets(-n); }

// Labels at `from` itself move too: with from 10 and delta 2, labels at 4 and 10 end at 4 and 12.
void CSymbolsTable::ShiftLabels(int32_t from, int32_t delta) {
  ForEach([from, delta](CHashItem& item) {
    auto& symbol = static_cast<CSymbolItem&>(item);
    if (symbol.Kind() == kSymLabel && symbol.value >= from) symbol.value += delta;
  });
}

void CSymbolsTable::PurgeTemporary() {
  for (uint32_t b = 0; b < GetBucketCount(); ++b) {
    // link addresses the owning pointer, not the item, so a bucket's head and a later item are
    // unlinked alike. After a removal it stays put, because it then owns the successor, which must
    // be tested as well.
    std::unique_ptr<CHashItem>* link = &Bucket(b);
    while (*link) {
      if (!static_cast<CSymbolItem&>(**link).IsPermanent()) {
        std::unique_ptr<CHashItem> victim = std::move(*link);
        *link = std::move(NextLink(*victim));
      } else {
        link = &NextLink(**link);
      }
    }
  }
}

// Picks the item to insert after: the last of the key's first run, or the chain's last item when
// the key is absent. In a chain a, b, b, c, key b gives the second b and key d gives c.
CHashItem* CBUndefRefTable::FindChainTail(uint32_t bucket, std::string_view key) const {
  if (bucket >= GetBucketCount()) return nullptr;
  CHashItem* last = nullptr;
  bool in_run = false;
  for (CHashItem* item = Bucket(bucket).get(); item != nullptr; item = item->GetNext()) {
    const bool matches = KeyMatches(*item, key);
    if (in_run && !matches) return last;  // the end of the first run of the key
    in_run = in_run || matches;
    last = item;
  }
  return last;
}

bool CBUndefRefTable::AddItem(std::unique_ptr<CHashItem> item) {
  if (!item || GetBucketCount() == 0) return false;
  const uint32_t bucket = BucketIndex(item->GetKey());
  SetKeyHash(*item, KeyHash(item->GetKey()));
  CHashItem* tail = Bucket(bucket) ? FindChainTail(bucket, item->GetKey()) : nullptr;
  LinkAfter(bucket, tail, std::move(item));
  return true;
}

bool CBUndefRefTable::RemoveKey(std::string_view key) {
  if (GetBucketCount() == 0) return false;
  bool removed = false;
  std::unique_ptr<CHashItem>* link = &Bucket(BucketIndex(key));
  while (*link) {
    if (KeyMatches(**link, key)) {
      std::unique_ptr<CHashItem> victim = std::move(*link);
      *link = std::move(NextLink(*victim));
      removed = true;
    } else {
      link = &NextLink(**link);
    }
  }
  return removed;
}

// True means that a use was found and removed, even one whose operand is null.
bool CBUndefRefTable::ResolveReferences(std::string_view key, CBInstruction* target) {
  if (GetBucketCount() == 0) return false;
  bool resolved = false;
  std::unique_ptr<CHashItem>* link = &Bucket(BucketIndex(key));
  while (*link) {
    if (KeyMatches(**link, key)) {
      std::unique_ptr<CHashItem> victim = std::move(*link);
      *link = std::move(NextLink(*victim));
      auto& use = static_cast<CBUndefRef&>(*victim);
      if (use.operand != nullptr) use.operand->SetLabel(target);
      resolved = true;
    } else {
      link = &NextLink(**link);
    }
  }
  return resolved;
}

bool CBUndefRefTable::ResolveReferences(std::string_view key, const CSymbolItem& label) {
  return ResolveReferences(key, label.labelInstruction);
}

namespace {

struct GeneratedLabelError {
  std::string_view prefix;
  int32_t code;
};

// The first matching prefix wins, so an entry that is itself the start of another must come after
// it.
constexpr GeneratedLabelError kGeneratedLabelErrors[] = {
    {"4else", 77},    {"4endif", 78},         {"4for", 79},     {"4do", 80},          {"4while", 81},
    {"4end_localarea", 32}, {"4end_sub", 82}, {"4end_function", 83}, {"4selectend", 84}};

}  // namespace

void CBUndefRefTable::ReportUnresolved() {
  CBError& errors = GetScriptError();
  CBSrcModule* module = GetScriptCompileContext().currentModule;
  ForEach([&](CHashItem& item) {
    const auto& use = static_cast<const CBUndefRef&>(item);
    const std::string& name = use.GetKey();
    if (!name.empty() && name[0] == '4') {
      int32_t code = 2;
      for (const auto& entry : kGeneratedLabelErrors) {
        if (name.compare(0, entry.prefix.size(), entry.prefix) == 0) {
          code = entry.code;
          break;
        }
      }
      errors.RaiseCompileError(code, use.line, module, std::nullopt, true);
    } else {
      errors.RaiseCompileError(23, use.line, module, name, true);
    }
  });
  // Emptying the table keeps the same uses from being reported again.
  DeleteAll();
}
