/*
 * Starts a drag of the selected drawables out of the view, and removes selected guides that were
 * dragged onto a ruler. Both work on the context's current selection and, once they have acted,
 * invalidate the whole view. The drag carries the pointer's offset from the objects in a form that
 * does not depend on the drawing scale, so the drop target can apply its own.
 */
#include "view/dragdrop/view_drag_out.h"

#include <QPoint>

#include <unordered_set>
#include <vector>

#include "documents/kalven_doc.h"
#include "documents/server_item.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/guide.h"
#include "shell/base_view.h"
#include "shell/clipboard/drag_info.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_commands.h"

namespace {

// The selected drawables in the stacking order of the shown page (or group).
std::vector<CKVPaint*> DraggedSelection(KVEditingContext& context) {
  // The set only answers membership; the order comes from walking the container below. A selected
  // drawable that is not a direct member of the shown container is left out.
  std::unordered_set<CKVPaint*> selected;
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr) selected.insert(paint);
  }
  std::vector<CKVPaint*> objects;
  CKVMasterGroup* shown = context.GetShownContainer();
  if (shown == nullptr || selected.empty()) return objects;
  for (int32_t i = 0; i < shown->GetPaintCount(); ++i) {
    CKVPaint* member = shown->GetPaintAt(i);
    if (selected.contains(member)) objects.push_back(member);
  }
  return objects;
}

}  // namespace

bool StartDragOut(KVEditingContext& context, POINT device) {
  CKVDocument* model = context.GetDocument();
  CKalvenDoc* document = CKalvenDoc::FromModel(model);
  if (model == nullptr || document == nullptr) return false;
  const std::vector<CKVPaint*> objects = DraggedSelection(context);
  if (objects.empty()) return false;
  CKVSrvrItem item(*document);
  item.SetObjects(objects);
  KV_DRECT bounds{};
  item.ComputeBounds(bounds);
  const KV_DPOINT pointer = context.DeviceToModel(device);
  const double scale = model->GetDrawingScale() != 0.0 ? model->GetDrawingScale() : 1.0;
  KVDragInfo info;
  info.kind = kDragKindObjects;
  // With scale 2, a left edge at 10 and the pointer at 16, this gives -3. The drop target
  // multiplies it by its own drawing scale and adds it to its pointer.
  info.grabX = (bounds.left - pointer.x) / scale;
  info.grabY = (bounds.top - pointer.y) / scale;
  // The descriptor keeps what fits its field of the name.
  if (objects.size() == 1) info.name = objects.front()->GetNameCell().GetText();
  bool deleteSource = false;
  item.BeginDrag(&context.GetWindow(), objects, info, QPoint(0, 0), nullptr, &deleteSource);
  // The target may have placed, moved or deleted objects of this document.
  if (deleteSource) kvcmd::DeleteSelection(context, false);
  context.InvalidateAll();
  context.UpdateDirtyArea();
  return true;
}

bool RemoveGuidesDraggedToRuler(KVEditingContext& context, bool topRuler) {
  CKVDocument* model = context.GetDocument();
  const std::vector<CKVGuide*> guides = context.GetSelectedGuides();
  if (model == nullptr || guides.empty() || kvcmd::HasCopyableSelection(context.GetSelectionList())) return false;
  std::vector<CKVGuide*> removed;
  for (CKVGuide* guide : guides) {
    // Only an angle of exactly 0.0 counts as horizontal.
    const bool horizontal = guide->GetAngleCell().GetDouble() == 0.0;
    if (horizontal == topRuler && !guide->IsOnLockedLayer()) removed.push_back(guide);
  }
  // Still true when each guide is locked or belongs to the other ruler; no user action is opened
  // then.
  if (removed.empty()) return true;
  // The selection lets go of the guides before they are removed. The loop runs on its own list, so
  // clearing does not disturb it.
  context.ClearGuideSelection();
  model->BeginUserAction(true);
  for (CKVGuide* guide : removed) {
    CKVMasterGroup* holder = guide->GetContainer();
    if (holder != nullptr) model->RemoveServiceObject(*guide, *holder, true);
  }
  model->EndUserAction(true);
  context.InvalidateAll();
  context.UpdateDirtyArea();
  return true;
}
