/*
 * Sets the formula of a cell while another formula is being evaluated. The cell's name is compiled
 * like a formula, and the cell is taken from the last token of the result. The new text then goes
 * to the object that holds the cell, or into the change tracker's queue when that cell is itself
 * being evaluated. The function yields 1 only if the formula was set at once; a queued or refused
 * one yields 0, and just the refusal sets the formula error.
 */
#include "formula/live/formula_set_function.h"

#include <string>

#include "formula/live/table_compiler.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/link_cells.h"
#include "model/cells/objects/si_owner.h"

namespace {

using Value = KVFormulaValue;

// The owning cell of a value kind that the name compiles to, and the object its prefixes reached
// (null without prefixes); null for anything else.
CKVLinkProperty* ResolveTargetCell(const std::u16string& name, CKVSIOwner* object,
                                   CKVSIOwner*& prefixObject) {
  CKVLongProp scratch;
  CKVLinkProperty* target = nullptr;
  CKVTableCompiler& compiler = GetFormulaCompiler();
  if (compiler.CompileFormula(&name, &scratch, object, 0, false) && scratch.GetFormula() != nullptr &&
      !scratch.GetFormula()->Tokens().empty()) {
    // Tokens are in postfix order, so a lone reference is its own last token, while a sum ends in
    // its operator and is turned down.
    const KVToken& last = scratch.GetFormula()->Tokens().back();
    const Value* value = last.GetValue();
    // Tag 10 references event cells, which hold no formula of their own.
    if (last.GetOpcode() == 1 && value != nullptr && KVFormulaValue::IsCellRefTag(value->GetTag()) &&
        value->GetTag() > kTagCellRef) {
      CKVProperty* cell = value->GetCell();
      if (cell != nullptr && cell->IsKindOf(kKindLinkProperty)) {
        target = static_cast<CKVLinkProperty*>(cell);
        prefixObject = compiler.GetLastPrefixObject();
      }
    }
  }
  // `target` is the referenced cell, not part of the scratch formula, so it stays usable after
  // this.
  scratch.ClearFormula();
  return target;
}

// Copies the first quote of a pair and skips the second: four quotes in a row become two, and a
// single one stays.
std::u16string UndoubleQuotes(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == u'"' && i + 1 < text.size() && text[i + 1] == u'"') ++i;
  }
  return out;
}

enum class SetOutcome { kSet, kQueued, kRefused };

SetOutcome SetFormulaOf(CKVSIOwner* object, Value& nameValue, Value& textValue) {
  nameValue.ConvertTo(kTagText);
  textValue.ConvertTo(kTagText);
  const std::u16string* name = nameValue.GetText();
  const std::u16string* text = textValue.GetText();
  if (object == nullptr || name == nullptr || text == nullptr) return SetOutcome::kRefused;
  CKVSIOwner* prefixObject = nullptr;
  CKVLinkProperty* target = ResolveTargetCell(*name, object, prefixObject);
  if (target == nullptr) return SetOutcome::kRefused;
  // The property id is looked up on this object further down, so it has to be the one a prefix led
  // to, when there is one.
  CKVSIOwner* owner = prefixObject != nullptr ? prefixObject : object;
  std::u16string formula = UndoubleQuotes(*text);
  CKVChangeTracker* tracker = owner->GetChangeTracker();
  if (target->IsRecalculating()) {
    // Setting a cell in the middle of its own evaluation waits for the tracker's loop.
    if (tracker == nullptr) return SetOutcome::kRefused;
    tracker->QueueFormulaReset(owner, target, formula);
    return SetOutcome::kQueued;
  }
  CKVDocument* document = DocumentOf(owner->GetDocument());
  if (document == nullptr) return SetOutcome::kRefused;
  // While the history is not recording, SetFormula gets null in its place.
  CKVCommandHistory* history = document->GetHistory().IsRecording() ? &document->GetHistory() : nullptr;
  owner->SetFormula(history, target, owner->FindPropertyIdOfCell(target), &formula, true);
  // The steps from here on follow SetFormula, so that the recalculation they ask for finds the new
  // formula in place.
  target->MarkStale();
  owner->QueueRecalc(target);
  if (tracker != nullptr) tracker->MarkDependantsStale(target);
  return SetOutcome::kSet;
}

}  // namespace

// Operands: cell name, formula text, object.
void FormulaSetF(Value* a, Value& r) {
  SetOutcome outcome = SetFormulaOf(a[2].GetObject(), a[0], a[1]);
  if (outcome == SetOutcome::kRefused) FormulaError() = kFormulaErrorFunction;
  r.SetByte(outcome == SetOutcome::kSet ? 1 : 0);
}
