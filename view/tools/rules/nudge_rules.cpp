// The grid correction is kept along the step's axis only, so a step never moves the selection
// sideways; the window moves by the selection's size so the selection shows again whole.
#include "view/tools/rules/nudge_rules.h"

#include <algorithm>
#include <cmath>

#include "model/drawables/paint/paint.h"
#include "view/interaction/part_drag_modes.h"
#include "view/tools/tool_host.h"
#include "view/tools/rules/vertex_rules.h"

namespace {

// The snap's correction kept only along the step's axis.
KV_DPOINT AlongStepAxis(KV_DPOINT point, KV_DPOINT snapped, bool horizontal) {
  return horizontal ? KV_DPOINT{snapped.x - point.x, 0.0} : KV_DPOINT{0.0, snapped.y - point.y};
}

bool IsNudgedPartKind(int32_t kind) { return kind == kPartPin || kind == kPartControl || IsVertexKind(kind); }

}  // namespace

// The handle's point comes in local coordinates, so it is turned into world coordinates before the
// snap. The result is only the correction at the present place; the step itself is not in it.
KV_DPOINT NudgeEdgeCorrection(KVToolHost& host, CKVPlaceObject& object, int32_t handleCode, bool horizontal) {
  KV_DPOINT point = object.GetHandlePoint(handleCode);
  object.LocalToWorld(point);
  return AlongStepAxis(point, host.SnapPoint(point), horizontal);
}

// Vertices go first, in one drag for all of them through NudgeMarkedVertices; the other parts then
// move one by one in the loop. The answer is true as soon as one part was found, even if the
// snap's correction cancelled its step.
bool NudgeMarkedParts(KVToolHost& host, KVSelectionEntry& entry, KV_DPOINT offset, bool toGrid, bool horizontal,
                      CKVCommandHistory* history) {
  CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
  if (paint == nullptr) return false;
  // The tool decides the set: with the Connection Point tool only connection points move, with any
  // other tool the vertices, pins and control handles, never both sets in one call.
  const bool connectionPoints = host.GetToolId() == kToolConnectionPoint;
  bool marked = !connectionPoints && NudgeMarkedVertices(host, entry, offset, toGrid, horizontal, history);
  // A copy: a moved part may change the entry's marks.
  const std::vector<KVPartMark> marks = entry.marks;
  for (const KVPartMark& mark : marks) {
    KV_DPOINT point{0.0, 0.0};
    if (connectionPoints) {
      // A mark for which the object gives no point is passed over and does not count as marked.
      if (mark.kind != kPartConnection || !paint->GetConnectionPointWorld(mark.a, point)) continue;
    } else if (mark.kind == kPartPin) {
      point = paint->GetWorldPin();
    } else if (mark.kind != kPartControl || !paint->GetControlPointWorld(mark.a, point)) {
      continue;
    }
    marked = true;
    KV_DPOINT step = offset;
    if (toGrid) {
      // Measured where the part is now, before the step: with an offset of 1, a part at x 10.3
      // that snaps to 10 gets a step of 0.7 and lands on 11.
      const KV_DPOINT correction = AlongStepAxis(point, host.SnapPoint(point), horizontal);
      step = {step.x + correction.x, step.y + correction.y};
    }
    if (connectionPoints) {
      paint->OffsetConnectionPoint(step, mark.a, history);
    } else if (mark.kind == kPartPin) {
      paint->MovePinToWorld(point.x + step.x, point.y + step.y, history);
    } else {
      // A control point is set to a local position, while a connection point takes the step and a
      // pin its new world position, so only this branch converts.
      KV_DPOINT local{point.x + step.x, point.y + step.y};
      paint->WorldToLocal(local);
      paint->MoveControlPoint(local, mark.a, history);
    }
  }
  return marked;
}

bool HasNudgedPartMarks(KVToolHost& host, const KVSelectionEntry& entry) {
  if (host.GetToolId() == kToolConnectionPoint) {
    return std::any_of(entry.marks.begin(), entry.marks.end(),
                       [](const KVPartMark& mark) { return mark.kind == kPartConnection; });
  }
  return std::any_of(entry.marks.begin(), entry.marks.end(),
                     [](const KVPartMark& mark) { return IsNudgedPartKind(mark.kind); });
}

// Works in device units: one object still touching the window ends it without a scroll, otherwise
// the union of all the boxes sets the distance.
void KeepNudgedSelectionInSight(KVToolHost& host, KV_DPOINT offset) {
  const RECT client = host.GetClientRectDevice();
  const std::vector<KVSelectionEntry>& selection = host.GetSelectionList();
  if (client.right <= client.left || client.bottom <= client.top || selection.empty()) return;
  bool any = false;
  KV_DRECT bounds{0.0, 0.0, 0.0, 0.0};
  for (const KVSelectionEntry& entry : selection) {
    const KV_DRECT box = entry.object->GetWorldBounds();
    const POINT a = host.ModelToDevice({box.left, box.top});
    const POINT b = host.ModelToDevice({box.right, box.bottom});
    // The corners are sorted after the conversion, because an axis may run the other way on the
    // screen and swap two sides.
    const RECT device{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // Still (partly) in the window: nothing to do.
    if (device.right >= client.left && device.left <= client.right && device.bottom >= client.top &&
        device.top <= client.bottom) {
      return;
    }
    if (!any) {
      bounds = {static_cast<double>(device.left), static_cast<double>(device.top),
                static_cast<double>(device.right), static_cast<double>(device.bottom)};
      any = true;
    } else {
      bounds = {std::min(bounds.left, static_cast<double>(device.left)),
                std::min(bounds.top, static_cast<double>(device.top)),
                std::max(bounds.right, static_cast<double>(device.right)),
                std::max(bounds.bottom, static_cast<double>(device.bottom))};
    }
  }
  if (!any) return;
  // The window moves by the selection's size plus a margin, the way the selection went.
  constexpr double kMargin = 50.0;
  const double width = bounds.right - bounds.left + 2.0 * kMargin;
  const double height = bounds.bottom - bounds.top + 2.0 * kMargin;
  // The offset is in model terms; the axes' directions on the screen turn it into the scroll's.
  const POINT origin = host.ModelToDevice({0.0, 0.0});
  const POINT far = host.ModelToDevice({1000.0, 1000.0});
  const double xDirection = (far.x < origin.x ? -1.0 : 1.0) * (offset.x < 0.0 ? -1.0 : 1.0);
  const double yDirection = (far.y < origin.y ? -1.0 : 1.0) * (offset.y < 0.0 ? -1.0 : 1.0);
  // An axis the step did not use is not scrolled. A selection 200 wide gives a width of 300, so a
  // step to the left, where x grows to the right on the screen, scrolls by -300.
  const int32_t dx = offset.x == 0.0 ? 0 : static_cast<int32_t>(xDirection * width);
  const int32_t dy = offset.y == 0.0 ? 0 : static_cast<int32_t>(yDirection * height);
  if (dx == 0 && dy == 0) return;
  host.ScrollBy(dx, dy);
}
