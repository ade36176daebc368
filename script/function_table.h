// Procedure items of a program's function table: built-ins, script Subs and Functions and
// declared external procedures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/class_registry.h"

class CBInstruction;

class CFunctionItem : public CMethodItem {
 public:
  enum : uint8_t { kBuiltin = 0, kScript = 1, kExternal = 2 };

  CFunctionItem(std::string_view name, uint8_t kind, uint8_t resultType, int32_t parameterCount,
                std::optional<std::u16string> library);

  uint8_t GetKind() const override { return m_kind; }
  // A script procedure's entry instruction; 0 until its body is compiled.
  int32_t GetEntryIndex() const { return m_entry; }
  void SetEntryIndex(int32_t index) { m_entry = index; }
  // The number a Function's entry pushes as the first value of its result, when its entry is a
  // push of such a constant (set with the entry when the program is prepared for a run); null
  // otherwise.
  const Variant* GetResultStart() const { return m_resultStart; }
  void SetResultStart(const Variant* start) { m_resultStart = start; }
  // With a result start, the instruction after the entry, where a call goes on without looking
  // it up (set with the result start; valid until the code changes, which prepares it again).
  CBInstruction* GetBodyStep() const { return m_bodyStep; }
  void SetBodyStep(CBInstruction* step) { m_bodyStep = step; }
  // The slots a call of a script procedure needs free: the return index and the frame (its
  // result and locals, and any slot its instructions name above them, set when its body is
  // compiled). A call makes sure the stack has them before it enters.
  int32_t GetCallRoom() const { return m_callRoom; }
  void SetFrameSlots(int32_t slots) { m_callRoom = 1 + slots; }
  const std::optional<std::u16string>& Library() const { return m_library; }
  const std::optional<std::string>& Alias() const { return m_alias; }
  void SetAlias(std::optional<std::string> alias) { m_alias = std::move(alias); }

 private:
  uint8_t m_kind;
  int32_t m_entry = 0;
  int32_t m_callRoom = 1;
  const Variant* m_resultStart = nullptr;
  CBInstruction* m_bodyStep = nullptr;
  std::optional<std::u16string> m_library;
  std::optional<std::string> m_alias;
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
