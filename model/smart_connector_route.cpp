// Filling the router's working state from a self-routing connector's page and writing back the
// route. The working state lives for one call.
#include <algorithm>

#include "model/containers.h"
#include "model/document.h"
#include "model/end_points.h"
#include "model/paint.h"
#include "model/routing/connector_router.h"
#include "model/routing/route_editing.h"
#include "model/routing/route_work.h"
#include "model/smart_connector.h"

namespace {

KVShapeFrame FrameOf(CKVPlaceObject& object) {
  KVShapeFrame frame;
  frame.width = object.GetWidthCell().GetDouble();
  frame.height = object.GetHeightCell().GetDouble();
  frame.origin = object.LocalToWorldPoint({0.0, 0.0});
  const KV_DPOINT x = object.LocalToWorldPoint({1.0, 0.0});
  const KV_DPOINT y = object.LocalToWorldPoint({0.0, 1.0});
  frame.axisX = {x.x - frame.origin.x, x.y - frame.origin.y};
  frame.axisY = {y.x - frame.origin.x, y.y - frame.origin.y};
  return frame;
}

void Grow(KV_DRECT& box, const KV_DRECT& other) {
  box = {std::min(box.left, other.left), std::min(box.top, other.top), std::max(box.right, other.right),
         std::max(box.bottom, other.bottom)};
}

CKVPaint* GluedShape(CKVDocument* document, int32_t link) {
  if (document == nullptr || link == -1) return nullptr;
  CKVCommonObj* object = document->FindObjectById(link);
  return object != nullptr ? object->AsPaint() : nullptr;
}

void FillEnd(KVRouteEnd& end, const KV_DPOINT& point, CKVPaint* shape, int32_t link, uint8_t type) {
  end.point = point;
  end.glued = link != -1;
  int32_t connectType = type;
  end.connectType = connectType >= 1 && connectType <= 4 ? connectType : kRouteConnectAutomatic;
  end.dynamicGlue = end.glued && connectType == kRouteConnectAutomatic;
  if (shape == nullptr) return;
  end.hasShape = true;
  end.shapeId = shape->GetId();
  end.frame = FrameOf(*shape);
  end.worldBox = shape->GetWorldBounds();
  end.obstacleBox = shape->GetObstacleBounds();
}

KVRouteObstacle ObstacleOf(CKVPaint& paint) {
  KVRouteObstacle obstacle;
  obstacle.box = paint.GetObstacleBounds();
  obstacle.worldBox = paint.GetWorldBounds();
  obstacle.id = paint.GetId();
  obstacle.group = paint.AsGroup() != nullptr;
  return obstacle;
}

// The glued shapes first (end, then begin), then with "Flow Around Objects" every other
// drawable beside the connector that is not itself a connector.
void GatherPageObstacles(CKVSmartConnector& connector, CKVPaint* beginShape, CKVPaint* endShape, KVRouteWork& work) {
  if (endShape != nullptr) work.obstacles.push_back(ObstacleOf(*endShape));
  if (beginShape != nullptr && beginShape != endShape) work.obstacles.push_back(ObstacleOf(*beginShape));
  CKVObject* parent = connector.GetParent();
  CKVMasterGroup* container = parent != nullptr ? parent->AsMasterGroup() : nullptr;
  if (work.flowAround && container != nullptr) {
    for (int32_t i = 0; i < container->GetPaintCount(); ++i) {
      CKVPaint* paint = container->GetPaintAt(i);
      if (paint == nullptr || paint == beginShape || paint == endShape || paint->AsConnector() != nullptr) continue;
      work.obstacles.push_back(ObstacleOf(*paint));
    }
  }
  work.indexRecordCount = static_cast<int32_t>(work.obstacles.size());
  KV_DRECT box{std::min(work.begin.point.x, work.end.point.x), std::min(work.begin.point.y, work.end.point.y),
               std::max(work.begin.point.x, work.end.point.x), std::max(work.begin.point.y, work.end.point.y)};
  for (const KVRouteObstacle& obstacle : work.obstacles) Grow(box, obstacle.box);
  work.routeBox = {box.left - work.margin, box.top - work.margin, box.right + work.margin, box.bottom + work.margin};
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
  GatherPageObstacles(connector, beginShape, endShape, work);
  work.currentRoute = &state.route;

  // The router works in world coordinates; the route is kept in the parent's.
  KVRouteDataVector route = state.route;
  CKVPaintOwner* parent = connector.GetParentOwner();
  if (parent != nullptr) {
    for (KVRouteData& record : route) parent->LocalToWorld(record.point);
  }
  if ((state.options & kSmartAutoRoutingDisabled) != 0) {
    BuildPlainRoute(work, route, nullptr);
  } else {
    RouteConnector(work, work.begin.glued || work.end.glued, route);
  }
  if (parent != nullptr) {
    for (KVRouteData& record : route) parent->WorldToLocal(record.point);
  }
  state.route = std::move(route);
}
