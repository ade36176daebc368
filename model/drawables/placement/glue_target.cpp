// The glue target under a line's end: the topmost two-dimensional drawable by a connection
// point within reach or by its frame, and the automatic glue of both ends of a line.
#include "model/drawables/placement/glue_target.h"

#include <algorithm>
#include <cmath>

#include "model/base/geometry/quad.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_container.h"
#include "model/placed/end_points.h"
#include "model/placed/placement_records.h"

namespace {

// How near a connection point must lie to an end to take it, in model units.
constexpr double kConnectionPointReach = 1.0;
// How far beyond its border a point still lies on a frame, in model units.
constexpr double kFrameSlack = 1e-6;

// Whether the world point lies inside the paint's frame or on its border. Taken into the local
// frame, so that a turned shape's four sides and corners count alike whatever the rounding.
bool LiesOnFrame(CKVPaint& paint, KV_DPOINT worldPoint) {
  const KV_DPOINT p = paint.WorldToLocalPoint(worldPoint);
  const double w = paint.GetWidthCell().GetDouble();
  const double h = paint.GetHeightCell().GetDouble();
  return p.x >= std::min(0.0, w) - kFrameSlack && p.x <= std::max(0.0, w) + kFrameSlack &&
         p.y >= std::min(0.0, h) - kFrameSlack && p.y <= std::max(0.0, h) + kFrameSlack;
}

// Whether the paint is a group on the object's parent chain (the object may not be in its
// parent's list yet).
bool HoldsObject(CKVPaint& paint, const CKVPlaceObject* object) {
  if (paint.GetMemberList() == nullptr) return false;
  const CKVObject* holder = &paint;
  CKVPaintOwner* owner = const_cast<CKVPlaceObject*>(object)->GetParentOwner();
  while (owner != nullptr) {
    CKVObject* up = owner->GetOwnerObject();
    if (up == nullptr) return false;
    if (up == holder) return true;
    CKVCommonObj* step = up->AsCommonObj();
    owner = step != nullptr ? step->GetParentOwner() : nullptr;
  }
  return false;
}

// The members of the page at the top of the owner chain: groups and text hosts are common
// objects with owners of their own, the page ends the chain. Null when the chain ends elsewhere
// (a library's master).
CKVPaintObjContainer* PageMemberList(CKVPaintOwner* owner) {
  CKVObject* top = nullptr;
  while (owner != nullptr) {
    top = owner->GetOwnerObject();
    CKVCommonObj* step = top != nullptr ? top->AsCommonObj() : nullptr;
    owner = step != nullptr ? step->GetParentOwner() : nullptr;
  }
  return top != nullptr && top->AsCommonObj() == nullptr ? MemberContainerOf(top) : nullptr;
}

}  // namespace

int32_t CKVPaint::ConnectionRowNumberOf(const CKVProperty* cell) const {
  const int32_t count = GetConnectionPointCount();
  for (int32_t i = 0; i < count; ++i) {
    CKVConnectionRow* point = GetConnectionPoint(i);
    if (&point->x == cell || &point->y == cell) return i + 1;
  }
  return count + 1;
}

bool CKVPaint::HoldsMemberDeep(const CKVPlaceObject* object) const {
  const CKVPaintObjContainer* members = const_cast<CKVPaint*>(this)->GetMemberList();
  return members != nullptr && members->ContainsPaintDeep(object);
}

CKVPaint* FindGlueTargetAt(CKVPaintObjContainer& container, const CKVPlaceObject* self, KV_DPOINT worldPoint,
                           double reach, KVGlueRequest& request) {
  const auto& children = container.Children();
  // A group never glues to what it holds, nor an object to a group holding it.
  auto offered = [self](CKVPaint* paint) {
    return paint != nullptr && static_cast<const CKVPlaceObject*>(paint) != self && !HoldsObject(*paint, self);
  };
  // Connection points first, whoever holds them (lines and connectors too), from the top down.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    CKVPaint* paint = it->get();
    if (!offered(paint)) continue;
    for (int32_t i = 0; i < paint->GetConnectionPointCount(); ++i) {
      CKVConnectionRow* row = paint->GetConnectionPoint(i);
      KV_DPOINT p = paint->LocalToWorldPoint({row->x.GetDouble(), row->y.GetDouble()});
      if (std::fabs(p.x - worldPoint.x) <= reach && std::fabs(p.y - worldPoint.y) <= reach) {
        request = {kGlueConnectionPoint, i, paint};
        return paint;
      }
    }
  }
  // Then the shape under the point: two-dimensional members before one-dimensional ones, of
  // which connectors offer nothing but their connection points.
  for (const bool oneDimensional : {false, true}) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      CKVPaint* paint = it->get();
      if (!offered(paint) || paint->IsOneDimensional() != oneDimensional) continue;
      if (oneDimensional && paint->IsKindOf(kKindConnector)) continue;
      if (LiesOnFrame(*paint, worldPoint)) {
        request = {kGlueWholeShape, kConnectAutomatic, paint};
        return paint;
      }
    }
  }
  return nullptr;
}

bool CKVPaint::AutoGlueEnds(CKVPaintOwner* container, bool testOnly, CKVPaint** beginTarget,
                                  CKVPaint** endTarget, int32_t* beginKind, int32_t* endKind) {
  CKVEndPoints* ends = GetEndPoints();
  if (!IsOneDimensional() || ends == nullptr) return false;
  if (container == nullptr) container = GetParentOwner();
  CKVPaintObjContainer* group = MemberContainerOf(container != nullptr ? container->GetOwnerObject() : nullptr);
  // The page holding the line (through its parent, placed or not) offers all its drawables,
  // not only those of the line's own group.
  CKVPaintObjContainer* page = PageMemberList(GetParentOwner());
  CKVPaintObjContainer* wider = page != nullptr && page != group && page->GetPaintCount() > 0 ? page : nullptr;
  if (group == nullptr) group = wider;
  if (group == nullptr) return false;
  const KV_DPOINT worldBegin = GetWorldBegin();
  const KV_DPOINT worldEnd = GetWorldEnd();
  bool glued = false;
  for (bool begin : {true, false}) {
    KVGlueRequest request;
    const KV_DPOINT at = begin ? worldBegin : worldEnd;
    CKVPaint* target = FindGlueTargetAt(*group, this, at, kConnectionPointReach, request);
    if (target == nullptr && wider != nullptr && wider != group) {
      target = FindGlueTargetAt(*wider, this, at, kConnectionPointReach, request);
    }
    if (target != nullptr && request.kind != kGlueConnectionPoint) {
      KV_DQUAD frame;
      target->RectToWorldQuad(target->GetLocalFrame(), frame);
      if (frame.ContainsPoint(worldBegin) && frame.ContainsPoint(worldEnd)) target = nullptr;
    }
    if (begin) {
      if (beginTarget != nullptr) *beginTarget = target;
      if (beginKind != nullptr) *beginKind = target != nullptr ? request.kind : 0;
    } else {
      if (endTarget != nullptr) *endTarget = target;
      if (endKind != nullptr) *endKind = target != nullptr ? request.kind : 0;
    }
    if (target == nullptr || testOnly) continue;
    begin ? GlueBegin(target, request, true) : GlueEnd(target, request, true);
    QueueRecalc(begin ? &ends->beginX : &ends->endX);
    QueueRecalc(begin ? &ends->beginY : &ends->endY);
    glued = true;
  }
  return glued;
}
