// The self-routing connector's own state and operations: its route, its options and when the
// route is recomputed. The class is declared with the other drawables in model/paint.h.
#pragma once

#include <cstdint>

#include "model/geometry/plane_geometry.h"
#include "model/routing/route_data.h"

class CKVCommand;
class CKVCommandHistory;
class CKVMasterGroup;
class CKVPaint;
class CKVSmartConnector;

// Options bits and their undo commands (payload: the old bit).
inline constexpr uint8_t kSmartAutoRoutingDisabled = 0x01;
inline constexpr uint8_t kSmartFlowAround = 0x02;
inline constexpr int32_t kCmdFlowAroundObjectsOption = 274;
inline constexpr int32_t kCmdDisableAutoRouting = 275;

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
};

// Appends a new smart connector with the id to the container (which owns it) and initialises it.
CKVSmartConnector* CreateSmartConnector(CKVMasterGroup* container, int32_t objectId);
// The same, then both ends glued to the whole of the given shapes (either may be null).
CKVSmartConnector* CreateSmartConnectorBetween(CKVMasterGroup* container, int32_t objectId,
                                               CKVPaint* beginShape, CKVPaint* endShape);

void SetAutoRoutingDisabled(CKVSmartConnector& connector, CKVCommandHistory* history, bool value);
void SetFlowAroundObjects(CKVSmartConnector& connector, CKVCommandHistory* history, bool value);
// Replays commands 274 and 275; false for other commands.
bool ReplaySmartConnectorCommand(CKVCommand& command, CKVCommandHistory* history);

// Routes the connector unless its route already counts as computed for this pass: through the
// router, or the plain route with auto-routing off or when the router finds nothing.
void RecomputeRoute(CKVSmartConnector& connector);
// The middle of the route in world coordinates; the pin's world point below two records.
KV_DPOINT GetRouteCenterPoint(CKVSmartConnector& connector);
// The box of the two end points (world).
KV_DRECT GetEndPointBounds(CKVSmartConnector& connector);
// That box grown over every route vertex lying more than 1e-8 outside it.
KV_DRECT GetRouteBounds(CKVSmartConnector& connector);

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
