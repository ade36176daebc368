/*
 * Keeps a self-routing connector's route in step with its ends and options, and turns the route's
 * records into a path. Changes only mark the route: MarkChanged and the option setters clear
 * routeComputed, and RecomputeRoute does the work later, at commit or when a path is asked for.
 * Both places call it only while kSmartRouteFollowsRouter is set, which leaves a hand-shaped route
 * alone. Option changes record undo commands, and replaying those goes through the same setters.
 */
#include "model/connectors/smart_connector.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/drawables/paint/paint_container.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/end_points.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property_ids.h"

CKVSmartConnector::CKVSmartConnector(CKVPaintOwner* container)
    : CKVConnector(container), m_routeState(std::make_unique<KVSmartRouteState>()) {}

CKVSmartConnector::~CKVSmartConnector() = default;

// The container takes ownership, so the returned pointer is only borrowed. Initialize runs last,
// when the connector has its id and already belongs to the container.
CKVSmartConnector* CreateSmartConnector(CKVPaintObjContainer* container, int32_t objectId) {
  if (container == nullptr) return nullptr;
  auto owned = std::make_unique<CKVSmartConnector>(container->GetOwnerInterface());
  owned->SetId(objectId);
  CKVSmartConnector* connector = owned.get();
  container->AppendPaint(std::move(owned));
  connector->Initialize();
  return connector;
}

CKVSmartConnector* CreateSmartConnectorBetween(CKVPaintObjContainer* container, int32_t objectId,
                                               CKVPaint* beginShape, CKVPaint* endShape) {
  CKVSmartConnector* connector = CreateSmartConnector(container, objectId);
  if (connector != nullptr) connector->GlueEndsToShapes(beginShape, endShape);
  return connector;
}

// Glue info and end points are made to exist before the formulas that name BeginX to EndY are set.
// The document's flow-around setting is only a starting value; SetFlowAroundObjects changes it per
// connector later.
void CKVSmartConnector::Initialize() {
  KVSmartRouteState& state = *m_routeState;
  state.routeComputed = false;
  CKVArrowDrawPaint::Initialize();
  if (CKVDocumentServices* document = GetDocument(); document != nullptr && document->GetFlowAroundObjects()) {
    state.options |= kSmartFlowAround;
  }
  EnsureGlueInfo(nullptr, nullptr);
  EnsureEndPoints();
  SetOneDimensional(nullptr);
  state.flags |= kSmartRouteFollowsRouter;
  // The frame is the axis-aligned box of the two ends.
  const std::u16string texts[] = {u"ABS(EndX-BeginX)", u"ABS(EndY-BeginY)", u"0", u"(BeginX+EndX)*0.5",
                                  u"(BeginY+EndY)*0.5"};
  CKVDoubleProp* cells[] = {&GetWidthCell(), &GetHeightCell(), &GetAngleCell(), &GetPinXCell(), &GetPinYCell()};
  const KVPropertyId ids[] = {kPropWidth, kPropHeight, kPropAngle, kPropGPinX, kPropGPinY};
  // The three arrays run in step: cell, id and text. Begin (2, 3) and end (10, 9) give width 8,
  // height 6, angle 0 and pin (6, 6).
  for (size_t i = 0; i < 5; ++i) SetFormula(nullptr, cells[i], ids[i], &texts[i], true);
  RemoveFormulaRecorded(nullptr, &GetLocPinXCell(), kPropLocPinX);
  RemoveFormulaRecorded(nullptr, &GetLocPinYCell(), kPropLocPinY);
}

bool CKVSmartConnector::MarkChanged(CKVProperty* cell) {
  const CKVEndPoints* ends = GetEndPoints();
  const bool endCell = ends != nullptr && (cell == &ends->beginX || cell == &ends->beginY ||
                                           cell == &ends->endX || cell == &ends->endY);
  // Changes to other cells leave the route as it is. An end cell or the move event hands even a
  // hand-shaped route back to the router, since the follow flag is set here.
  if (endCell || cell == &GetEventMoveCell()) {
    m_routeState->flags |= kSmartChanged | kSmartRouteFollowsRouter | kSmartJumpsStale;
    m_routeState->routeComputed = false;
  }
  return CKVConnector::MarkChanged(cell);
}

bool CKVSmartConnector::OnChangesCommitted() {
  // The route stays computed until an end, an option or an obstacle in its area changes. An end
  // that moves again within one user action is noted only once; the route's own ends show it.
  if ((m_routeState->flags & kSmartRouteFollowsRouter) != 0 && RouteEndsLeftTheirCells()) {
    m_routeState->routeComputed = false;
  }
  if ((m_routeState->flags & kSmartRouteFollowsRouter) != 0) RecomputeRoute(*this);
  // Routing is done before the base class commits and the frame is updated after it, so the answer
  // is held in between.
  const bool answer = CKVConnector::OnChangesCommitted();
  // The placement has its new values now: the frame follows the route through them.
  UpdateLocalFrame();
  return answer;
}

bool CKVSmartConnector::RouteEndsLeftTheirCells() const {
  const CKVEndPoints* ends = GetEndPoints();
  const KVRouteDataVector& route = m_routeState->route;
  if (ends == nullptr || route.empty()) return false;
  // The route runs from the end point (first record) to the begin point (last record).
  const KV_DPOINT end = route.front().point;
  const KV_DPOINT begin = route.back().point;
  // No tolerance is applied: the slightest difference counts as having left.
  return end.x != ends->endX.GetDouble() || end.y != ends->endY.GetDouble() ||
         begin.x != ends->beginX.GetDouble() || begin.y != ends->beginY.GetDouble();
}

void CKVSmartConnector::ClearChanged() {
  // The route flag is left alone: a drawable that moved in this flush may have asked for a new
  // route after this connector's own commit.
  CKVConnector::ClearChanged();
}

void CKVSmartConnector::OnDelete(CKVCommandHistory* history) {
  ClearLineJumps(*this);
  CKVConnector::OnDelete(history);
}

void CKVSmartConnector::BuildPath(std::vector<KV_DPOINT>& points) {
  CollectRoutePath(points);
  // Cleared only after collecting; clearing it first would make this very call route again.
  if ((m_routeState->flags & kSmartRouteFollowsRouter) != 0) m_routeState->routeComputed = false;
}

void CKVSmartConnector::CollectRoutePath(std::vector<KV_DPOINT>& points) {
  if ((m_routeState->flags & kSmartRouteFollowsRouter) != 0) RecomputeRoute(*this);
  points.clear();
  const KVRouteDataVector& route = m_routeState->route;
  for (size_t i = 0; i < route.size(); ++i) {
    // A record's jumps lie on the run ending at its point, so their outlines go in before that
    // point; record 0 ends no run. Two records with one jump on record 1 give point 0, the
    // outline, point 1.
    if (i > 0 && (route[i].flags & kRouteHasJumps) != 0) {
      for (const KVRouteRun& jump : route[i].jumps) points.insert(points.end(), jump.outline.begin(), jump.outline.end());
    }
    points.push_back(route[i].point);
  }
}

void CKVSmartConnector::WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target) {
  CKVEndPoints& ends = EnsureEndPoints();
  ends.beginX.SetDouble(begin.x);
  ends.beginY.SetDouble(begin.y);
  ends.endX.SetDouble(end.x);
  ends.endY.SetDouble(end.y);
  // Width, height and angle get the values that the formulas from Initialize give for the same
  // ends, and the frame is updated from them before the begin is glued.
  GetWidthCell().SetDouble(std::fabs(begin.x - end.x));
  GetHeightCell().SetDouble(std::fabs(begin.y - end.y));
  GetAngleCell().SetDouble(0.0);
  UpdateLocalFrame();
  GlueDrawnBegin(*this, target);
}

// Works on a copy, so the other connector keeps its jumps. routeComputed, the stored sides and the
// obstacle bookkeeping are not taken over.
void CKVSmartConnector::CopyRouteFrom(const CKVSmartConnector& other) {
  KVRouteDataVector route = other.m_routeState->route;
  for (KVRouteData& record : route) {
    record.flags &= ~kRouteHasJumps;
    record.crossings.clear();
    record.jumps.clear();
  }
  m_routeState->route = std::move(route);
  m_routeState->options = other.m_routeState->options;
  m_routeState->flags = other.m_routeState->flags;
}

// ---- options ----

// Commands 242 and 243 (smart_connector_edit.cpp).
bool ReplayRouteEditCommand(CKVCommand& command, CKVCommandHistory* history);

namespace {

// Setting the value already held records no undo step and keeps the route. Otherwise the command
// holds the old bit: switching on stores 0, and replaying that with a history switches off and
// stores 1.
void SetOption(CKVSmartConnector& connector, CKVCommandHistory* history, bool value, uint8_t bit, int32_t command) {
  uint8_t& options = connector.GetRouteState().options;
  const bool old = (options & bit) != 0;
  if (old == value) return;
  if (history != nullptr) history->AddCommand(MakeInPlaceCommand(command, &connector, old ? 1u : 0u));
  options = static_cast<uint8_t>(value ? options | bit : options & ~bit);
  connector.GetRouteState().routeComputed = false;
}

}  // namespace

void SetAutoRoutingDisabled(CKVSmartConnector& connector, CKVCommandHistory* history, bool value) {
  SetOption(connector, history, value, kSmartAutoRoutingDisabled, kCmdDisableAutoRouting);
}

void SetFlowAroundObjects(CKVSmartConnector& connector, CKVCommandHistory* history, bool value) {
  // Must be read before SetOption changes the bit; afterwards old and new would agree.
  const bool changed = ((connector.GetRouteState().options & kSmartFlowAround) != 0) != value;
  SetOption(connector, history, value, kSmartFlowAround, kCmdFlowAroundObjectsOption);
  if (!changed) return;
  // The ends recalculate, which marks the route for recomputation.
  if (CKVEndPoints* ends = connector.GetEndPoints()) {
    for (CKVDoubleProp* cell : {&ends->beginX, &ends->beginY, &ends->endX, &ends->endY}) connector.QueueRecalc(cell);
  }
}

bool ReplaySmartConnectorCommand(CKVCommand& command, CKVCommandHistory* history) {
  if (ReplayRouteEditCommand(command, history)) return true;
  const int32_t type = command.GetType();
  if (type != kCmdFlowAroundObjectsOption && type != kCmdDisableAutoRouting) return false;
  CKVObject* target = command.GetTarget();
  CKVSmartConnector* connector = target != nullptr ? target->AsSmartConnector() : nullptr;
  // True says that the command was of a type handled here, not that anything changed, so a target
  // that is no smart connector still gives true.
  if (connector == nullptr) return true;
  const bool value = command.GetValue() != 0;
  if (type == kCmdFlowAroundObjectsOption) {
    SetFlowAroundObjects(*connector, history, value);
  } else {
    SetAutoRoutingDisabled(*connector, history, value);
  }
  return true;
}

// ---- route geometry ----

KV_DPOINT GetRouteCenterPoint(CKVSmartConnector& connector) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  const size_t n = route.size();
  if (n < 2) return connector.GetWorldPin();
  // The middle is counted in vertices, not measured along the route: 5 records give vertex 2, 4
  // give the midpoint between vertices 1 and 2.
  KV_DPOINT middle = route[n / 2].point;
  if (n % 2 == 0) {
    middle = {(route[n / 2 - 1].point.x + route[n / 2].point.x) * 0.5,
              (route[n / 2 - 1].point.y + route[n / 2].point.y) * 0.5};
  }
  // Route points are in parent coordinates; without a parent the point is returned unconverted.
  if (CKVPaintOwner* parent = connector.GetParentOwner()) parent->LocalToWorld(middle);
  return middle;
}

KV_DRECT GetEndPointBounds(CKVSmartConnector& connector) {
  const KV_DPOINT b = connector.GetWorldBegin();
  const KV_DPOINT e = connector.GetWorldEnd();
  // Either end may have the smaller coordinate, so each edge is picked separately: begin (10, 3)
  // and end (2, 9) give 2, 3, 10, 9.
  return {std::min(b.x, e.x), std::min(b.y, e.y), std::max(b.x, e.x), std::max(b.y, e.y)};
}

// Reads the stored route without computing it; an empty one gives just the box of the ends.
KV_DRECT GetRouteBounds(CKVSmartConnector& connector) {
  KV_DRECT box = GetEndPointBounds(connector);
  constexpr double kSlack = 1e-8;
  for (const KVRouteData& record : connector.GetRouteState().route) {
    const KV_DPOINT& p = record.point;
    // A vertex within kSlack of an edge leaves it in place, and one further out becomes the edge:
    // with right at 10, 10.5 widens the box and 10 + 1e-9 does not.
    if (p.x < box.left - kSlack) box.left = p.x;
    if (p.x > box.right + kSlack) box.right = p.x;
    if (p.y < box.top - kSlack) box.top = p.y;
    if (p.y > box.bottom + kSlack) box.bottom = p.y;
  }
  return box;
}
