// Shapes and scenes for the router tests: plain boxes standing in for drawables, and a scene that
// collects its obstacles through a routing index and routes one connector between two of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/connectors/routing/connector_router.h"
#include "model/connectors/routing/route_work.h"
#include "model/connectors/routing/routing_index.h"

class RoutingTestShape : public KVRoutingObject {
 public:
  RoutingTestShape(int32_t id, const KV_DRECT& box, double margin = 0.0)
      : m_id(id), m_box(box), m_margin(margin) {}
  virtual ~RoutingTestShape() = default;

  int32_t GetRoutingId() const override { return m_id; }
  bool IsRoutingConnector() const override { return m_connector; }
  bool IsRoutingGroup() const override { return !m_children.empty(); }
  void GetRoutingChildren(std::vector<KVRoutingObject*>& out) const override {
    out.insert(out.end(), m_children.begin(), m_children.end());
  }
  const void* GetRoutingParent() const override { return m_parent; }
  int32_t GetRoutingLayer() const override { return m_layer; }
  KV_DRECT GetObstacleBounds() const override {
    return {m_box.left - m_margin, m_box.top - m_margin, m_box.right + m_margin, m_box.bottom + m_margin};
  }
  KV_DRECT GetWorldBounds() const override { return m_box; }
  KVShapeFrame GetRoutingFrame() const override { return KVShapeFrame::FromBox(m_box); }
  bool HasSettledBoxes() const override { return m_settled; }

  const KV_DRECT& Box() const { return m_box; }
  void MoveBy(double dx, double dy) { m_box = {m_box.left + dx, m_box.top + dy, m_box.right + dx, m_box.bottom + dy}; }

  bool m_connector = false;
  int32_t m_layer = 0;
  const void* m_parent = nullptr;
  // False while the shape's placement waits to be recalculated: its boxes may not be kept.
  bool m_settled = true;
  std::vector<KVRoutingObject*> m_children;

 private:
  int32_t m_id;
  KV_DRECT m_box;
  double m_margin;
};

// The end of a connector glued to `shape` at its side `connectType` (1 left .. 4 bottom), at the
// side's midpoint.
inline KVRouteEnd RoutingGluedEnd(const RoutingTestShape& shape, int32_t connectType) {
  KVRouteEnd end;
  end.glued = true;
  end.hasShape = true;
  end.shapeId = shape.GetRoutingId();
  end.frame = shape.GetRoutingFrame();
  end.worldBox = shape.GetWorldBounds();
  end.obstacleBox = shape.GetObstacleBounds();
  end.connectType = connectType;
  end.point = end.frame.LocalToWorld(end.frame.SideMidpoint(connectType));
  return end;
}

inline KVRouteEnd RoutingFreeEnd(const KV_DPOINT& point) {
  KVRouteEnd end;
  end.point = point;
  return end;
}

// Collects the obstacles between two glued ends and routes with the full router.
inline KVRouteOutcome RouteBetweenShapes(CKVRoutingIndex& index, RoutingTestShape& beginShape,
                                         int32_t beginType, RoutingTestShape& endShape,
                                         int32_t endType, KVRouteWork& work,
                                         KVRouteDataVector& route, double margin = 0.0) {
  work = KVRouteWork();
  work.margin = margin;
  work.begin = RoutingGluedEnd(beginShape, beginType);
  work.end = RoutingGluedEnd(endShape, endType);
  KVObstacleQuery query;
  query.beginShape = &beginShape;
  query.endShape = &endShape;
  query.beginPoint = work.begin.point;
  query.endPoint = work.end.point;
  query.beginType = beginType;
  query.endType = endType;
  size_t count = index.CollectObstacles(query);
  index.FillRouteWork(count, work);
  return RouteConnector(work, true, route);
}

inline std::vector<KV_DPOINT> RoutePoints(const KVRouteDataVector& route) {
  std::vector<KV_DPOINT> points;
  for (const KVRouteData& record : route) points.push_back(record.point);
  return points;
}
