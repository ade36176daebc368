/*
 * Makes format cells follow a named style by formula, or releases them again, with every change
 * going through the owner.
 */
#include "model/cells/style_formulas.h"

#include "model/cells/formulas/formula.h"
#include "model/cells/property.h"
#include "model/cells/objects/si_owner.h"

void WriteStyleFormulas(CKVSIOwner& owner, const std::u16string* styleName,
                        std::initializer_list<KVStyleFormulaCell> cells,
                        CKVCommandHistory* history) {
  for (const KVStyleFormulaCell& entry : cells) {
    CKVProperty* cell = entry.cell;
    if (cell->IsValueLocked()) continue;
    if (styleName != nullptr) {
      // Function F and style name Thin give the text F("Thin").
      const std::u16string text = std::u16string(entry.function) + u"(\"" + *styleName + u"\")";
      owner.SetFormula(history, cell, entry.id, &text, true);
      owner.QueueRecalc(cell);
    } else if (cell->HasFormula() && cell->GetFormula()->IsStyleReference()) {
      owner.RemoveFormulaRecorded(history, cell, entry.id);
    }
  }
}
