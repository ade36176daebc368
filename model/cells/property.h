// Property cells: one value of a fixed kind, readable and writable as any scalar kind, as text
// or as a colour. Owning cells (CKVLinkProperty) may carry a compiled formula that recomputes the
// value; reference cells (CKVRefProperty) hold a value and one mark word, never a formula.
//
// Cells are embedded by value in their owners and know nothing of them: setters only store,
// getters only convert. Cells are neither copied nor moved (formulas of other cells point at
// them); owners copy them with Assign and Clone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/base/color/color.h"
#include "model/cells/objects/object.h"

class KVFormula;
class KVFormulaValue;
struct KVFormulaIds;

class CKVProperty : public CKVObject {
 public:
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindProperty, kind); }
  int32_t GetKindCode() const override { return kKindProperty; }

  virtual bool GetBool() const = 0;
  virtual uint8_t GetByte() const = 0;
  virtual int16_t GetShort() const = 0;
  virtual int32_t GetInt() const = 0;
  virtual int32_t GetLong() const = 0;
  virtual float GetFloat() const = 0;
  virtual double GetDouble() const = 0;
  virtual std::u16string GetText() const = 0;
  virtual KV_COLOR GetColor() const = 0;
  // The formula as text, or "No Formula" for a cell without one.
  virtual std::u16string GetFormulaText() const = 0;

  virtual void SetBool(bool value) = 0;
  virtual void SetByte(uint8_t value) = 0;
  virtual void SetShort(int16_t value) = 0;
  virtual void SetInt(int32_t value) = 0;
  virtual void SetLong(int32_t value) = 0;
  virtual void SetFloat(float value) = 0;
  virtual void SetDouble(double value) = 0;
  // By value, so that a caller done with a long text hands it over instead of copying it.
  virtual void SetText(std::u16string value) = 0;
  virtual void SetColor(const KV_COLOR& color) = 0;

  virtual bool IsRecalculating() const = 0;
  virtual void SetRecalculating() = 0;
  virtual void ClearRecalculating() = 0;
  virtual bool HasFormula() const = 0;
  // The formula is guarded (0x04): the owner's value setters refuse to write.
  virtual bool IsValueLocked() const = 0;
  virtual KVFormula* GetFormula() const = 0;
  // Mark A: formulas of other cells refer to this cell.
  virtual bool IsReferenced() const = 0;
  virtual void SetReferenced() = 0;
  virtual void ClearReferenced() = 0;
  // Mark B: the row mark of geometry row cells, carried and never acted on.
  virtual bool HasRowMark() const = 0;
  virtual void SetRowMark() = 0;
  virtual void ClearRowMark() = 0;
  virtual bool FormulaUsesOpcode(int32_t opcode) const = 0;
  virtual void MarkEvaluated() = 0;
  virtual void MarkStale() = 0;
  // True without a formula.
  virtual bool IsEvaluated() const = 0;
  // The formula is the generated reference-times-constant form (0x08).
  virtual bool HasLinkFormula() const = 0;
  // A formula the user (or a script) gave the cell, not one the program generated.
  bool HasUserFormula() const { return HasFormula() && !HasLinkFormula(); }
  virtual void Recalculate() = 0;
  // Where the document's list of cells to recalculate holds the cell. That list keeps it and
  // checks it before trusting it, so a position left from an earlier scope does no harm; only
  // owning cells are ever listed. Positions from kNoPendingSlot on are not kept in the cell.
  static constexpr uint32_t kNoPendingSlot = (1u << 29) - 1;
  virtual uint32_t GetPendingSlot() const { return kNoPendingSlot; }
  virtual void SetPendingSlot(uint32_t) {}
  // A new cell of the same class with the same value (and formula and marks for owning cells).
  virtual std::unique_ptr<CKVProperty> Clone() const = 0;
  // Value and formula from a cell of the same class; any other cell changes nothing.
  virtual void Assign(const CKVProperty& other) = 0;
};

class CKVLinkProperty : public CKVProperty {
 public:
  CKVLinkProperty();
  ~CKVLinkProperty() override;

  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindLinkProperty, kind);
  }
  int32_t GetKindCode() const override { return kKindLinkProperty; }
  void Clear(bool detach) override;

  std::u16string GetFormulaText() const override;
  bool IsRecalculating() const override { return m_recalc != 0; }
  void SetRecalculating() override { m_recalc = 1; }
  void ClearRecalculating() override { m_recalc = 0; }
  bool HasFormula() const override { return m_formula != nullptr; }
  bool IsValueLocked() const override;
  KVFormula* GetFormula() const override { return m_formula.get(); }
  bool IsReferenced() const override;
  void SetReferenced() override;
  void ClearReferenced() override;
  bool HasRowMark() const override;
  void SetRowMark() override;
  void ClearRowMark() override;
  bool FormulaUsesOpcode(int32_t opcode) const override;
  void MarkEvaluated() override;
  void MarkStale() override;
  bool IsEvaluated() const override;
  bool HasLinkFormula() const override;
  void Recalculate() override;
  uint32_t GetPendingSlot() const override { return m_pendingSlot; }
  void SetPendingSlot(uint32_t slot) override { m_pendingSlot = slot; }
  // The formula part of an assignment from any owning cell: this cell's formula is dropped, then
  // the other's formula is copied, or its inline marks when it has none. Typed cells check the
  // other's kind first and copy the value after.
  void Assign(const CKVProperty& other) override;
  void Serialize(CKVBinArch& archive) override;
  // Stores the cell as Serialize would with its formula's references in the id forms given.
  void StoreWithFormulaIds(CKVBinArch& archive, const KVFormulaIds& ids);

  // Stores a formula value converted to the cell's kind.
  virtual void SetFromValue(KVFormulaValue& value) = 0;

  // Drops the formula; the marks it carried go back inline and the value stays.
  void ClearFormula();
  // Installs a formula record, taking the cell's marks into its flags (a record already in place
  // is replaced). Answers the record.
  KVFormula& SetFormula(std::unique_ptr<KVFormula> formula);
  // The record a generated formula is written into: a generated record unchanged, otherwise a
  // new empty record in place of the old formula.
  KVFormula& PrepareLinkFormula();
  // After a compile: a one-token plain constant (not guarded, not flagged never-folded) is
  // stored as the value and the formula removed.
  bool FoldConstantFormula();

 protected:
  // Stored value after the formula; event cells store none.
  virtual void SerializeValue(CKVBinArch& archive) = 0;

 private:
  static constexpr uint32_t kMarkReferenced = 0x01;
  static constexpr uint32_t kMarkRow = 0x02;

  std::unique_ptr<KVFormula> m_formula;
  // The marks, the recalculation bit and the place in the recalculation list share one word, so
  // a cell is no larger than its formula pointer, value and vtable need. While there is a
  // formula its flags hold the marks and these bits are 0. The place is not copied with the
  // formula: it belongs to this cell alone.
  uint32_t m_inlineMarks : 2 = 0;
  uint32_t m_recalc : 1 = 0;
  uint32_t m_pendingSlot : 29 = kNoPendingSlot;
};

class CKVRefProperty : public CKVProperty {
 public:
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindRefProperty, kind); }
  int32_t GetKindCode() const override { return kKindRefProperty; }

  std::u16string GetFormulaText() const override;
  bool IsRecalculating() const override { return false; }
  void SetRecalculating() override {}
  void ClearRecalculating() override {}
  bool HasFormula() const override { return false; }
  bool IsValueLocked() const override { return false; }
  KVFormula* GetFormula() const override { return nullptr; }
  bool IsReferenced() const override { return (m_marks & 0x01) != 0; }
  void SetReferenced() override { m_marks |= 0x01; }
  void ClearReferenced() override { m_marks &= ~uint32_t{0x01}; }
  bool HasRowMark() const override { return false; }
  void SetRowMark() override {}
  void ClearRowMark() override {}
  bool FormulaUsesOpcode(int32_t) const override { return false; }
  void MarkEvaluated() override {}
  void MarkStale() override {}
  bool IsEvaluated() const override { return true; }
  bool HasLinkFormula() const override { return false; }
  void Recalculate() override {}
  void Assign(const CKVProperty&) override {}

  // The other cell's value alone, from a cell of the same class.
  virtual void CopyValue(const CKVProperty& other) = 0;

 private:
  uint32_t m_marks = 0;
};
