// The self-routing connector's own state and operations: its route, its options and when the
// route is recomputed. The class is declared with the other drawables in model/drawables/paint/paint.h.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/routing/route_data.h"

class CKVCommand;
class CKVCommandHistory;
class CKVMasterGroup;
class CKVPaint;
class CKVPlaceObject;
class CKVSmartConnector;
struct KVPlaceHandleHit;

// Options bits and their undo commands (payload: the old bit).
inline constexpr uint8_t kSmartAutoRoutingDisabled = 0x01;
inline constexpr uint8_t kSmartFlowAround = 0x02;
inline constexpr int32_t kCmdFlowAroundObjectsOption = 274;
inline constexpr int32_t kCmdDisableAutoRouting = 275;
// Undo commands of hand-made route edits.
inline constexpr int32_t kCmdRouteSegmentPosition = 242;
inline constexpr int32_t kCmdRouteSnapshot = 243;

// Bits of the routing flag word.
inline constexpr uint32_t kSmartChanged = 0x04;
inline constexpr uint32_t kSmartRouteFollowsRouter = 0x08;
inline constexpr uint32_t kSmartJumpsStale = 0x10;
inline constexpr uint32_t kSmartBeginDragGlued = 0x20;
inline constexpr uint32_t kSmartEndDragGlued = 0x40;

struct KVSmartRouteState {
  KVRouteDataVector route;  // record 0 the end point, the last the begin point (parent coordinates)
  uint8_t options = 0;
  bool routeComputed = false;
  uint32_t flags = 0;
  int32_t storedBeginSide = 5;
  int32_t storedEndSide = 5;
  // The drawables whose obstacle boxes met the area the last route could use, by id: moving one
  // of them re-routes.
  std::vector<int32_t> obstacleIds;
  // That area (world), and the route box it was cut from: a drawable moving into the area
  // re-routes too. Where the area reaches an edge of the route box, the route also follows that
  // edge, which moves with every drawable collected for the route: their ids are kept, and a
  // drawable that was one of them or now meets the route box re-routes.
  KV_DRECT routeArea;
  KV_DRECT collectedBox;
  std::vector<int32_t> collectedIds;
  bool hasRouteArea = false;
  // The connectors (ids, ascending) that shared the begin shape with a glued end at the last
  // route: when that set changes, the trunk line they share moves.
  std::vector<int32_t> fanIds;
  // The shapes those connectors' ends are glued to, when there are two or more.
  std::vector<int32_t> fanEndIds;
  // Routes computed for this connector, for figures and for checking that nothing re-routes idly.
  uint64_t routesComputed = 0;
};

// Appends a new smart connector with the id to the container (which owns it) and initialises it.
CKVSmartConnector* CreateSmartConnector(CKVMasterGroup* container, int32_t objectId);
// The same, then both ends glued to the whole of the given shapes (either may be null).
CKVSmartConnector* CreateSmartConnectorBetween(CKVMasterGroup* container, int32_t objectId,
                                               CKVPaint* beginShape, CKVPaint* endShape);

void SetAutoRoutingDisabled(CKVSmartConnector& connector, CKVCommandHistory* history, bool value);
void SetFlowAroundObjects(CKVSmartConnector& connector, CKVCommandHistory* history, bool value);
// Replays commands 242, 243, 274 and 275; false for other commands.
bool ReplaySmartConnectorCommand(CKVCommand& command, CKVCommandHistory* history);

// Routes the connector unless its route already counts as computed for this pass: through the
// router, or the plain route with auto-routing off or when the router finds nothing.
void RecomputeRoute(CKVSmartConnector& connector);
// The other connectors that shared this one's trunk line at its last route route again (it is
// joining or leaving their container).
void RerouteFanOf(CKVSmartConnector& connector);
// The side (0 bottom, 1 top, 2 left, 3 right) at which an automatically glued begin (end) meets its
// shape: the glue index's side while its way out is free and the two shapes keep apart, else the
// side whose trial route is shortest, kept in the glue index's side cache. Blockers no trial gets
// around join the connector's routing exclusions. -1 when that end is not glued to a shape.
int32_t ChooseConnectorSide(CKVSmartConnector& connector, bool forBegin);
// After a drawable beside them moved, changed size, joined or left the container: the
// self-routing connectors whose routes follow the router and whose route area its obstacle box met
// before or meets now route again the next time their path is asked for. Other connectors keep
// their routes, which are those routing them again would give.
void RerouteConnectorsTouchedBy(CKVPaint& moved);
// The middle of the route in world coordinates; the pin's world point below two records.
KV_DPOINT GetRouteCenterPoint(CKVSmartConnector& connector);
// The box of the two end points (world).
KV_DRECT GetEndPointBounds(CKVSmartConnector& connector);
// That box grown over every route vertex lying more than 1e-8 outside it.
KV_DRECT GetRouteBounds(CKVSmartConnector& connector);

// ---- queries (smart_connector_queries.cpp) ----
// What kind of drawable an object is, for exporters that draw each kind their own way.
inline constexpr int32_t kDrawablePlain = 0;
inline constexpr int32_t kDrawablePaint = 1;
inline constexpr int32_t kDrawableConnector = 3;
inline constexpr int32_t kDrawableSmartConnector = 4;
int32_t GetDrawableClass(CKVPlaceObject& object);
// True unless both coordinates of the begin (end) carry formulas gluing it to a whole shape.
bool HasStaticBegin(CKVPlaceObject& object);
bool HasStaticEnd(CKVPlaceObject& object);
// Vertex i of the route (parent coordinates) and whether the run ending there is vertical; the
// origin and false outside the route.
KV_DPOINT GetRoutePoint(CKVSmartConnector& connector, int32_t i);
bool IsVerticalRun(CKVSmartConnector& connector, int32_t i);
// A corner handle's vertex, or a segment handle's middle; the origin outside the route.
KV_DPOINT GetRouteHandlePoint(CKVSmartConnector& connector, const KVPlaceHandleHit& handle);
// False when the world point lies outside the connector's frame widened by the tolerances;
// otherwise true, with `out` set to the nearest point of a path segment whose box, so widened,
// holds the point (left alone when there is none).
bool SnapToPath(CKVSmartConnector& connector, const KV_DPOINT& point, double tx, double ty, KV_DPOINT& out);
// Whether the begin and the end leave their shapes in opposite router directions.
bool ExitDirectionsOpposite(CKVSmartConnector& connector);

// ---- line jumps (smart_connector_jumps.cpp) ----
// Whether some route record carries jumps.
bool HasJumps(CKVSmartConnector& connector);
// Hangs this connector's crossings with its sibling connectors on the segments the document's
// jump orientation names, then rebuilds the outlines of every connector that gained one.
void ComputeLineJumps(CKVSmartConnector& connector);
// The jumps and their outlines from the crossings, in the document's jump type and size; true
// when any record has jumps.
bool RebuildJumpOutlines(CKVSmartConnector& connector);
// Removes the crossings caused by the connector with that id, rebuilding the jumps of what is left.
void RemoveCrossingsOf(CKVSmartConnector& connector, int32_t crossingId);
// Removes this connector's crossings and jumps and the crossings it caused on its siblings.
void ClearLineJumps(CKVSmartConnector& connector);

// ---- route edits with undo (smart_connector_edit.cpp) ----
// Command 242 holding the middle of segment i, bit 0 of record i + 1 and i; null for an index
// outside the route.
std::unique_ptr<CKVCommand> MakeSegmentCommand(CKVSmartConnector& connector, int32_t index);
// Command 243 holding a copy of the route.
std::unique_ptr<CKVCommand> MakeRouteSnapshotCommand(CKVSmartConnector& connector);
// Puts a segment back where the payload says (recording the way back first), leaving the route
// hand-shaped.
void ApplySegmentCommand(CKVSmartConnector& connector, const KVSegmentPosition& position,
                         CKVCommandHistory* history);
// Replaces the route by the snapshot (recording the way back first), leaving it hand-shaped.
void ApplyRouteSnapshot(CKVSmartConnector& connector, const KVRouteDataVector& snapshot,
                        CKVCommandHistory* history);
// Moves the segment at the handle's vertex through the point (the view adjusting a route end);
// `userPlaced` goes on the record ending the moved segment. False when nothing moved.
bool MoveRouteVertex(CKVSmartConnector& connector, const KV_DPOINT& point, const KVPlaceHandleHit& handle,
                     bool userPlaced, CKVCommandHistory* history);
// Removes coincident vertices and merges the runs around them, recording the route first.
bool RemoveDuplicateVertices(CKVSmartConnector& connector, CKVCommandHistory* history);
// Records the route when some segment of it was placed by hand.
void RecordRouteIfEdited(CKVSmartConnector& connector, CKVCommandHistory* history);
