// A drawable as the router's obstacle index sees it: its id, whether it is a connector (never an
// obstacle) or a group (standing for its members too), its container, layer and boxes.
#include <vector>

#include "model/drawables/paint/paint_container.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/whole_shape_side.h"

bool CKVPaint::IsRoutingConnector() const { return const_cast<CKVPaint*>(this)->AsConnector() != nullptr; }

bool CKVPaint::IsRoutingGroup() const { return const_cast<CKVPaint*>(this)->AsGroup() != nullptr; }

void CKVPaint::GetRoutingChildren(std::vector<KVRoutingObject*>& out) const {
  const CKVPaintObjContainer* group = const_cast<CKVPaint*>(this)->GetMemberList();
  if (group == nullptr) return;
  const CKVPaintObjContainer& members = *group;
  for (int32_t i = 0; i < members.GetPaintCount(); ++i) {
    if (CKVPaint* member = members.GetPaintAt(i)) out.push_back(member);
  }
}

const void* CKVPaint::GetRoutingParent() const { return GetParentOwner(); }

int32_t CKVPaint::GetRoutingLayer() const { return GetLayer(); }

// The placed object's boxes follow its transforms, which are not const.
KV_DRECT CKVPaint::GetObstacleBounds() const {
  return const_cast<CKVPaint*>(this)->CKVPlaceObject::GetObstacleBounds();
}

KV_DRECT CKVPaint::GetWorldBounds() const { return const_cast<CKVPaint*>(this)->CKVPlaceObject::GetWorldBounds(); }

// The obstacle index reads both boxes of every obstacle for every route it collects.
void CKVPaint::GetRoutingBoxes(KV_DRECT& obstacle, KV_DRECT& world) const {
  const_cast<CKVPaint*>(this)->CKVPlaceObject::GetWorldAndObstacleBounds(world, obstacle);
}

bool CKVPaint::HasSettledBoxes() const { return const_cast<CKVPaint*>(this)->PlacementSettled(); }

KVShapeFrame CKVPaint::GetRoutingFrame() const { return PlacedShapeFrame(*const_cast<CKVPaint*>(this)); }
