// The geometry panel's values: one field of the size, position, ends or angle for every selected
// object, as one undo step; and the document's spline smoothness.
#include <QApplication>
#include <algorithm>
#include <cmath>

#include "model/document/document.h"
#include "model/document/view.h"
#include "model/placed/place_object.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "view/commands/editing_context.h"
#include "view/commands/panels/panel_value_support.h"

namespace {

// Points of the object's parent (where its pin and ends are measured) and of the page.
KV_DPOINT ParentToWorld(CKVPlaceObject& object, KV_DPOINT point) {
  // The object's local frame is the bridge in both helpers: a point goes from parent to local and
  // then from local to page, or the reverse, so the parent itself is never looked up. The result
  // follows the object's placement at the moment of the call.
  return object.LocalToWorldPoint(object.ParentToLocalPoint(point));
}
KV_DPOINT WorldToParent(CKVPlaceObject& object, KV_DPOINT point) {
  return object.LocalToParentPoint(object.WorldToLocalPoint(point));
}

// Pin and end setters take a whole point while the panel sends one number, so these cases read the
// current point, replace one coordinate and write the point back. The other coordinate keeps its
// value in the frame where it was read.
void ApplyGeometryKind(CKVPlaceObject& object, KVGeometryKind kind, double value, CKVCommandHistory* history) {
  switch (kind) {
    case KVGeometryKind::kWidth:
      object.ResizeWidth(history, value);
      break;
    case KVGeometryKind::kHeight:
      object.ResizeHeight(history, value);
      break;
    case KVGeometryKind::kPinX:
    case KVGeometryKind::kPinY: {
      // With the pin at (2, 3) in the parent, kPinX and a value of 5 give (5, 3), which is turned
      // into page coordinates because MovePinToWorld expects those.
      KV_DPOINT pin{object.GetPinXCell().GetDouble(), object.GetPinYCell().GetDouble()};
      (kind == KVGeometryKind::kPinX ? pin.x : pin.y) = value;
      const KV_DPOINT world = ParentToWorld(object, pin);
      object.MovePinToWorld(world.x, world.y, history);
      break;
    }
    case KVGeometryKind::kLocPinX:
    case KVGeometryKind::kLocPinY: {
      KV_DPOINT local{object.GetLocPinXCell().GetDouble(), object.GetLocPinYCell().GetDouble()};
      (kind == KVGeometryKind::kLocPinX ? local.x : local.y) = value;
      // The local pin is measured inside the object itself, so this point is passed on without any
      // conversion.
      object.MovePinTo(local, history);
      break;
    }
    case KVGeometryKind::kBeginX:
    case KVGeometryKind::kBeginY:
    case KVGeometryKind::kEndX:
    case KVGeometryKind::kEndY: {
      const bool begin = kind == KVGeometryKind::kBeginX || kind == KVGeometryKind::kBeginY;
      // The end is brought into the parent's frame before one coordinate is replaced. In a rotated
      // group, replacing the page x directly would move the end along the wrong axis.
      KV_DPOINT end = WorldToParent(object, begin ? object.GetWorldBegin() : object.GetWorldEnd());
      (kind == KVGeometryKind::kBeginX || kind == KVGeometryKind::kEndX ? end.x : end.y) = value;
      const KV_DPOINT world = ParentToWorld(object, end);
      if (begin) {
        object.SetBeginPoint(world.x, world.y, history);
      } else {
        object.SetEndPoint(world.x, world.y, history);
      }
      break;
    }
    case KVGeometryKind::kAngle:
      object.SetAngle(history, value);
      break;
    // ApplyGeometryValue handles smoothness before its loop, so this case only completes the
    // switch.
    case KVGeometryKind::kSplineSmoothness:
      break;
  }
}

// The document's smoothness for new spline points, a whole percentage. An unchanged value does
// nothing at all.
bool ApplySplineSmoothness(KVEditingContext& context, double value) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr || !std::isfinite(value)) return false;
  // Clamping comes before the cast, so a huge value cannot overflow the integer: 37.9 gives 37,
  // 140 gives 100 and -5 gives 0.
  const auto percent = static_cast<int32_t>(std::trunc(std::clamp(value, 0.0, 100.0)));
  if (percent == document->GetSplineSmoothing()) return true;
  document->SetSplineSmoothing(percent);
  return true;
}

bool ApplyGeometryValue(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const KVGeometryValue* geometry = record.Get<KVGeometryValue>();
  if (geometry == nullptr || !GeometryKindFromInt(static_cast<int32_t>(geometry->kind))) return false;
  if (geometry->kind == KVGeometryKind::kSplineSmoothness) return ApplySplineSmoothness(context, geometry->value);
  // A length or angle that is no number would leave the objects nowhere.
  if (!std::isfinite(geometry->value)) return false;
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return false;
  // Qt stacks override cursors, so each set needs one restore. The answer is kept to make both
  // calls agree.
  const bool waitCursor = QApplication::instance() != nullptr;
  if (waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  {
    KVPanelEdit edit(context, *document, true);
    for (KVSelectionEntry& entry : context.GetSelectionList()) {
      if (entry.object == nullptr) continue;
      edit.Touch(entry.object);
      // The same absolute value goes to every object: a pin x of 5 puts each pin at 5 in its own
      // parent, which can be different page positions.
      ApplyGeometryKind(*entry.object, geometry->kind, geometry->value, edit.History());
    }
    edit.Finish();
  }
  if (waitCursor) QApplication::restoreOverrideCursor();
  return true;
}

}  // namespace

std::vector<KVViewDataRow> PanelGeometryDataRows() {
  return {{kGeometryPanelId, kGeometryPanelId, ApplyGeometryValue}};
}
