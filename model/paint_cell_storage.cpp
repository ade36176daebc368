/*
 * Serializes a cell through its owner, or by itself when owner is null.
 */
#include "model/paint_cell_storage.h"

#include "model/property.h"
#include "model/si_owner.h"

void SerializeOwnedCell(CKVBinArch& archive, CKVProperty& cell, CKVSIOwner* owner) {
  if (owner == nullptr) {
    cell.Serialize(archive);
  } else {
    owner->SerializeCell(cell, archive);
  }
}
