#include "model/paint_cell_storage.h"

#include <memory>

#include "model/formula.h"
#include "model/property.h"
#include "model/si_owner.h"
#include "storage/bin_arch.h"

void SerializeOwnedCell(CKVBinArch& archive, CKVProperty& cell, CKVSIOwner* owner) {
  KVFormula* formula = cell.GetFormula();
  if (owner == nullptr || archive.IsLoading() || formula == nullptr) {
    cell.Serialize(archive);
    return;
  }
  const bool wasIdForm = formula->HasFlag(kFormulaIdForm);
  if (owner->UnbindFormula(formula)) {
    cell.Serialize(archive);
    if (!wasIdForm) owner->BindFormula(formula);
    return;
  }
  // UnbindFormula put the references back; a copy without the formula is stored instead.
  std::unique_ptr<CKVProperty> plain = cell.Clone();
  static_cast<CKVLinkProperty&>(*plain).ClearFormula();
  plain->Serialize(archive);
}
