// The side at which an end glued to a whole shape meets it, read from the placement of the shapes
// alone: the glue index answers it for a connector's ends, and anything that routes connectors
// outside a document (the routing benchmark) asks it the same way. Side codes: 0 bottom, 1 top,
// 2 left, 3 right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/placed/shape_frame.h"

class CKVPlaceObject;

inline constexpr int32_t kGlueSideBottom = 0;
inline constexpr int32_t kGlueSideTop = 1;
inline constexpr int32_t kGlueSideLeft = 2;
inline constexpr int32_t kGlueSideRight = 3;

// A glued shape as the rule reads it: its frame and its box grown by the routing margin.
struct KVGlueSideShape {
  KVShapeFrame frame;
  KV_DRECT obstacleBox;
};

// The connector's two glued shapes and the others leaving its begin shape.
struct KVGlueSidePair {
  KVGlueSideShape begin;
  KVGlueSideShape end;
  // The end shapes of the connectors whose begins are glued to the begin shape and whose ends are
  // glued too, this connector's among them.
  std::vector<KVShapeFrame> sharedBeginEnds;
  // How many such connectors there are; one whose end names an object that is gone counts here
  // without a shape above.
  size_t sharingCount = 1;
};

// The frame of a placed object: its size and where its frame's origin and axes lie in the world.
KVShapeFrame PlacedShapeFrame(CKVPlaceObject& object);
KVGlueSideShape GlueSideShapeOf(CKVPlaceObject& object);

int32_t OppositeGlueSide(int32_t side);
// The side of `from` whose midpoint lies nearest to one of the midpoints of `to`; ties go to top,
// then right, then bottom before left.
int32_t NearestPairSide(const KVShapeFrame& from, const KVShapeFrame& to);
// Squared distances: from a side's midpoint of `a` to the nearest midpoint of `b`, and to the
// midpoint of the side of `b` facing it.
double NearestMidpointDistance(const KVShapeFrame& a, int32_t side, const KVShapeFrame& b);
double FacingMidpointDistance(const KVShapeFrame& a, int32_t side, const KVShapeFrame& b);
// The begin shape's side from the connectors sharing it: towards where most of their end shapes
// lie among the directions in which this connector's end shape lies.
int32_t SharedBeginSide(const KVShapeFrame& begin, const KVShapeFrame& end,
                        const std::vector<KVShapeFrame>& sharedBeginEnds);
// The side of the begin's (or end's) shape for a connector whose both ends are glued to whole
// shapes: the nearest midpoints when the connector leaves its begin shape alone or the two
// obstacle boxes meet, else the shared begin's side (the end takes the opposite one).
int32_t WholeShapeGlueSide(const KVGlueSidePair& pair, bool forBegin);
