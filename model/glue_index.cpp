/*
 * Records which object each end of a linked object is glued to, and works out the side of the
 * target that an end should use. All link changes go through SetLink, which keeps an entry only
 * while at least one end is linked, so the entry count is the number of linked objects. The side
 * queries do not use these entries; they read the object's own connect cells.
 */
#include "model/glue_index.h"

#include <cmath>

#include "model/common_object.h"
#include "model/document.h"
#include "model/place_object.h"

void CKVGlueIndex::SetLink(int32_t objectId, int32_t targetId, bool begin) {
  auto it = m_entries.find(objectId);
  if (it == m_entries.end()) {
    // Removing a link that was never there must not leave an empty entry behind.
    if (targetId == -1) return;
    it = m_entries.emplace(objectId, Entry{}).first;
  }
  (begin ? it->second.beginLink : it->second.endLink) = targetId;
  // The entry goes with its last link: with begin 7 and end -1, setting begin to -1 erases it.
  if (it->second.beginLink == -1 && it->second.endLink == -1) m_entries.erase(it);
}

void CKVGlueIndex::SetBeginLink(int32_t objectId, int32_t targetId) {
  SetLink(objectId, targetId, true);
}

void CKVGlueIndex::SetEndLink(int32_t objectId, int32_t targetId) {
  SetLink(objectId, targetId, false);
}

int32_t CKVGlueIndex::GetBeginLink(int32_t objectId) const {
  auto it = m_entries.find(objectId);
  return it != m_entries.end() ? it->second.beginLink : -1;
}

int32_t CKVGlueIndex::GetEndLink(int32_t objectId) const {
  auto it = m_entries.find(objectId);
  return it != m_entries.end() ? it->second.endLink : -1;
}

bool CKVGlueIndex::HoldsBeginLink(int32_t objectId, int32_t targetId) const {
  int32_t link = GetBeginLink(objectId);
  return link == targetId || link != -1;
}

bool CKVGlueIndex::HoldsEndLink(int32_t objectId, int32_t targetId) const {
  int32_t link = GetEndLink(objectId);
  return link == targetId || link != -1;
}

namespace {

// Gives null for an id of 0 or below, an id that finds no place object, and an object linked to
// itself.
CKVPlaceObject* LinkedTarget(CKVPlaceObject& object, CKVProperty* link) {
  if (link == nullptr || link->GetInt() <= 0) return nullptr;
  CKVSIOwner* owner = object.FindShapeById(link->GetInt());
  CKVPlaceObject* target = owner != nullptr ? owner->AsPlaceObject() : nullptr;
  return target != &object ? target : nullptr;
}

// The side of `target` that faces the world point: the axis along which the point lies further
// out, measured against the target's own width and height.
int32_t FacingSide(CKVPlaceObject& target, KV_DPOINT worldPoint) {
  KV_DPOINT p = target.WorldToLocalPoint(worldPoint);
  double w = target.GetWidthCell().GetDouble();
  double h = target.GetHeightCell().GetDouble();
  double dx = p.x - w * 0.5;
  double dy = p.y - h * 0.5;
  // Compares dx / w with dy / h by cross-multiplying, so a zero width or height needs no division.
  // For a 100 by 50 target and the local point 90, 40, dx is 40 and dy is 15; 2000 exceeds 1500,
  // so the answer is 3. A tie goes to the top or bottom.
  if (std::fabs(dx) * std::fabs(h) > std::fabs(dy) * std::fabs(w)) return dx < 0 ? 2 : 3;
  return dy < 0 ? 1 : 0;
}

int32_t QuerySide(CKVPlaceObject& object, bool begin) {
  CKVPlaceObject* target = LinkedTarget(
      object, object.GetPropertyCellById(begin ? kPropConnectObjBegin : kPropConnectObjEnd, 0, 0));
  if (target == nullptr) return -1;
  KV_DPOINT other;
  // When the other end is glued too, its target's default pin gives the direction in place of that
  // end's own position.
  if (CKVPlaceObject* otherTarget = LinkedTarget(
          object, object.GetPropertyCellById(begin ? kPropConnectObjEnd : kPropConnectObjBegin, 0, 0))) {
    other = otherTarget->LocalToWorldPoint(otherTarget->GetDefaultLocPin());
  } else {
    other = begin ? object.GetWorldEnd() : object.GetWorldBegin();
  }
  return FacingSide(*target, other);
}

}  // namespace

int32_t CKVGlueIndex::QueryBegin(CKVPlaceObject& object) { return QuerySide(object, true); }

int32_t CKVGlueIndex::QueryEnd(CKVPlaceObject& object) { return QuerySide(object, false); }

CKVGlueIndex& CKVDocument::GetGlueIndex() {
  // Made on the first request and kept with its deleter, so later calls return the same index.
  if (!m_glueIndex) {
    m_glueIndex = {new CKVGlueIndex(), [](CKVGlueIndex* index) { delete index; }};
  }
  return *m_glueIndex;
}
