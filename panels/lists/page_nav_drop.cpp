/*
 * Places dragged objects on a page and, for a move, removes the originals. DropObjectsOnPage
 * unpacks the object block, places its contents and calls RemoveMovedSelection, all in one user
 * action. The two small queries tell a caller whether the data fits and whether to copy.
 */
#include "panels/lists/page_nav_drop.h"

#include <QMimeData>
#include <QString>

#include "model/document/containers/containers.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/paint/paint.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"

namespace {

QString PageNavDropMime(std::string_view mime) { return QString::fromLatin1(mime.data(), static_cast<qsizetype>(mime.size())); }

// A member that is all its group holds stays: the group would be left empty.
bool IsSoleMemberOfGroup(CKVPaint& paint) {
  CKVMasterGroup* holder = paint.GetContainer();
  return holder != nullptr && holder->AsGroup() != nullptr && holder->GetPaintCount() == 1;
}

void RemoveMovedSelection(CKVDocument& document, CKVView& view) {
  std::vector<CKVPaint*> moved;
  for (const KVSelectionEntry& entry : view.GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    // Objects that may not be deleted freely stay where they are, so a move can leave some
    // originals behind.
    if (paint == nullptr || IsSoleMemberOfGroup(*paint) || paint->CanDelete() != CKVPaint::kDeleteFree) continue;
    moved.push_back(paint);
  }
  // Removing drops each object from the selection, so the list is taken first.
  for (CKVPaint* paint : moved) {
    if (CKVMasterGroup* holder = paint->GetContainer()) document.RemovePaint(*paint, *holder, true);
  }
}

}  // namespace

bool PageNavDropCopies(Qt::DropAction action, const KVDragInfo& info) {
  // Either sign is enough: with Qt::MoveAction the drag's own copy flag still makes it a copy.
  return (action & Qt::CopyAction) != 0 || (info.flags & kDragFlagCopy) != 0;
}

bool HasPageNavDropFormats(const QMimeData& data) {
  return data.hasFormat(PageNavDropMime(kMimeObject)) && data.hasFormat(PageNavDropMime(kMimeDragInfo));
}

bool DropObjectsOnPage(CKVDocument& document, CKVPage& page, const std::vector<uint8_t>& objectBlock, bool copy) {
  if (objectBlock.empty() || document.GetPageIndex(&page) < 0) return false;
  KVPackedObjectSet set;
  ReadStoredObjectSet(document, objectBlock, set, &page, false);
  KV_DPOINT pins{0.0, 0.0};
  int32_t count = 0;
  for (const KVDetachedObject& object : set.objects) {
    CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
    if (paint == nullptr) continue;
    const KV_DPOINT pin = paint->GetWorldPin();
    pins.x += pin.x;
    pins.y += pin.y;
    ++count;
  }
  // Nothing placeable ends the drop before a user action opens, and guards the division below.
  // Pins at (2, 4) and (6, 8) give the point (4, 6).
  if (count == 0) return false;
  const KV_DPOINT point{pins.x / count, pins.y / count};
  document.BeginUserAction(true);
  for (CKVPaint* placed : document.PlacePaints(set, page, &point, true)) {
    if (placed != nullptr) placed->UpdateLocalFrame();
  }
  if (!copy) {
    // Removal follows the active view's selection, not the block's contents, and comes after the
    // new objects are placed.
    if (CKVView* view = document.GetActiveView()) RemoveMovedSelection(document, *view);
  }
  document.EndUserAction(true);
  document.RedrawViews();
  return true;
}
