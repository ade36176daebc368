/*
 * Passes transparency, container changes, placement and removal down to the children in the order
 * they were added, so nested groups recurse.
 */
#include "formats/flash/flash_group.h"

void CFlashGroup::SetContainer(FDTSprite* sprite) {
  for (CFlashObject* child : m_children) child->SetContainer(sprite);
}

int CFlashGroup::CountObjects() const {
  // The group counts itself, so an empty one yields 1, not 0.
  int n = 1;
  for (const CFlashObject* child : m_children) n += child->CountObjects();
  return n;
}

void CFlashGroup::SetAlpha(int32_t alpha) {
  for (CFlashObject* child : m_children) child->SetAlpha(alpha);
}

void CFlashGroup::Place(CFlashMovie& movie, int32_t x, int32_t y, bool move) {
  if (SkippedByPlaceMode()) return;
  for (CFlashObject* child : m_children) child->Place(movie, x, y, move);
}

void CFlashGroup::Remove(CFlashMovie& movie) {
  // True ends the removal here, and the members get no call of their own.
  if (RemoveEffectSprite(movie)) return;
  for (CFlashObject* child : m_children) child->Remove(movie);
}

void CFlashGroup::PushContainer() {
  CFlashObject::PushContainer();
  for (CFlashObject* child : m_children) child->PushContainer();
}

void CFlashGroup::PopContainer() {
  CFlashObject::PopContainer();
  for (CFlashObject* child : m_children) child->PopContainer();
}
