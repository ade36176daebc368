/*
 * Writes or reads a cell through its owner when there is one, otherwise directly.
 */
#include "model/cells/paint_cell_storage.h"

#include "model/cells/property.h"
#include "model/cells/objects/si_owner.h"

void SerializeOwnedCell(CKVBinArch& archive, CKVProperty& cell, CKVSIOwner* owner) {
  if (owner == nullptr) {
    cell.Serialize(archive);
  } else {
    owner->SerializeCell(cell, archive);
  }
}
