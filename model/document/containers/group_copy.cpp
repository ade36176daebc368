// Cloning a group: its paint values, copies of its members and its flags byte.
#include <memory>

#include "model/document/containers/containers.h"
#include "model/cells/formulas/formula_interface.h"

std::unique_ptr<CKVGroup> CKVGroup::Clone(CKVPaintOwner* parent, int32_t id) {
  // Formulas copied with the members that name the group follow the copy.
  if (KVFormulaEngine* engine = FormulaEngine()) engine->AddCopiedObject(GetId(), id);
  std::unique_ptr<CKVGroup> copy = CreateEmptyGroup(parent, id);
  if (copy) copy->CopyGroupFrom(*this);
  return copy;
}

void CKVGroup::CopyGroupFrom(CKVGroup& other) {
  if (&other == this) return;
  CKVPaint::Assign(other);
  AssignMembers(other);
  m_groupFlags = other.m_groupFlags;
}
