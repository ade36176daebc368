// The interface through which the self-routing connectors' obstacle index reaches drawables. It
// lies with the drawables, which implement it, so that they need nothing of the router.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/placed/shape_frame.h"

// What the index asks of a drawable. A connector is never an obstacle; a group stands for its
// members as well as for itself.
class KVRoutingObject {
 public:
  virtual int32_t GetRoutingId() const = 0;
  virtual bool IsRoutingConnector() const = 0;
  virtual bool IsRoutingGroup() const = 0;
  virtual void GetRoutingChildren(std::vector<KVRoutingObject*>& out) const = 0;
  // The container the object sits in, compared by identity only.
  virtual const void* GetRoutingParent() const = 0;
  virtual int32_t GetRoutingLayer() const = 0;
  // World bounding box grown on every side by the document's routing margin.
  virtual KV_DRECT GetObstacleBounds() const = 0;
  virtual KV_DRECT GetWorldBounds() const = 0;
  // The two boxes above together; an object that finds both from one computation says so here.
  virtual void GetRoutingBoxes(KV_DRECT& obstacle, KV_DRECT& world) const {
    obstacle = GetObstacleBounds();
    world = GetWorldBounds();
  }
  virtual KVShapeFrame GetRoutingFrame() const = 0;
  // Whether the boxes may be kept while the placements' epoch stays the same (no formula of its
  // placement waits to be recalculated).
  virtual bool HasSettledBoxes() const { return true; }

 protected:
  ~KVRoutingObject() = default;
};
