// A drawable as the router's obstacle index sees it: its id, whether it is a connector (never an
// obstacle) or a group (standing for its members too), its container, layer and boxes.
#include <vector>

#include "model/drawables/paint/paint_container.h"
#include "model/drawables/paint/paint.h"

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

KVShapeFrame CKVPaint::GetRoutingFrame() const {
  CKVPaint& self = *const_cast<CKVPaint*>(this);
  KVShapeFrame frame;
  frame.width = self.GetWidthCell().GetDouble();
  frame.height = self.GetHeightCell().GetDouble();
  frame.origin = self.LocalToWorldPoint({0.0, 0.0});
  const KV_DPOINT x = self.LocalToWorldPoint({1.0, 0.0});
  const KV_DPOINT y = self.LocalToWorldPoint({0.0, 1.0});
  frame.axisX = {x.x - frame.origin.x, x.y - frame.origin.y};
  frame.axisY = {y.x - frame.origin.x, y.y - frame.origin.y};
  return frame;
}
