// Filling the router's working state from a self-routing connector's container and its obstacle
// index, and writing back the route. The working state lives for one call.
#include <algorithm>

#include "model/containers.h"
#include "model/document.h"
#include "model/end_points.h"
#include "model/glue_index.h"
#include "model/paint.h"
#include "model/routing/connector_router.h"
#include "model/routing/route_editing.h"
#include "model/routing/route_work.h"
#include "model/smart_connector.h"

namespace {

CKVPaint* GluedShape(CKVDocument* document, int32_t link) {
  if (document == nullptr || link == -1) return nullptr;
  CKVCommonObj* object = document->FindObjectById(link);
  return object != nullptr ? object->AsPaint() : nullptr;
}

void FillEnd(KVRouteEnd& end, const KV_DPOINT& point, CKVPaint* shape, int32_t link, uint8_t type) {
  end.point = point;
  end.glued = link != -1;
  // Types other than a side or the whole shape (an end on a connection point) keep their value:
  // such an end leaves by the edge it sits on.
  int32_t connectType = type;
  end.connectType = connectType;
  end.dynamicGlue = end.glued && connectType == kRouteConnectAutomatic;
  if (shape == nullptr) return;
  end.hasShape = true;
  end.shapeId = shape->GetId();
  end.frame = shape->GetRoutingFrame();
  end.worldBox = shape->GetWorldBounds();
  end.obstacleBox = shape->GetObstacleBounds();
}

// The obstacles the parent container's index collects for this route: the glued shapes first
// (end, then begin), then with "Flow Around Objects" the drawables beside the connector on its
// layer that the route box meets, growing it as they join. A connector outside any container
// routes around its glued shapes alone.
void CollectRouteObstacles(CKVSmartConnector& connector, CKVPaint* beginShape, CKVPaint* endShape,
                           const CKVGlueInfo& glue, KVRouteWork& work) {
  CKVObject* parent = connector.GetParent();
  CKVMasterGroup* container = parent != nullptr ? parent->AsMasterGroup() : nullptr;
  CKVDocument* document = connector.GetDocument();
  if (container == nullptr) {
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
  CKVRoutingIndex& index = container->GetObstacleIndex();
  if (document != nullptr) index.SetSettings(document->GetMaxNumOfLegs(), document->GetConnectBypassGroups());
  KVObstacleQuery query;
  query.beginShape = beginShape;
  query.endShape = endShape;
  query.beginPoint = work.begin.point;
  query.endPoint = work.end.point;
  query.layer = connector.GetLayer();
  query.avoid = work.flowAround;
  query.connectorParent = connector.GetParentOwner();
  query.beginType = glue.connectTypeBegin.GetByte();
  query.endType = glue.connectTypeEnd.GetByte();
  if (document != nullptr) {
    if (const CKVGlueEntry* entry = document->GetGlueIndex().FindEntry(connector.GetId())) {
      query.exclusions = &entry->routingExclusions;
    }
  }
  index.FillRouteWork(index.CollectObstacles(query), work);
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
  CKVDocument* document = connector.GetDocument();
  const int32_t beginLink = glue->connectObjBegin.GetInt();
  const int32_t endLink = glue->connectObjEnd.GetInt();
  CKVPaint* beginShape = GluedShape(document, beginLink);
  CKVPaint* endShape = GluedShape(document, endLink);

  KVRouteWork work;
  if (document != nullptr) work.margin = document->GetMinDistToShapes();
  work.flowAround = (state.options & kSmartFlowAround) != 0;
  FillEnd(work.begin, connector.GetWorldBegin(), beginShape, beginLink, glue->connectTypeBegin.GetByte());
  FillEnd(work.end, connector.GetWorldEnd(), endShape, endLink, glue->connectTypeEnd.GetByte());
  CollectRouteObstacles(connector, beginShape, endShape, *glue, work);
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
  if (parent != nullptr) {
    for (KVRouteData& record : route) parent->WorldToLocal(record.point);
  }
  state.route = std::move(route);
  state.obstacleIds.clear();
  for (const KVRouteObstacle& obstacle : work.obstacles) {
    if (!obstacle.excluded) state.obstacleIds.push_back(obstacle.id);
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

// Whether a drawable with this id whose obstacle box is now `box` can change the route: it met
// the area the route could use (its id is among the obstacles) or meets it now, or the area
// reaches an edge of the route box and the drawable was collected for the route or meets the
// route box now.
bool ReachesRouteArea(const KVSmartRouteState& state, int32_t id, const KV_DRECT& box) {
  if (!state.hasRouteArea) return false;
  auto holds = [id](const std::vector<int32_t>& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  if (holds(state.obstacleIds) || state.routeArea.Meets(box)) return true;
  if (!AreaReachesRouteBoxEdge(state.routeArea, state.collectedBox)) return false;
  return holds(state.collectedIds) || state.collectedBox.Meets(box);
}

}  // namespace

void RerouteConnectorsTouchedBy(CKVPaint& moved) {
  if (moved.AsConnector() != nullptr) return;
  CKVObject* parent = moved.GetParent();
  CKVMasterGroup* container = parent != nullptr ? parent->AsMasterGroup() : nullptr;
  if (container == nullptr) return;
  const KV_DRECT box = moved.GetObstacleBounds();
  const int32_t id = moved.GetId();
  for (int32_t i = 0; i < container->GetPaintCount(); ++i) {
    CKVPaint* paint = container->GetPaintAt(i);
    CKVSmartConnector* connector = paint != nullptr ? paint->AsSmartConnector() : nullptr;
    if (connector == nullptr) continue;
    KVSmartRouteState& state = connector->GetRouteState();
    // A hand-shaped route stays; a route not yet made is made anyway.
    if ((state.flags & kSmartRouteFollowsRouter) == 0 || state.route.empty()) continue;
    if (!ReachesRouteArea(state, id, box)) continue;
    state.routeComputed = false;
    state.flags |= kSmartChanged | kSmartJumpsStale;
  }
}
