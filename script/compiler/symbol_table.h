// Symbol tables of programs and procedures, and the table of forward references to labels.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "script/hash_table.h"
#include "script/values/variant.h"

class CBInstruction;
class CBOperand;
class CClassItem;

// Symbol kinds (low 7 bits of the kind byte; bit 7 marks a permanent symbol).
enum : uint8_t {
  kSymStackVariable = 0,    // parameter or local of the procedure being compiled; value = offset
  kSymProgramVariable = 1,  // its Variant is the variable
  kSymStaticAlias = 2,      // local name of a Static variable; aliasTarget is the kind-3 symbol
  kSymStaticStorage = 3,    // hidden program-level variable behind a Static variable
  kSymLocalConstant = 4,
  kSymProgramConstant = 5,  // also every predefined constant
  kSymLabel = 6,            // value = instruction index
};
inline constexpr uint8_t kSymPermanent = 0x80;

class CSymbolItem : public CHashItem {
 public:
  CSymbolItem(std::string_view name, uint8_t kind, bool permanent);
  // A label at an instruction.
  CSymbolItem(std::string_view name, CBInstruction* instruction);

  uint8_t Kind() const { return kind & 0x7F; }
  bool IsPermanent() const { return (kind & kSymPermanent) != 0; }
  bool IsConstant() const { return Kind() == kSymLocalConstant || Kind() == kSymProgramConstant; }

  uint8_t kind;
  int32_t value = 0;
  Variant variable;  // the variable's or constant's value, with its declared type
  CClassItem* classItem = nullptr;
  CSymbolItem* aliasTarget = nullptr;
  CBInstruction* labelInstruction = nullptr;  // while compiling
};

class CSymbolsTable : public CHashTable {
 public:
  using CHashTable::CHashTable;

  CSymbolItem* FindSymbol(std::string_view key) const { return static_cast<CSymbolItem*>(Find(key)); }
  void AddToStackOffsets(int32_t n);
  void SubtractFromStackOffsets(int32_t n);
  void ShiftLabels(int32_t from, int32_t delta);
  // Deletes every symbol without the permanent bit; the others keep their chain order.
  void PurgeTemporary();
};

// One use of a label not yet defined.
class CBUndefRef : public CHashItem {
 public:
  CBUndefRef(std::string_view name, CBOperand* operand, int32_t line)
      : CHashItem(name), operand(operand), line(line) {}
  CBOperand* operand;  // not owned
  int32_t line;
};

// Keeps several entries per key, the entries of one key next to each other in insertion order.
class CBUndefRefTable : public CHashTable {
 public:
  explicit CBUndefRefTable(uint32_t bucketCount) : CHashTable(bucketCount) { DisableIndex(); }

  CHashItem* FindChainTail(uint32_t bucket, std::string_view key) const override;
  bool AddItem(std::unique_ptr<CHashItem> item) override;
  bool RemoveKey(std::string_view key) override;
  // Points every use of the key at the instruction and deletes the entries; true when any.
  bool ResolveReferences(std::string_view key, CBInstruction* target);
  bool ResolveReferences(std::string_view key, const CSymbolItem& label);
  // Reports a compile error for every entry left (bucket and chain order), then empties the table.
  void ReportUnresolved();

 private:
  bool ResolveReferences(std::string_view key, CBInstruction* target, bool patch);
};
