/*
 * Compiles formula text into a cell under the generated mark and later patches single constants in
 * the token list without compiling again. The constant before an opcode is found by one shared
 * lookup, which the reader and the writer both use; integer tokens are addressed by index and need
 * the mark.
 */
#include "model/cells/formulas/generated_formula.h"

#include <memory>

#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/property.h"
#include "model/cells/objects/si_owner.h"

bool CompileGeneratedFormula(CKVSIOwner* owner, CKVProperty* cell, KVPropertyId id,
                             const std::u16string& text, bool registerDependencies) {
  // The kind test must come first, because the static_cast below is unchecked.
  if (owner == nullptr || cell == nullptr || !cell->IsKindOf(kKindLinkProperty)) return false;
  KVFormulaEngine* compiler = FormulaEngine();
  // Tested before a formula is created, so a cell is not given an empty one when there is no
  // compiler.
  if (compiler == nullptr) return false;
  auto* owning = static_cast<CKVLinkProperty*>(cell);
  KVFormula* formula = owning->GetFormula();
  if (formula == nullptr) formula = &owning->SetFormula(std::make_unique<KVFormula>());
  // Nothing here takes the mark or a newly made formula back if Compile returns false.
  formula->SetFlag(kFormulaGenerated);
  return compiler->Compile(&text, cell, owner, id, registerDependencies);
}

namespace {

KVFormulaValue* ConstantBefore(const KVFormula* formula, int32_t opcode, int32_t offset) {
  if (formula == nullptr) return nullptr;
  int32_t at = formula->FindOpcode(opcode);
  if (at < 0) return nullptr;
  // With the opcode at token 5 and an offset of 2 this picks token 3; with the opcode at token 1
  // it picks token 0.
  int32_t index = at >= offset ? at - offset : 0;
  // The cast lets one lookup serve both callers: the reader changes nothing, and the writer starts
  // from a non-const formula.
  auto& tokens = const_cast<KVFormula*>(formula)->Tokens();
  if (index < 0 || index >= static_cast<int32_t>(tokens.size())) return nullptr;
  return tokens[static_cast<size_t>(index)].GetValue();
}

}  // namespace

bool ReadConstantBefore(const KVFormula* formula, int32_t opcode, int32_t offset, double& out) {
  KVFormulaValue* value = ConstantBefore(formula, opcode, offset);
  if (value == nullptr) return false;
  // The constant must hold a double; another payload kind reads as 0.0. `out` is left untouched
  // when false is returned.
  out = value->GetDoubleValue();
  return true;
}

bool WriteConstantBefore(KVFormula* formula, int32_t opcode, int32_t offset, double value) {
  KVFormulaValue* constant = ConstantBefore(formula, opcode, offset);
  if (constant == nullptr) return false;
  // SetDouble also sets the tag, so the constant becomes a double whatever it was.
  constant->SetDouble(value);
  return true;
}

// Does nothing for a null or unmarked formula, an index out of range or a token without a value.
void WriteIntegerToken(KVFormula* formula, int32_t index, int32_t value) {
  if (formula == nullptr || !formula->HasFlag(kFormulaGenerated) || index < 0 ||
      index >= static_cast<int32_t>(formula->Tokens().size())) {
    return;
  }
  if (KVFormulaValue* constant = formula->Tokens()[static_cast<size_t>(index)].GetValue()) {
    constant->SetInt(value);
  }
}
