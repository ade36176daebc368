// Filling the router's working state from a self-routing connector's container and its obstacle
// index, and writing back the route. The working state lives for one call.
#include <algorithm>

#include "model/connectors/routing/routing_index.h"
#include "model/connectors/routing_container.h"
#include "model/drawables/paint/paint_container.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/routing/connector_router.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_work.h"
#include "model/connectors/routing/side_choice.h"
#include "model/connectors/smart_connector.h"

namespace {

CKVPaint* GluedShape(CKVDocumentServices* document, int32_t link) {
  if (document == nullptr || link == -1) return nullptr;
  CKVCommonObj* object = document->FindObjectById(link);
  return object != nullptr ? object->AsPaint() : nullptr;
}

void FillEnd(KVRouteEnd& end, const KV_DPOINT& point, CKVPaint* shape, int32_t link, uint8_t type, bool staticEnd) {
  end.point = point;
  end.glued = link != -1;
  // Types other than a side or the whole shape (an end on a connection point) keep their value:
  // such an end leaves by the edge it sits on.
  int32_t connectType = type;
  end.connectType = connectType;
  end.dynamicGlue = end.glued && connectType == kRouteConnectAutomatic && !staticEnd;
  if (shape == nullptr) return;
  end.hasShape = true;
  end.shapeId = shape->GetId();
  end.frame = shape->GetRoutingFrame();
  end.worldBox = shape->GetWorldBounds();
  end.obstacleBox = shape->GetObstacleBounds();
}

// The obstacle index of the connector's parent container with the document's settings, or null
// outside any container.
CKVRoutingIndex* SettledObstacleIndex(CKVSmartConnector& connector) {
  CKVRoutingContainer* container = RoutingContainerOf(connector.GetParent());
  if (container == nullptr) return nullptr;
  CKVRoutingIndex& index = container->GetObstacleIndex();
  CKVDocumentServices* document = connector.GetDocument();
  if (document != nullptr) index.SetSettings(document->GetMaxNumOfLegs(), document->GetConnectBypassGroups());
  CKVChangeTracker* tracker = document != nullptr ? document->GetChangeTracker() : nullptr;
  index.SetBoxEpoch(tracker != nullptr ? tracker->PlacementEpoch() : 0);
  return &index;
}

// What the index collects by for a route between the work's ends. The exclusions point into the
// connector's glue entry.
KVObstacleQuery RouteObstacleQuery(CKVSmartConnector& connector, CKVPaint* beginShape, CKVPaint* endShape,
                                   int32_t beginType, int32_t endType, const KVRouteWork& work) {
  KVObstacleQuery query;
  query.beginShape = beginShape;
  query.endShape = endShape;
  query.beginPoint = work.begin.point;
  query.endPoint = work.end.point;
  query.layer = connector.GetLayer();
  query.avoid = work.flowAround;
  query.connectorParent = connector.GetParentOwner();
  query.beginType = beginType;
  query.endType = endType;
  if (CKVDocumentServices* document = connector.GetDocument()) {
    if (const CKVGlueEntry* entry = GlueIndexOf(*document).FindEntry(connector.GetId())) {
      query.exclusions = &entry->routingExclusions;
    }
  }
  return query;
}

// The obstacles the parent container's index collects for this route: the glued shapes first
// (end, then begin), then with "Flow Around Objects" the drawables beside the connector on its
// layer that the route box meets, growing it as they join. A connector outside any container
// routes around its glued shapes alone.
void CollectRouteObstacles(CKVSmartConnector& connector, CKVPaint* beginShape, CKVPaint* endShape,
                           int32_t beginType, int32_t endType, KVRouteWork& work) {
  CKVRoutingIndex* index = SettledObstacleIndex(connector);
  if (index == nullptr) {
    work.obstacles.clear();
    for (CKVPaint* shape : {endShape, beginShape}) {
      if (shape == nullptr || (shape == beginShape && beginShape == endShape)) continue;
      KVRouteObstacle obstacle;
      obstacle.box = shape->GetObstacleBounds();
      obstacle.worldBox = shape->GetWorldBounds();
      obstacle.id = shape->GetId();
      work.obstacles.push_back(obstacle);
    }
    work.routeBox = {std::min(work.begin.point.x, work.end.point.x), std::min(work.begin.point.y, work.end.point.y),
                     std::max(work.begin.point.x, work.end.point.x), std::max(work.begin.point.y, work.end.point.y)};
    for (const KVRouteObstacle& o : work.obstacles) {
      work.routeBox = {std::min(work.routeBox.left, o.box.left), std::min(work.routeBox.top, o.box.top),
                       std::max(work.routeBox.right, o.box.right), std::max(work.routeBox.bottom, o.box.bottom)};
    }
    work.indexRecordCount = static_cast<int32_t>(work.obstacles.size());
    return;
  }
  index->FillRouteWork(index->CollectObstacles(RouteObstacleQuery(connector, beginShape, endShape, beginType, endType, work)),
                       work);
}

// The other connectors of the fan route again unless they already know it as it is.
void MarkFanForReroute(CKVDocumentServices* document, int32_t selfId, const std::vector<int32_t>& fan, bool always) {
  if (document == nullptr) return;
  for (int32_t id : fan) {
    CKVCommonObj* object = id != selfId ? document->FindObjectById(id) : nullptr;
    CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
    CKVSmartConnector* sibling = paint != nullptr ? paint->AsSmartConnector() : nullptr;
    if (sibling == nullptr || (!always && sibling->GetRouteState().fanIds == fan)) continue;
    KVSmartRouteState& other = sibling->GetRouteState();
    if ((other.flags & kSmartRouteFollowsRouter) == 0) continue;
    other.routeComputed = false;
    other.flags |= kSmartChanged | kSmartJumpsStale;
  }
}

// The connectors leaving the begin shape for a glued end, this one included: the trunk line lies
// before the nearest of their end shapes. A connector whose fan changed routes again.
void FillFanMembers(CKVSmartConnector& connector, int32_t beginLink, KVRouteWork& work) {
  CKVDocumentServices* document = connector.GetDocument();
  work.fanCount = 1;
  work.fanMembers.clear();
  if (document == nullptr || beginLink == -1) return;
  CKVRoutingContainer* container = RoutingContainerOf(connector.GetParent());
  CKVGlueIndex& index = GlueIndexOf(*document);
  std::vector<int32_t> ids;
  index.CollectBeginGlued(beginLink, ids);
  std::vector<int32_t> fan;
  for (int32_t id : ids) {
    const CKVGlueEntry* entry = index.FindEntry(id);
    if (entry == nullptr || entry->endLink == -1) continue;
    fan.push_back(id);
    CKVPaint* end = GluedShape(document, entry->endLink);
    if (end == nullptr) continue;
    KVFanMember member;
    member.frame = end->GetRoutingFrame();
    member.worldBox = end->GetWorldBounds();
    if (container != nullptr) {
      const CKVRoutingIndex& obstacles = container->GetObstacleIndex();
      // By the object, not by a walk over every record for its id: each member of a fan asks this
      // for every other member.
      member.hasRecord = obstacles.HoldsRecordOf(*end);
    } else {
      member.hasRecord = false;
    }
    work.fanMembers.push_back(member);
  }
  work.fanCount = static_cast<int32_t>(std::max<size_t>(fan.size(), 1));
  std::sort(fan.begin(), fan.end());
  KVSmartRouteState& state = connector.GetRouteState();
  state.fanEndIds.clear();
  if (fan.size() > 1) {
    for (int32_t id : fan) state.fanEndIds.push_back(index.GetEndLink(id));
  }
  if (fan == state.fanIds) return;
  state.fanIds = fan;
  MarkFanForReroute(document, connector.GetId(), fan, false);
}

// Whether a box meets the area the last route could use: the parts its tries took in, or the
// whole area.
bool MeetsRouteArea(const KVSmartRouteState& state, const KV_DRECT& box) {
  if (state.routeRegion.empty()) return state.routeArea.Meets(box);
  return std::any_of(state.routeRegion.begin(), state.routeRegion.end(),
                     [&](const KV_DRECT& part) { return part.Meets(box); });
}

bool AreaReachesRouteBoxEdge(const KV_DRECT& area, const KV_DRECT& whole) {
  return area.left <= whole.left || area.top <= whole.top || area.right >= whole.right || area.bottom >= whole.bottom;
}

}  // namespace

void RecomputeRoute(CKVSmartConnector& connector) {
  KVSmartRouteState& state = connector.GetRouteState();
  if (state.routeComputed) return;
  state.routeComputed = true;
  const CKVGlueInfo* glue = connector.GetGlueInfo();
  if (connector.GetEndPoints() == nullptr || glue == nullptr) return;
  CKVDocumentServices* document = connector.GetDocument();
  const int32_t beginLink = glue->connectObjBegin.GetInt();
  const int32_t endLink = glue->connectObjEnd.GetInt();
  CKVPaint* beginShape = GluedShape(document, beginLink);
  CKVPaint* endShape = GluedShape(document, endLink);

  KVRouteWork work;
  if (document != nullptr) work.margin = document->GetMinDistToShapes();
  work.flowAround = (state.options & kSmartFlowAround) != 0;
  FillEnd(work.begin, connector.GetWorldBegin(), beginShape, beginLink, glue->connectTypeBegin.GetByte(),
          HasStaticBegin(connector));
  FillEnd(work.end, connector.GetWorldEnd(), endShape, endLink, glue->connectTypeEnd.GetByte(),
          HasStaticEnd(connector));
  CollectRouteObstacles(connector, beginShape, endShape, glue->connectTypeBegin.GetByte(),
                        glue->connectTypeEnd.GetByte(), work);
  FillFanMembers(connector, beginLink, work);
  work.currentRoute = &state.route;

  // The router works in world coordinates; the route is kept in the parent's.
  KVRouteDataVector route = state.route;
  CKVPaintOwner* parent = connector.GetParentOwner();
  if (parent != nullptr) {
    for (KVRouteData& record : route) parent->LocalToWorld(record.point);
  }
  ++state.routesComputed;
  state.collectedBox = work.routeBox;
  if ((state.options & kSmartAutoRoutingDisabled) != 0) {
    BuildPlainRoute(work, route, nullptr);
  } else {
    RouteConnector(work, work.begin.glued || work.end.glued, route);
  }
  // The simple grid of two free ends, and a route that does not flow around objects, look at no
  // obstacle but the glued shapes, whose moves move the ends.
  state.hasRouteArea = (work.begin.glued || work.end.glued) && work.flowAround;
  state.routeArea = work.routeBox;
  state.routeRegion = work.region;
  if (parent != nullptr) {
    for (KVRouteData& record : route) parent->WorldToLocal(record.point);
  }
  state.route = std::move(route);
  state.obstacleIds.clear();
  // Every obstacle in a part a try took in: a try that failed may succeed once one of them moves.
  for (const KVRouteObstacle& obstacle : work.allObstacles.empty() ? work.obstacles : work.allObstacles) {
    if (!obstacle.excluded && MeetsRouteArea(state, obstacle.box)) state.obstacleIds.push_back(obstacle.id);
  }
  state.collectedIds.clear();
  if (state.hasRouteArea && AreaReachesRouteBoxEdge(state.routeArea, state.collectedBox)) {
    for (const KVRouteObstacle& obstacle : work.allObstacles.empty() ? work.obstacles : work.allObstacles) {
      state.collectedIds.push_back(obstacle.id);
    }
  }
  connector.UpdateLocalFrame();
}

namespace {

// The route box a collection for the connector gives now, collected as RecomputeRoute collects;
// false when the connector has no ends to collect for.
bool CollectedBoxNow(CKVSmartConnector& connector, KV_DRECT& box) {
  const CKVGlueInfo* glue = connector.GetGlueInfo();
  if (connector.GetEndPoints() == nullptr || glue == nullptr) return false;
  CKVDocumentServices* document = connector.GetDocument();
  const int32_t beginLink = glue->connectObjBegin.GetInt();
  const int32_t endLink = glue->connectObjEnd.GetInt();
  CKVPaint* beginShape = GluedShape(document, beginLink);
  CKVPaint* endShape = GluedShape(document, endLink);
  KVRouteWork work;
  work.flowAround = (connector.GetRouteState().options & kSmartFlowAround) != 0;
  FillEnd(work.begin, connector.GetWorldBegin(), beginShape, beginLink, glue->connectTypeBegin.GetByte(),
          HasStaticBegin(connector));
  FillEnd(work.end, connector.GetWorldEnd(), endShape, endLink, glue->connectTypeEnd.GetByte(),
          HasStaticEnd(connector));
  CollectRouteObstacles(connector, beginShape, endShape, glue->connectTypeBegin.GetByte(),
                        glue->connectTypeEnd.GetByte(), work);
  box = work.routeBox;
  return true;
}

bool SameBox(const KV_DRECT& a, const KV_DRECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether a drawable with this id whose obstacle box is now `box` can change the route: it met
// the area the route could use (its id is among the obstacles) or meets it now, or the area
// reaches an edge of the route box and the drawable was collected for the route or meets the
// route box now. For a drawable that only moved (its record stays in the index), the last case
// counts only when the route box a collection gives now differs: the collection takes every
// drawable meeting its box, so with the same box it is the same.
bool ReachesRouteArea(CKVSmartConnector& connector, int32_t id, const KV_DRECT& box, bool moveOnly) {
  const KVSmartRouteState& state = connector.GetRouteState();
  if (!state.hasRouteArea) return false;
  auto holds = [id](const std::vector<int32_t>& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  if (holds(state.obstacleIds) || MeetsRouteArea(state, box)) return true;
  if (!AreaReachesRouteBoxEdge(state.routeArea, state.collectedBox)) return false;
  if (!holds(state.collectedIds) && !state.collectedBox.Meets(box)) return false;
  if (!moveOnly) return true;
  KV_DRECT now;
  return !CollectedBoxNow(connector, now) || !SameBox(now, state.collectedBox);
}

}  // namespace

void RerouteConnectorsTouchedBy(CKVPaint& moved, bool moveOnly) {
  if (CKVSmartConnector* connector = moved.AsSmartConnector()) RerouteFanOf(*connector);
  if (moved.AsConnector() != nullptr) return;
  CKVRoutingContainer* routing = RoutingContainerOf(moved.GetParent());
  if (routing == nullptr) return;
  const KV_DRECT box = moved.GetObstacleBounds();
  const int32_t id = moved.GetId();
  // Only the routes among the members can be touched; the others need not be looked at.
  for (CKVPaint* paint : routing->RoutingMembers().SmartConnectorMembers()) {
    CKVSmartConnector* connector = paint->AsSmartConnector();
    if (connector == nullptr) continue;
    KVSmartRouteState& state = connector->GetRouteState();
    // A hand-shaped route stays; a route not yet made is made anyway.
    if ((state.flags & kSmartRouteFollowsRouter) == 0 || state.route.empty()) continue;
    // A fan's trunk line lies before the nearest of its end shapes, wherever that one is.
    const bool fanEnd = std::find(state.fanEndIds.begin(), state.fanEndIds.end(), id) != state.fanEndIds.end();
    if (!fanEnd && !ReachesRouteArea(*connector, id, box, moveOnly)) continue;
    state.routeComputed = false;
    state.flags |= kSmartChanged | kSmartJumpsStale;
  }
}

int32_t ChooseConnectorSide(CKVSmartConnector& connector, bool forBegin) {
  CKVDocumentServices* document = connector.GetDocument();
  const CKVGlueInfo* glue = connector.GetGlueInfo();
  if (document == nullptr || glue == nullptr || connector.GetEndPoints() == nullptr) return -1;
  CKVGlueIndex& index = GlueIndexOf(*document);
  const int32_t id = connector.GetId();
  const int32_t side = forBegin ? index.QueryBegin(id) : index.QueryEnd(id);
  const int32_t beginLink = glue->connectObjBegin.GetInt();
  const int32_t endLink = glue->connectObjEnd.GetInt();
  CKVPaint* beginShape = GluedShape(document, beginLink);
  CKVPaint* endShape = GluedShape(document, endLink);
  if (side < 0 || (forBegin ? beginShape : endShape) == nullptr) return side;

  KVRouteWork work;
  work.margin = document->GetMinDistToShapes();
  work.flowAround = (connector.GetRouteState().options & kSmartFlowAround) != 0;
  FillEnd(work.begin, connector.GetWorldBegin(), beginShape, beginLink, glue->connectTypeBegin.GetByte(),
          HasStaticBegin(connector));
  FillEnd(work.end, connector.GetWorldEnd(), endShape, endLink, glue->connectTypeEnd.GetByte(),
          HasStaticEnd(connector));
  // The end being chosen counts as wholly glued, so the collection never turns its shape away.
  const int32_t beginType = forBegin ? kRouteConnectAutomatic : glue->connectTypeBegin.GetByte();
  const int32_t endType = forBegin ? glue->connectTypeEnd.GetByte() : kRouteConnectAutomatic;
  FillFanMembers(connector, beginLink, work);
  // Most ends keep the glue index's side: a look at the records around the way out settles that
  // without collecting the obstacles of the whole route.
  if (CKVRoutingIndex* obstacles = SettledObstacleIndex(connector)) {
    if (KeepsGluedSideUncollected(*obstacles, RouteObstacleQuery(connector, beginShape, endShape, beginType, endType, work),
                                  work, forBegin, side)) {
      return side;
    }
  }
  CollectRouteObstacles(connector, beginShape, endShape, beginType, endType, work);
  const int32_t farSide = forBegin ? index.GetCachedEndSide(id) : index.GetCachedBeginSide(id);

  std::vector<int32_t> added;
  const int32_t chosen = ChooseGluedSide(work, forBegin, side, farSide, added);
  if (chosen != side) {
    if (forBegin) {
      index.SetCachedBeginSide(id, chosen);
    } else {
      index.SetCachedEndSide(id, chosen);
    }
  }
  if (!added.empty()) {
    if (CKVGlueEntry* entry = index.FindEntry(id)) {
      for (int32_t blocker : added) {
        if (std::find(entry->routingExclusions.begin(), entry->routingExclusions.end(), blocker) ==
            entry->routingExclusions.end()) {
          entry->routingExclusions.push_back(blocker);
        }
      }
    }
  }
  return chosen;
}

int32_t CKVSmartConnector::QueryGlueBegin() { return ChooseConnectorSide(*this, true); }

int32_t CKVSmartConnector::QueryGlueEnd() { return ChooseConnectorSide(*this, false); }

bool ExitDirectionsOpposite(CKVSmartConnector& connector) {
  CKVDocumentServices* document = connector.GetDocument();
  const CKVGlueInfo* glue = connector.GetGlueInfo();
  if (glue == nullptr || connector.GetEndPoints() == nullptr) return false;
  const int32_t beginLink = glue->connectObjBegin.GetInt();
  const int32_t endLink = glue->connectObjEnd.GetInt();
  KVRouteWork work;
  if (document != nullptr) work.margin = document->GetMinDistToShapes();
  FillEnd(work.begin, connector.GetWorldBegin(), GluedShape(document, beginLink), beginLink,
          glue->connectTypeBegin.GetByte(), HasStaticBegin(connector));
  FillEnd(work.end, connector.GetWorldEnd(), GluedShape(document, endLink), endLink, glue->connectTypeEnd.GetByte(),
          HasStaticEnd(connector));
  const int32_t b = ChooseBeginExitDirection(work);
  const int32_t e = ChooseEndExitDirection(work);
  return (b == kRouteUp && e == kRouteDown) || (b == kRouteDown && e == kRouteUp) ||
         (b == kRouteLeft && e == kRouteRight) || (b == kRouteRight && e == kRouteLeft);
}

void RerouteFanOf(CKVSmartConnector& connector) {
  MarkFanForReroute(connector.GetDocument(), connector.GetId(), connector.GetRouteState().fanIds, true);
}

void CKVSmartConnector::RerouteAfterMove() { RerouteFanOf(*this); }
