// Small queries on connectors: the drawable class, whether an end follows dynamic glue, the
// route's vertices and handle points, and snapping a point onto the drawn path.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/placed/end_points.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/smart_connector.h"

namespace {

// Opcodes of the functions that glue an end to a whole shape (ConnectBeginX to ConnectEndY).
constexpr int32_t kFirstDynamicGlueOpcode = 119;
constexpr int32_t kLastDynamicGlueOpcode = 122;

// Both bounds count, so one use of opcode 119, 120, 121 or 122 in the formula is enough.
bool UsesDynamicGlue(const CKVProperty& cell) {
  for (int32_t opcode = kFirstDynamicGlueOpcode; opcode <= kLastDynamicGlueOpcode; ++opcode) {
    if (cell.FormulaUsesOpcode(opcode)) return true;
  }
  return false;
}

// An end is dynamic only when both its x and its y cell use such a function. One cell alone, or an
// object without end points, counts as static.
bool HasStaticEnd(CKVPlaceObject& object, bool begin) {
  const CKVEndPoints* ends = object.GetEndPoints();
  if (ends == nullptr) return true;
  const CKVProperty& x = begin ? ends->beginX : ends->endX;
  const CKVProperty& y = begin ? ends->beginY : ends->endY;
  return !(UsesDynamicGlue(x) && UsesDynamicGlue(y));
}

constexpr double kSnapStraight = 0.001;

}  // namespace

// The order decides the result: an object that answers to several of these casts gets the class of
// the first one, so the narrower kinds must be asked before the wider.
int32_t GetDrawableClass(CKVPlaceObject& object) {
  if (object.AsSmartConnector() != nullptr) return kDrawableSmartConnector;
  if (object.AsConnector() != nullptr) return kDrawableConnector;
  if (object.AsPaint() != nullptr) return kDrawablePaint;
  return kDrawablePlain;
}

bool HasStaticBegin(CKVPlaceObject& object) { return HasStaticEnd(object, true); }

// Calls the two-argument helper above, not itself.
bool HasStaticEnd(CKVPlaceObject& object) { return HasStaticEnd(object, false); }

bool IsVerticalRun(CKVSmartConnector& connector, int32_t i) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  return i >= 0 && static_cast<size_t>(i) < route.size() && route[static_cast<size_t>(i)].IsVertical();
}

// An index out of range gives (0, 0), which a caller cannot tell from a vertex at the origin. The
// point is in the parent's coordinates.
KV_DPOINT GetRoutePoint(CKVSmartConnector& connector, int32_t i) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  if (i < 0 || static_cast<size_t>(i) >= route.size()) return {0.0, 0.0};
  return route[static_cast<size_t>(i)].point;
}

KV_DPOINT GetRouteHandlePoint(CKVSmartConnector& connector, const KVPlaceHandleHit& handle) {
  const KVRouteDataVector& route = connector.GetRouteState().route;
  const auto kind = static_cast<uint32_t>(handle.kind);
  const bool segment = kind == kHandleVerticalMiddle || kind == kHandleHorizontalMiddle;
  // A middle handle also needs the record after it. With four records the last valid index is 2
  // for a middle handle and 3 for a vertex.
  if (handle.index < 0 || static_cast<size_t>(handle.index) + (segment ? 1 : 0) >= route.size()) return {0.0, 0.0};
  const auto i = static_cast<size_t>(handle.index);
  if (!segment) return route[i].point;
  return {(route[i].point.x + route[i + 1].point.x) / 2, (route[i].point.y + route[i + 1].point.y) / 2};
}

// The result says only that the point lies within the frame grown by tx and ty. It is true even
// when no piece of the path is near enough, and `out` then keeps its old value, so callers should
// set it beforehand.
bool SnapToPath(CKVSmartConnector& connector, const KV_DPOINT& point, double tx, double ty, KV_DPOINT& out) {
  const KV_DRECT frame = connector.GetWorldFrameBounds();
  if (point.x < frame.left - tx || point.x > frame.right + tx || point.y < frame.top - ty ||
      point.y > frame.bottom + ty) {
    return false;
  }
  CKVPaintOwner* parent = connector.GetParentOwner();
  KV_DPOINT p = point;
  if (parent != nullptr) parent->WorldToLocal(p);
  std::vector<KV_DPOINT> path;
  connector.BuildPath(path);
  bool found = false;
  double best = 0.0;
  KV_DPOINT chosen;
  for (size_t i = 1; i < path.size(); ++i) {
    const KV_DPOINT& a = path[i - 1];
    const KV_DPOINT& b = path[i];
    if (a.x == b.x && a.y == b.y) continue;
    // Each piece has its own grown box, so a point inside the frame but far from the line snaps to
    // nothing.
    if (p.x < std::min(a.x, b.x) - tx || p.x > std::max(a.x, b.x) + tx || p.y < std::min(a.y, b.y) - ty ||
        p.y > std::max(a.y, b.y) + ty) {
      continue;
    }
    KV_DPOINT candidate;
    if (std::fabs(a.x - b.x) <= kSnapStraight) {
      // Clamping keeps the candidate on the piece: for (2, 0) to (2, 10), a point at (2.3, 12)
      // with ty 3 snaps to (2, 10).
      candidate = {a.x, std::clamp(p.y, std::min(a.y, b.y), std::max(a.y, b.y))};
    } else if (std::fabs(a.y - b.y) <= kSnapStraight) {
      candidate = {std::clamp(p.x, std::min(a.x, b.x), std::max(a.x, b.x)), a.y};
    } else {
      // A slanted piece of a rounded corner or a jump: the foot of the perpendicular, or the
      // nearer end when the foot falls outside the piece.
      const double dx = b.x - a.x, dy = b.y - a.y;
      // The foot's position as a fraction of the piece: from (0, 0) to (4, 4), the point (4, 0)
      // gives 16 / 32 = 0.5, hence (2, 2). The divisor cannot be zero, as both differences exceed
      // kSnapStraight here.
      const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
      if (t < 0.0 || t > 1.0) {
        candidate = std::hypot(p.x - a.x, p.y - a.y) <= std::hypot(p.x - b.x, p.y - b.y) ? a : b;
      } else {
        candidate = {a.x + t * dx, a.y + t * dy};
      }
    }
    const double distance = std::hypot(candidate.x - p.x, candidate.y - p.y);
    // On equal distances the earlier piece wins.
    if (!found || distance < best) {
      found = true;
      best = distance;
      chosen = candidate;
    }
  }
  if (found) {
    if (parent != nullptr) parent->LocalToWorld(chosen);
    out = chosen;
  }
  return true;
}
