// Snapping of moved objects: each moved object offers its corners (or line ends) and, second in
// rank, its edge middles and centre; the best snap of either group shifts the whole move. Above
// a handful of objects only the corners of their common box are tried.
#include "view/tools/drag/view_move_snap.h"

#include <QGuiApplication>
#include <cmath>
#include <limits>
#include <vector>

#include "model/document/document.h"
#include "model/placed/guide.h"
#include "model/placed/place_object.h"
#include "shell/base_view.h"
#include "view/tools/rules/snap_rules.h"
#include "view/tools/tool_host.h"

namespace {

// The best snap found so far in one group; a negative distance means no point of the group has
// snapped yet.
struct MoveSnapBest {
  KV_DPOINT adjustment{0.0, 0.0};
  int32_t kind = kSnapNothing;
  double distance = -1.0;
};

}  // namespace

// Returns only the step since the last call, so the `carry` written here has to come back
// unchanged with the next one. The Shift branch returns before any snapping and leaves
// `currentRaw` as it was.
KV_DPOINT SnappedMoveDelta(KVToolHost& host, KV_DPOINT& currentRaw, KV_DPOINT& carry) {
  const KV_DPOINT pressRaw = host.GetPressPoint().raw;
  // With the press at x 10 and the last step at 14, carry is -4; a pointer now at 15 gives 5 - 4 =
  // 1.
  KV_DPOINT d{currentRaw.x - pressRaw.x + carry.x, currentRaw.y - pressRaw.y + carry.y};
  // A drag pressed with Shift stays on one axis even after the key is let go.
  const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) ||
                     (host.GetPressModifiers() & kModifierShift) != 0;
  if (shift) {
    // Along the dominant axis only; switching axes takes the other one back to the press.
    const double dx = currentRaw.x - pressRaw.x;
    const double dy = currentRaw.y - pressRaw.y;
    KV_DPOINT result{0.0, 0.0};
    if (std::fabs(dy) > std::fabs(dx)) {
      // From a press at (0, 0) and a last step to (5, 0), carry is (-5, 0); a pointer at (5, 6)
      // then gives (-5, 6) and leaves carry at (0, -6). Equal distances go to the horizontal
      // branch.
      result = {carry.x, dy + carry.y};
      carry = {0.0, pressRaw.y - currentRaw.y};
    } else {
      result = {dx + carry.x, carry.y};
      carry = {pressRaw.x - currentRaw.x, 0.0};
    }
    return result;
  }
  if (host.IsSnapActive()) {
    MoveSnapBest corners;
    MoveSnapBest middles;
    auto offer = [&](MoveSnapBest& best, KV_DPOINT point) {
      const KV_DPOINT candidate{point.x + d.x, point.y + d.y};
      KV_DPOINT snapped = candidate;
      const int32_t kind = host.SnapPointKind(snapped);
      // A higher kind wins however far its snap reaches; within one kind the shorter shift wins,
      // and a tie keeps the point offered first.
      if (kind == kSnapNothing || kind < best.kind) return;
      const double distance = std::hypot(snapped.x - candidate.x, snapped.y - candidate.y);
      if (kind == best.kind && !(distance < best.distance)) return;
      best = {{snapped.x - candidate.x, snapped.y - candidate.y}, kind, distance};
    };
    const std::vector<CKVPlaceObject*> objects = host.DraggedObjects();
    if (static_cast<int64_t>(objects.size()) > host.GetDocument()->GetSnapOneByOneLimit()) {
      // The extremes start reversed, so the first handle point sets all four sides. On this path
      // `middles` stays empty.
      double left = std::numeric_limits<double>::max(), top = left;
      double right = -left, bottom = -left;
      for (CKVPlaceObject* object : objects) {
        for (int32_t handle : {0, 2, 4, 6}) {
          const KV_DPOINT p = object->LocalToWorldPoint(object->GetHandlePoint(handle));
          left = std::min(left, p.x);
          right = std::max(right, p.x);
          top = std::min(top, p.y);
          bottom = std::max(bottom, p.y);
        }
      }
      for (KV_DPOINT corner : {KV_DPOINT{left, top}, KV_DPOINT{left, bottom}, KV_DPOINT{right, bottom},
                               KV_DPOINT{right, top}}) {
        offer(corners, corner);
      }
    } else {
      for (CKVPlaceObject* object : objects) {
        if (object->IsOneDimensional()) {
          offer(corners, object->GetWorldBegin());
          offer(corners, object->GetWorldEnd());
        } else {
          for (int32_t handle : {0, 2, 4, 6}) offer(corners, object->LocalToWorldPoint(object->GetHandlePoint(handle)));
        }
        for (int32_t handle : {1, 3, 5, 7}) offer(middles, object->LocalToWorldPoint(object->GetHandlePoint(handle)));
        offer(middles, object->LocalToWorldPoint(object->GetLocalCentre()));
      }
    }
    // A guide snaps by its position, and only across its line.
    for (CKVGuide* guide : host.GetSelectedGuides()) {
      const bool horizontal = guide->GetAngleCell().GetDouble() == 0.0;
      const KV_DPOINT at = guide->ServiceLocalToWorld({0.0, 0.0});
      const KV_DPOINT candidate{at.x + d.x, at.y + d.y};
      KV_DPOINT snapped = candidate;
      const int32_t kind = host.SnapPointKind(snapped);
      if (kind == kSnapNothing || kind < corners.kind) continue;
      // For a horizontal guide a snap shift of (3, 2) counts as (0, 2) with distance 2, and it
      // competes in the corners' group.
      const KV_DPOINT across = horizontal ? KV_DPOINT{0.0, snapped.y - candidate.y}
                                          : KV_DPOINT{snapped.x - candidate.x, 0.0};
      const double distance = std::hypot(across.x, across.y);
      if (kind == corners.kind && !(distance < corners.distance)) continue;
      corners = {across, kind, distance};
    }
    KV_DPOINT adjustment{0.0, 0.0};
    // At equal kind the corners win even when a middle is nearer; middles need a higher kind.
    if (corners.distance >= 0.0 && corners.kind >= middles.kind) {
      adjustment = corners.adjustment;
    } else if (middles.distance >= 0.0) {
      adjustment = middles.adjustment;
    }
    d = {d.x + adjustment.x, d.y + adjustment.y};
    // Shifting the pointer point too makes carry hold the snapped place, so the next step takes
    // the adjustment back before snapping afresh. Press 10, pointer 15 and adjustment 2 leave
    // carry at -7; a pointer at 16 then steps 6 - 7 = -1.
    currentRaw = {currentRaw.x + adjustment.x, currentRaw.y + adjustment.y};
  }
  carry = {pressRaw.x - currentRaw.x, pressRaw.y - currentRaw.y};
  return d;
}
