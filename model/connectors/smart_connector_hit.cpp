// A self-routing connector under the pointer: hit tests along its route, the route's corner and
// segment handles (found and drawn), and the feedback drawn while the route or the connector is
// dragged. The route is kept in parent coordinates; the pointer and the handles are world points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/connectors/connector.h"
#include "model/cells/objects/document_services.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/placed/end_points.h"
#include "model/base/geometry/quad.h"
#include "model/base/model_context.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/smart_connector.h"
#include "model/text/text_block.h"

namespace {

// Index passed to IsLocked. While this lock is set, TrackHandle finds no corner or segment
// handles, and DrawHandles shows them with the locked glyph.
constexpr int32_t kLockVertex = 14;
constexpr int32_t kCornerGlyph = 64;
constexpr int32_t kSegmentGlyph = 32;

// Gives one point per record in the same order, so an index into the result is also an index into
// the route. Callers rely on this when they read a record's flags or direction next to its point.
// Without a parent the stored points are used as they are.
std::vector<KV_DPOINT> WorldRoute(CKVSmartConnector& connector) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  std::vector<KV_DPOINT> points;
  points.reserve(route.size());
  CKVPaintOwner* parent = connector.GetParentOwner();
  for (const KVRouteData& record : route) {
    KV_DPOINT p = record.point;
    if (parent != nullptr) parent->LocalToWorld(p);
    points.push_back(p);
  }
  return points;
}

KV_DPOINT Middle(const KV_DPOINT& a, const KV_DPOINT& b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

// With "Disable Auto-Routing" a four-record route whose inner records coincide is a plain Z not
// yet opened: it offers no segment handles.
bool ClosedPlainZ(const KVSmartRouteState& state) {
  const KVRouteDataVector& route = state.route;
  // The coordinates are compared exactly, so even the smallest distance between the two inner
  // records counts as opened.
  return route.size() == 4 && (state.options & kSmartAutoRoutingDisabled) != 0 &&
         route[1].point.x == route[2].point.x && route[1].point.y == route[2].point.y;
}

uint32_t SegmentHandleKind(const KVRouteDataVector& route, size_t i) {
  // The direction of the segment from i to i + 1 is stored in the record at its end. The caller
  // must keep i + 1 inside the route.
  return route[i + 1].IsHorizontal() ? kHandleHorizontalMiddle : kHandleVerticalMiddle;
}

bool RouteSelectionHolds(const std::vector<KVPlaceHandleHit>& selection, uint32_t bit, int32_t index) {
  return std::any_of(selection.begin(), selection.end(), [&](const KVPlaceHandleHit& h) {
    return (static_cast<uint32_t>(h.kind) & bit) != 0 && h.index == index;
  });
}

// Tests the bounding box of the segment, widened on each side, not the distance to the line. For
// (0, 0) to (10, 0) with a tolerance of 2, the point (12, 2) is inside. For an axis-parallel
// segment this is close enough; a slanted one needs a further test. The slack absorbs rounding at
// the edges.
bool InWidenedBox(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p, double tx, double ty) {
  constexpr double kSlack = 1e-8;
  return std::min(a.x, b.x) - tx - kSlack <= p.x && p.x <= std::max(a.x, b.x) + tx + kSlack &&
         std::min(a.y, b.y) - ty - kSlack <= p.y && p.y <= std::max(a.y, b.y) + ty + kSlack;
}

}  // namespace

CKVPlaceObject* CKVSmartConnector::HitTest(const KV_DQUAD& quad) {
  if (!IsHitTestable()) return nullptr;
  // The text counts as part of the connector: a hit on it returns the connector itself, so the
  // caller cannot tell the two apart. It must be shown, not hidden and not empty.
  if (CKVText* text = FindTextBlock(); text != nullptr && GetShowTextCell().GetBool() && !text->IsHidden() &&
                                       text->GetTextLength() > 0 && text->HitTest(quad) != nullptr) {
    return this;
  }
  const std::vector<KV_DPOINT> points = WorldRoute(*this);
  for (size_t i = 1; i < points.size(); ++i) {
    // The end points are tested too, because a segment lying wholly inside the quad crosses none
    // of its sides.
    if (quad.ContainsPoint(points[i - 1]) || quad.ContainsPoint(points[i]) ||
        quad.IntersectsSegment(points[i - 1], points[i])) {
      return this;
    }
  }
  return nullptr;
}

CKVPlaceObject* CKVSmartConnector::HitTestRect(const CKVTool& tool, const KV_DPOINT& worldPoint) {
  if (!IsHitTestable()) return nullptr;
  if (CKVText* text = FindTextBlock(); text != nullptr && GetShowTextCell().GetBool() &&
                                       text->HitTestText(worldPoint) != nullptr) {
    return this;
  }
  const KV_DPOINT tolerance = tool.GetHitTolerance();
  const KVRouteDataVector& route = m_routeState->route;
  // The segments of a longer route are axis-parallel, so the widened box decides alone. Two
  // records or fewer are treated as one straight line between the connector's ends, which may be
  // slanted and is tested further below.
  if (route.size() > 2) {
    const std::vector<KV_DPOINT> points = WorldRoute(*this);
    for (size_t i = 1; i < points.size(); ++i) {
      if (InWidenedBox(points[i - 1], points[i], worldPoint, tolerance.x, tolerance.y)) return this;
    }
    return nullptr;
  }
  if (GetEndPoints() == nullptr) return nullptr;
  const KV_DPOINT p = WorldToLocalPoint(worldPoint);
  const KV_DPOINT a = WorldToLocalPoint(GetWorldBegin());
  const KV_DPOINT b = WorldToLocalPoint(GetWorldEnd());
  if (!InWidenedBox(a, b, p, tolerance.x, tolerance.y)) return nullptr;
  constexpr double kLineReach = 25.0;
  // The cross product divided by the length is the distance from the line. For a = (0, 0), b =
  // (30, 40) and p = (0, 10) it is 300 / 50 = 6, which is within reach.
  const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  // A cross product other than zero means that a and b differ, so the division never meets a zero
  // length. Zero means p is in line with both ends, or the ends coincide, and the test below
  // decides.
  if (cross != 0.0) return std::fabs(cross) / length < kLineReach ? this : nullptr;
  const bool between = std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
                       p.y <= std::max(a.y, b.y);
  return between ? this : nullptr;
}

CKVPlaceObject* CKVSmartConnector::TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, int32_t tool,
                                               KVPlaceHandleHit& hit) {
  const bool routeTool = IsEndHandleTool(tool);
  // This tool looks for connection points only and never reaches the route's handles.
  if (tool == 13) return FindShownConnectionPoint(tolerance, worldPoint, hit);
  if (!routeTool) return tool == 1 ? CKVConnector::TrackHandle(tolerance, worldPoint, tool, hit) : nullptr;
  const KVRouteDataVector& route = m_routeState->route;
  const bool vertexLocked = IsLocked(kLockVertex);
  const std::vector<KV_DPOINT> points = WorldRoute(*this);
  const size_t count = route.size();
  if (!vertexLocked && count > 3) {
    if (ClosedPlainZ(*m_routeState)) return nullptr;
    // The first and last segments are tied to the ends and have no handle. Five records offer the
    // segments 1 and 2. DrawHandles uses the same range, and the two must stay in step or a drawn
    // handle could not be grabbed.
    for (size_t i = 1; i + 2 < count; ++i) {
      if (ConnectorHandleUnder(Middle(points[i], points[i + 1]), tolerance, worldPoint)) {
        hit = {static_cast<int32_t>(SegmentHandleKind(route, i)), static_cast<int32_t>(i)};
        return this;
      }
    }
  }
  // The ends come before the corners, the corners before the control points.
  KVPlaceHandleHit endOrControl;
  // The base result goes into its own variable because a control handle has to wait until the
  // corners have been tried.
  CKVPlaceObject* found = CKVConnector::TrackHandle(tolerance, worldPoint, tool, endOrControl);
  if (found != nullptr && endOrControl.kind != KVHandleRef::kControlHandle) {
    hit = endOrControl;
    return this;
  }
  if ((tool == 12 || tool == 18) && !vertexLocked && count > 2) {
    for (size_t i = 1; i + 1 < count; ++i) {
      if (!ConnectorHandleUnder(points[i], tolerance, worldPoint)) continue;
      uint32_t kind = kHandleCorner;
      // With three records the single corner is both first and last, and is marked as first only.
      // BeginDrag has a separate step for that short route.
      if (i == 1) {
        kind |= kHandleFirstCorner;
      } else if (i == count - 2) {
        kind |= kHandleLastCorner;
      }
      hit = {static_cast<int32_t>(kind), static_cast<int32_t>(i)};
      return this;
    }
  }
  // Only a control handle can be left here, and it wins now that no corner was under the pointer.
  if (found != nullptr) hit = endOrControl;
  return found;
}

CKVPlaceObject* CKVSmartConnector::IntersectsSegment(const KV_DPOINT& a, const KV_DPOINT& b) {
  const std::vector<KV_DPOINT> points = WorldRoute(*this);
  for (size_t i = 1; i < points.size(); ++i) {
    // Only the route itself is tested, not the text. The segment from a to b has to be in world
    // coordinates like the route points.
    if (SegmentsIntersect(points[i - 1], points[i], a, b)) return this;
  }
  return nullptr;
}

void CKVSmartConnector::DrawHandles(CKVTool& tool, int32_t toolId, int32_t defaultState,
                                    const std::vector<KVPlaceHandleHit>& selection) {
  const bool routeTool = toolId == 0 || toolId == 8 || toolId == 10 || toolId == 12 || toolId == 18 || toolId == 19;
  if (!routeTool) {
    CKVConnector::DrawHandles(tool, toolId, defaultState, selection);
    return;
  }
  const KVRouteDataVector& route = m_routeState->route;
  const bool vertexLocked = IsLocked(kLockVertex);
  const std::vector<KV_DPOINT> points = WorldRoute(*this);
  const size_t count = route.size();
  // The lock outranks the selection: a selected handle on a locked connector still gets the locked
  // glyph.
  auto routeState = [&](uint32_t bit, size_t i) {
    if (vertexLocked) return kGlyphLocked;
    return RouteSelectionHolds(selection, bit, static_cast<int32_t>(i)) ? kGlyphSelected : defaultState;
  };
  if ((toolId == 12 || toolId == 18) && count > 2) {
    // Corners are drawn before the base handles, so that an end handle at the same place lies on
    // top, matching the order in which TrackHandle prefers them.
    for (size_t i = 1; i + 1 < count; ++i) tool.DrawHandleGlyph(points[i], kCornerGlyph, routeState(kHandleCorner, i), true);
  }
  CKVConnector::DrawHandles(tool, toolId, defaultState, selection);
  if (count < 4 || ClosedPlainZ(*m_routeState)) return;
  for (size_t i = 1; i + 2 < count; ++i) {
    tool.DrawHandleGlyph(Middle(points[i], points[i + 1]), kSegmentGlyph, routeState(0x8000, i), true);
  }
}

void CKVSmartConnector::DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t flags) {
  const bool whole = ModelContext().useWysiwyg;
  const int32_t mode = GetDragMode();
  const KVRouteDataVector& route = m_routeState->route;
  if (mode == kDragRouteSegments || mode == kDragRouteCorner) {
    std::vector<POINT> device;
    for (const KV_DPOINT& p : WorldRoute(*this)) device.push_back(tool.ModelToDevicePoint(p, true));
    if (whole) {
      // ApplyLayerColor may change the colour of the line part, so the connector's own colour is
      // kept here and put back after drawing. The pen reads the colour after that call.
      const KV_COLOR keptColor = GetLinePart().GetColor();
      ApplyLayerColor();
      CKVPen pen;
      pen.SetPattern(GetLinePart().GetPattern());
      pen.SetWeight(GetLinePart().GetWeight());
      pen.SetColor(GetLinePart().GetColor());
      CKVPen* previous = port.SelectPen(&pen);
      for (size_t i = 1; i < route.size(); ++i) {
        // The flag on record i stands for the segment from i - 1 to i, so only the segments that
        // the drag moves or stretches are drawn.
        if ((route[i].flags & kRouteRedraw) == 0) continue;
        port.BeginPath(0);
        port.PathMoveToPoint(device[i - 1]);
        port.PathLineToPoint(device[i]);
        port.EndPath();
        port.StrokePath();
      }
      // The pen is local to this block, so the port must let go of it before the block ends.
      port.SelectPen(previous);
      GetLinePart().color.SetColor(keptColor);
    }
    // Runs with or without the stroked pass above; when both run, these lines go over it with the
    // port's previous pen.
    for (size_t i = 1; i < route.size(); ++i) {
      if ((route[i].flags & kRouteRedraw) == 0) continue;
      port.MoveToPoint(device[i - 1]);
      port.LineToPoint(device[i]);
    }
    DrawTextDragFeedback(port, tool);
    return;
  }
  const bool textMode = mode == 1 || mode == 5 || mode == 7 || mode == 9;
  if (whole || textMode) {
    CKVConnector::DrawDragFeedback(port, tool, flags);
    return;
  }
  if (!ModelContext().dragOutlines) {
    DrawFrameFeedback(port, tool);
  } else if (!route.empty()) {
    // The test for an empty route above protects points[0].
    const std::vector<KV_DPOINT> points = WorldRoute(*this);
    port.BeginPath(0);
    port.PathMoveToPoint(tool.ModelToDevicePoint(points[0], true));
    for (size_t i = 1; i < points.size(); ++i) port.PathLineToPoint(tool.ModelToDevicePoint(points[i], true));
    port.EndPath();
    port.StrokePath();
  }
  DrawTextDragFeedback(port, tool);
}

void CKVSmartConnector::UpdateLocalFrame() {
  const KVRouteDataVector& route = m_routeState->route;
  if (route.empty()) {
    CKVConnector::UpdateLocalFrame();
    return;
  }
  CKVDocumentServices* document = GetDocument();
  const int32_t orientation = document != nullptr ? document->GetLineJumpOrient() : 0;
  // The document is used without a null test because a missing one leaves the orientation at 0,
  // which never takes this branch.
  const double jump = orientation == 1 || orientation == 2 ? document->GetLineJumpSize() : 0.0;
  // Starts as an inside-out box, so the first record replaces both corners.
  KV_DPOINT min{1e101, 1e101};
  KV_DPOINT max{-1e101, -1e101};
  for (const KVRouteData& record : route) {
    const KV_DPOINT p = ParentToLocalPoint(record.point);
    // The jump size widens the box on all four sides of each record, whichever way its segment
    // runs.
    min = {std::min(min.x, p.x - jump), std::min(min.y, p.y - jump)};
    max = {std::max(max.x, p.x + jump), std::max(max.y, p.y + jump)};
  }
  // The route runs from the end point (first record) to the begin point (last record).
  AddLineEndSquares(min, max, ParentToLocalPoint(route.back().point), ParentToLocalPoint(route.front().point));
  if (!GetLinePart().IsNull()) {
    // The full weight is added on each side, not half of it. A weight of 20 at a drawing scale of
    // 2 widens the box by 40 each way.
    const double o = GetLinePart().GetWeight() * (document != nullptr ? document->GetDrawingScale() : 1.0);
    min = {min.x - o, min.y - o};
    max = {max.x + o, max.y + o};
  }
  // The shadow comes last because it has to start from a box that already includes jumps, line
  // ends and line weight.
  AddShadowExtent(min, max);
  SetLocalFrame({min.x, min.y, max.x, max.y});
}
