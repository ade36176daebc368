#include "model/paint_cell_storage.h"

#include <memory>

#include "model/formula.h"
#include "model/property.h"
#include "model/si_owner.h"
#include "storage/bin_arch.h"

void CKVSIOwner::SerializeCell(CKVProperty& cell, CKVBinArch& archive) {
  KVFormula* formula = cell.GetFormula();
  if (archive.IsLoading() || formula == nullptr) {
    cell.Serialize(archive);
    return;
  }
  const bool wasIdForm = formula->HasFlag(kFormulaIdForm);
  if (UnbindFormula(formula)) {
    cell.Serialize(archive);
    if (!wasIdForm) BindFormula(formula);
    return;
  }
  // UnbindFormula put the references back; a copy without the formula is stored instead.
  std::unique_ptr<CKVProperty> plain = cell.Clone();
  static_cast<CKVLinkProperty&>(*plain).ClearFormula();
  plain->Serialize(archive);
}

void SerializeOwnedCell(CKVBinArch& archive, CKVProperty& cell, CKVSIOwner* owner) {
  if (owner == nullptr) {
    cell.Serialize(archive);
  } else {
    owner->SerializeCell(cell, archive);
  }
}
