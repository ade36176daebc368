#include "script/compiler/symbol_table.h"

#include "script/compiler/compile_context.h"
#include "script/instruction.h"
#include "script/script_error.h"

CSymbolItem::CSymbolItem(std::string_view name, uint8_t symbolKind, bool permanent)
    : CHashItem(name), kind(static_cast<uint8_t>((symbolKind & 0x7F) | (permanent ? kSymPermanent : 0))) {}

CSymbolItem::CSymbolItem(std::string_view name, CBInstruction* instruction)
    : CHashItem(name), kind(kSymLabel), labelInstruction(instruction) {}

void CSymbolsTable::AddToStackOffsets(int32_t n) {
  ForEach([n](CHashItem& item) {
    auto& symbol = static_cast<CSymbolItem&>(item);
    if (symbol.Kind() == kSymStackVariable || symbol.Kind() == kSymStaticAlias) symbol.value += n;
  });
}

void CSymbolsTable::SubtractFromStackOffsets(int32_t n) { AddToStackOffsets(-n); }

void CSymbolsTable::ShiftLabels(int32_t from, int32_t delta) {
  ForEach([from, delta](CHashItem& item) {
    auto& symbol = static_cast<CSymbolItem&>(item);
    if (symbol.Kind() == kSymLabel && symbol.value >= from) symbol.value += delta;
  });
}

void CSymbolsTable::PurgeTemporary() {
  for (uint32_t b = 0; b < GetBucketCount(); ++b) {
    CHashItem* before = nullptr;
    CHashItem* item = Bucket(b).get();
    while (item != nullptr) {
      if (!static_cast<CSymbolItem*>(item)->IsPermanent()) {
        Unlink(b, before);
      } else {
        before = item;
      }
      item = before == nullptr ? Bucket(b).get() : before->GetNext();
    }
  }
}

CHashItem* CBUndefRefTable::FindChainTail(uint32_t bucket, std::string_view key) const {
  if (bucket >= GetBucketCount()) return nullptr;
  CHashItem* last = nullptr;
  bool inRun = false;
  for (CHashItem* item = Bucket(bucket).get(); item != nullptr; item = item->GetNext()) {
    const bool matches = KeyMatches(*item, key);
    if (inRun && !matches) return last;  // the end of the first run of the key
    inRun = inRun || matches;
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
  return ResolveReferences(key, static_cast<CBInstruction*>(nullptr), false);
}

bool CBUndefRefTable::ResolveReferences(std::string_view key, CBInstruction* target) {
  return ResolveReferences(key, target, true);
}

bool CBUndefRefTable::ResolveReferences(std::string_view key, CBInstruction* target, bool patch) {
  if (GetBucketCount() == 0) return false;
  const uint32_t bucket = BucketIndex(key);
  bool any = false;
  CHashItem* before = nullptr;
  CHashItem* item = Bucket(bucket).get();
  while (item != nullptr) {
    if (KeyMatches(*item, key)) {
      std::unique_ptr<CHashItem> use = Unlink(bucket, before);
      auto& reference = static_cast<CBUndefRef&>(*use);
      if (patch && reference.operand != nullptr) reference.operand->SetLabel(target);
      any = true;
    } else {
      before = item;
    }
    item = before == nullptr ? Bucket(bucket).get() : before->GetNext();
  }
  return any;
}

bool CBUndefRefTable::ResolveReferences(std::string_view key, const CSymbolItem& label) {
  return ResolveReferences(key, label.labelInstruction);
}

namespace {

struct GeneratedLabelError {
  std::string_view prefix;
  int32_t code;
};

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
  DeleteAll();
}
