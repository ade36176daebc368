/*
 * Couples a cell's value with an optional formula record. The referenced and row marks live in the
 * formula's flags while there is a formula and in m_inlineMarks otherwise, so code that installs,
 * copies or drops a formula must move them along. MarkStale clears the evaluated flag, and
 * Recalculate then evaluates the formula and passes the result to the typed cell's SetFromValue.
 * Serialize handles the formula first and the value second.
 */
#include "model/cells/property.h"

#include "model/base/app_strings.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/link_cells.h"
#include "model/cells/objects/change_tracker.h"
#include "storage/bin_arch.h"

CKVLinkProperty::CKVLinkProperty() = default;
CKVLinkProperty::~CKVLinkProperty() = default;

void CKVLinkProperty::Clear(bool) { ClearFormula(); }

std::u16string CKVLinkProperty::GetFormulaText() const {
  if (!m_formula) return GetAppString(kAppStringNoFormula);
  return m_formula->ToText();
}

bool CKVLinkProperty::IsValueLocked() const {
  return m_formula && m_formula->HasFlag(kFormulaGuarded);
}

bool CKVLinkProperty::IsReferenced() const {
  return m_formula ? m_formula->HasFlag(kFormulaReferenced) : (m_inlineMarks & kMarkReferenced);
}

void CKVLinkProperty::SetReferenced() {
  if (m_formula) {
    m_formula->SetFlag(kFormulaReferenced);
  } else {
    m_inlineMarks |= kMarkReferenced;
  }
}

void CKVLinkProperty::ClearReferenced() {
  if (m_formula) {
    m_formula->ClearFlag(kFormulaReferenced);
  } else {
    // Only the one bit goes: marks 0x03 become 0x02, so the row mark survives.
    m_inlineMarks = m_inlineMarks & ~kMarkReferenced;
  }
}

bool CKVLinkProperty::HasRowMark() const {
  return m_formula ? m_formula->HasFlag(kFormulaRowMark) : (m_inlineMarks & kMarkRow);
}

void CKVLinkProperty::SetRowMark() {
  if (m_formula) {
    m_formula->SetFlag(kFormulaRowMark);
  } else {
    m_inlineMarks |= kMarkRow;
  }
}

void CKVLinkProperty::ClearRowMark() {
  if (m_formula) {
    m_formula->ClearFlag(kFormulaRowMark);
  } else {
    m_inlineMarks = m_inlineMarks & ~kMarkRow;
  }
}

bool CKVLinkProperty::FormulaUsesOpcode(int32_t opcode) const {
  // FindOpcode answers a position, so 0 is a hit on the first token and only a negative result
  // means absent.
  return m_formula && m_formula->FindOpcode(opcode) >= 0;
}

void CKVLinkProperty::MarkEvaluated() {
  if (m_formula) m_formula->SetFlag(kFormulaEvaluated);
}

void CKVLinkProperty::MarkStale() {
  // Without a formula the value cannot be recalculated, so the placement counter is left alone
  // too.
  if (!m_formula) return;
  m_formula->ClearFlag(kFormulaEvaluated);
  // A box kept from a placement with this cell settled may change once it is recalculated.
  CountPlacementValueChange();
}

bool CKVLinkProperty::IsEvaluated() const {
  // A cell without a formula counts as evaluated, because its stored value is already final.
  return !m_formula || m_formula->HasFlag(kFormulaEvaluated);
}

bool CKVLinkProperty::HasLinkFormula() const {
  return m_formula && m_formula->HasFlag(kFormulaGenerated);
}

void CKVLinkProperty::Recalculate() {
  SetRecalculating();
  // A formula that is already evaluated or has no tokens is skipped, and the value stays as it is.
  if (m_formula && !m_formula->HasFlag(kFormulaEvaluated) && !m_formula->Tokens().empty()) {
    // The error state is read again after Evaluate, so an error left by an earlier formula must be
    // reset here or it would block this result.
    FormulaError() = kFormulaErrorNone;
    KVFormulaValue result;
    m_formula->Evaluate(result);
    // Set even when the evaluation reported an error, so a failing formula is not run again until
    // MarkStale clears the flag.
    MarkEvaluated();
    // A formula that reported an error leaves the previous value.
    if (FormulaError() == kFormulaErrorNone) SetFromValue(result);
  }
  ClearRecalculating();
}

void CKVLinkProperty::ClearFormula() {
  if (!m_formula) return;
  // Both marks must be read before the reset destroys the record that holds them. A formula with
  // only the referenced flag leaves m_inlineMarks at 0x01, one with both leaves 0x03.
  const bool referenced = m_formula->HasFlag(kFormulaReferenced);
  const bool rowMark = m_formula->HasFlag(kFormulaRowMark);
  m_formula.reset();
  m_inlineMarks = (referenced ? kMarkReferenced : 0u) | (rowMark ? kMarkRow : 0u);
}

KVFormula& CKVLinkProperty::SetFormula(std::unique_ptr<KVFormula> formula) {
  // A null argument installs an empty record, so the returned reference is valid in every case,
  // until the formula is next replaced or dropped.
  if (!formula) formula = std::make_unique<KVFormula>();
  const bool referenced = IsReferenced();
  const bool rowMark = HasRowMark();
  // The marks belong to the cell, not to the incoming record, so flags the record brought along
  // are wiped before the cell's own are set.
  formula->ClearFlag(kFormulaReferenced | kFormulaRowMark);
  if (referenced) formula->SetFlag(kFormulaReferenced);
  if (rowMark) formula->SetFlag(kFormulaRowMark);
  m_formula = std::move(formula);
  m_inlineMarks = 0;
  return *m_formula;
}

KVFormula& CKVLinkProperty::PrepareLinkFormula() {
  if (m_formula && m_formula->HasFlag(kFormulaGenerated)) return *m_formula;
  return SetFormula(std::make_unique<KVFormula>());
}

bool CKVLinkProperty::FoldConstantFormula() {
  // Guarded and never-folded formulas stay even when they are a single constant. An empty token
  // list is refused here as well, which makes the front() below valid.
  if (!m_formula || m_formula->HasFlag(kFormulaGuarded) ||
      m_formula->HasFlag(kFormulaNeverFolded) || m_formula->Tokens().size() != 1) {
    return false;
  }
  const KVToken& token = m_formula->Tokens().front();
  const KVFormulaValue* value = token.GetValue();
  if (token.GetOpcode() != kvformula::kOpPush || value == nullptr ||
      value->GetTag() >= kTagObject) {
    return false;
  }
  // The token gives only const access to its value while SetFromValue takes a non-const reference,
  // hence the copy. It also does not depend on the token, which ClearFormula destroys.
  KVFormulaValue constant(*value);
  SetFromValue(constant);
  ClearFormula();
  return true;
}

void CKVLinkProperty::Assign(const CKVProperty& other) {
  // Self-assignment has to stop here, since ClearFormula would drop the very formula that is to be
  // cloned. The kind check makes the cast below valid.
  if (!other.IsKindOf(kKindLinkProperty) || &other == this) return;
  const auto& source = static_cast<const CKVLinkProperty&>(other);
  ClearFormula();
  if (source.m_formula) {
    // The copy carries the source's flag byte, marks included.
    m_formula = source.m_formula->Clone();
    m_inlineMarks = 0;
  } else {
    m_inlineMarks = source.m_inlineMarks;
  }
}

void CKVLinkProperty::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    archive.WriteUInt8(m_formula ? 1 : 0);
    if (m_formula) m_formula->Serialize(archive);
  } else {
    uint8_t hasFormula = 0;
    archive.ReadUInt8(hasFormula);
    if (hasFormula == 1) {
      // Read before the formula is loaded, because loading overwrites the flags that may hold this
      // mark.
      const bool rowMark = HasRowMark();
      if (m_formula) {
        m_formula->ClearFlag(kFormulaGenerated);
      } else {
        SetFormula(std::make_unique<KVFormula>());
      }
      m_formula->Serialize(archive);
      // The stored flags replace the record's, except for the row mark the cell already had.
      if (rowMark) {
        m_formula->SetFlag(kFormulaRowMark);
      } else {
        m_formula->ClearFlag(kFormulaRowMark);
      }
    }
  }
  SerializeValue(archive);
}

// Needs a cell that has a formula: the presence byte is written as 1 and m_formula is used without
// a check. Byte, formula and value follow the order that Serialize reads.
void CKVLinkProperty::StoreWithFormulaIds(CKVBinArch& archive, const KVFormulaIds& ids) {
  archive.WriteUInt8(1);
  m_formula->StoreInIdForm(archive, ids);
  SerializeValue(archive);
}

std::u16string CKVRefProperty::GetFormulaText() const {
  return GetAppString(kAppStringNoFormula);
}

std::unique_ptr<CKVProperty> CKVEventProp::Clone() const {
  auto copy = std::make_unique<CKVEventProp>();
  copy->Assign(*this);
  return copy;
}

void CKVEventProp::Assign(const CKVProperty& other) {
  // Stricter than the base check, which would accept any owning cell.
  if (!other.IsKindOf(kKindEventProp)) return;
  CKVLinkProperty::Assign(other);
}
