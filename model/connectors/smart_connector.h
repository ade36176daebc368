// The self-routing connector: its class, its own state and operations, its route, its options and
// when the route is recomputed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/connectors/connector.h"
#include "model/connectors/routing/route_data.h"

class CKVBinArch;
class CKVCommand;
class CKVCommandHistory;
class CKVPaintObjContainer;
class CKVMetaDC;
class CKVPaint;
class CKVPlaceObject;
class CKVTool;
struct KV_DQUAD;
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
  // The parts of that area the route's tries took in, when they left some of it out.
  std::vector<KV_DRECT> routeRegion;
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

// A connector that routes itself round the drawables between its ends.
class CKVSmartConnector : public CKVConnector {
 public:
  // model/connectors/smart_connector.cpp
  explicit CKVSmartConnector(CKVPaintOwner* container);
  ~CKVSmartConnector() override;
  CKVSmartConnector* AsSmartConnector() override { return this; }
  void Initialize() override;
  bool MarkChanged(CKVProperty* cell) override;
  bool OnChangesCommitted() override;
  // The connectors of its fan follow it.
  void RerouteAfterMove() override;
  void ClearChanged() override;
  // Takes this connector's crossings and jumps off the connectors it crossed.
  void OnDelete(CKVCommandHistory* history) override;
  // Routes when the route follows the router and then counts the route as not computed, so the
  // next path asks the router again.
  void BuildPath(std::vector<KV_DPOINT>& points) override;
  // The path as a repaint draws it: routed only when the route is not computed yet (a change of
  // an end or of an obstacle in its way clears that), then the route's points with their jumps.
  void CollectRoutePath(std::vector<KV_DPOINT>& points);
  void WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target) override;
  // An automatically glued end leaves its shape where a route gets out best.
  int32_t QueryGlueBegin() override;
  int32_t QueryGlueEnd() override;
  // Takes the other's route without its crossings and jumps.
  void CopyRouteFrom(const CKVSmartConnector& other);
  // The computed route no longer starts and ends where the end cells say.
  bool RouteEndsLeftTheirCells() const;
  // The local frame spans the route (widened by the jump size where jumps are drawn), the pen
  // and the shadow; without a route, the frame of the two ends (smart_connector_hit.cpp).
  void UpdateLocalFrame() override;
  KVSmartRouteState& GetRouteState() { return *m_routeState; }
  // model/connectors/smart_connector_draw.cpp: the route with its jumps, shadow and line ends; false for
  // an empty route or one not visible in the tool (flags bit 0 draws it regardless).
  bool Draw(CKVMetaDC& port, CKVTool& tool, uint32_t flags) override;
  // ---- hit tests, route handles and feedback (model/connectors/smart_connector_hit.cpp) ----
  CKVPlaceObject* HitTest(const KV_DQUAD& quad) override;
  CKVPlaceObject* HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) override;
  using CKVPlaceObject::HitTestRect;
  // Besides the ends: segment middles (0x48000 vertical, 0x88000 horizontal; index the segment)
  // and, for the connector tools 12 and 18, corners (0x4000, with 0x10000 on the first and
  // 0x20000 on the last); none under LockVertex.
  CKVPlaceObject* TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t tool,
                              KVPlaceHandleHit& hit) override;
  using CKVPaint::TrackHandle;
  CKVPlaceObject* IntersectsSegment(const KV_DPOINT& a, const KV_DPOINT& b) override;
  void DrawHandles(CKVTool& tool, int32_t toolId, int32_t defaultState,
                   const std::vector<KVPlaceHandleHit>& selection) override;
  void DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) override;
  // Unselected, the repaint area takes in jumps and rounded corners.
  double UnselectedMargin() const override { return 38.0; }
  // ---- route drags and moves (model/connectors/smart_connector_edit.cpp) ----
  // Drag modes 24 (the selected segment handles) and 25 (the first selected corner handle); the
  // placed object's own modes go through its BeginDrag, Drag and EndDrag. A corner drag may
  // rewrite its handle in `selection` (the corner's index after inserted jogs). 0 for other
  // modes.
  static constexpr int32_t kDragRouteSegments = 24;
  static constexpr int32_t kDragRouteCorner = 25;
  int32_t BeginDrag(CKVCommandHistory* history, int32_t mode, std::vector<KVPlaceHandleHit>& selection);
  // Mode 24 moves the segments by `step` (a displacement), mode 25 the corner to `step` (a
  // point); parent coordinates.
  int32_t Drag(const std::vector<KVPlaceHandleHit>& selection, KV_DPOINT step);
  // Ends a route drag, removing coincident vertices with undo; 0 in other modes.
  int32_t EndDrag(CKVCommandHistory* history);
  using CKVPaint::BeginDrag;
  using CKVPaint::Drag;
  using CKVPaint::EndDrag;
  // Both ends move; without "Flow Around Objects" the route moves with them and stays as it is.
  int32_t MoveEndsBy(KV_DPOINT delta) override;
  // An end glued provisionally while its handle is dragged does not move.
  int32_t MoveBeginBy(KV_DPOINT delta) override;
  int32_t MoveEndBy(KV_DPOINT delta) override;
  // A hand-shaped route is recorded before an end comes loose.
  int32_t UnglueBegin(CKVCommandHistory* history, bool apply) override;
  int32_t UnglueEnd(CKVCommandHistory* history, bool apply) override;
  // Without auto-routing the route drops its coincident vertices before the end is glued.
  int32_t ApplyGlueBegin(const KVGlueRequest* request) override;
  int32_t ApplyGlueEnd(const KVGlueRequest* request) override;
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindSmartConnector, kind);
  }
  int32_t GetKindCode() const override { return kKindSmartConnector; }

 protected:
  // Section 20: the connector's section 25, the options, the route records and the flow-around
  // byte (smart_connector_storage.cpp).
  void SerializeContent(CKVBinArch& archive) override;

 private:
  std::unique_ptr<KVSmartRouteState> m_routeState;
};

// Appends a new smart connector with the id to the container (which owns it) and initialises it.
CKVSmartConnector* CreateSmartConnector(CKVPaintObjContainer* container, int32_t objectId);
// The same, then both ends glued to the whole of the given shapes (either may be null).
CKVSmartConnector* CreateSmartConnectorBetween(CKVPaintObjContainer* container, int32_t objectId,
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
// their routes, which are those routing them again would give. `moveOnly` says the drawable
// only moved or changed size and its obstacle record stays: a connector whose route follows the
// route box's edge then routes again only when its route box changed.
void RerouteConnectorsTouchedBy(CKVPaint& moved, bool moveOnly = false);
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
