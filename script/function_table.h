// Procedure items of a program's function table: built-ins, script Subs and Functions and
// declared external procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/class_registry.h"

class CFunctionItem : public CMethodItem {
 public:
  enum : uint8_t { kBuiltin = 0, kScript = 1, kExternal = 2 };

  CFunctionItem(std::string_view name, uint8_t kind, uint8_t result_type, int32_t parameter_count,
                std::optional<std::u16string> library);

  uint8_t GetKind() const override { return kind_; }
  // A script procedure's entry instruction; 0 until its body is compiled.
  int32_t GetEntryIndex() const { return entry_; }
  void SetEntryIndex(int32_t index) { entry_ = index; }
  const std::optional<std::u16string>& Library() const { return library_; }
  const std::optional<std::string>& Alias() const { return alias_; }
  void SetAlias(std::optional<std::string> alias) { alias_ = std::move(alias); }

 private:
  uint8_t kind_;
  int32_t entry_ = 0;
  std::optional<std::u16string> library_;
  std::optional<std::string> alias_;
};

class CFunctionTable : public CHashTable {
 public:
  using CHashTable::CHashTable;

  CFunctionItem* FindProcedure(std::string_view key) const {
    return static_cast<CFunctionItem*>(Find(key));
  }
  // Deletes every item that is not a built-in.
  void PurgeScriptProcedures();
  // Adds delta to the entry of every script procedure whose entry is at least `from`.
  void ShiftEntries(int32_t from, int32_t delta);
};
