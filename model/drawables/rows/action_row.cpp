// The action row's command cell: its formula runs when the user picks the menu entry, so it must
// not be recalculated when the cells it names change. The record that says so is made up front.
#include <memory>

#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/paint_rows.h"

CKVActionRow::CKVActionRow() {
  if (action.HasFormula()) {
    action.GetFormula()->ClearFlag(kFormulaGenerated);
  } else {
    action.SetFormula(std::make_unique<KVFormula>());  // takes the cell's marks into its flags
  }
  action.GetFormula()->SetFlag(kFormulaNeverFolded);
}
