// The glue-target search over a container's members: connection points first, then sides and
// whole shapes of two-dimensional members, lines last.
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"

namespace {

// The view option that shows (and offers) the connection points of group members.
constexpr int32_t kViewGroupConnectionPoints = 0x10;

}  // namespace

CKVPlaceObject* CKVMasterGroup::FindGlueTarget(KV_DPOINT tolerance, KV_DPOINT point,
                                               KVHandleRef& glue, bool forward) {
  CKVDocument* document = DocumentOf(GetDocument());
  const bool intoGroups =
      document != nullptr && (document->GetViewFlags() & kViewGroupConnectionPoints) != 0;
  std::vector<CKVPaint*> members;
  const int32_t count = GetPaintCount();
  for (int32_t i = 0; i < count; ++i) members.push_back(GetPaintAt(forward ? i : count - 1 - i));

  for (CKVPaint* member : members) {
    KVHandleRef found = glue;
    CKVPlaceObject* target = member->FindConnectionPointAt(tolerance, point, found);
    if (target == nullptr) continue;
    if (member->AsGroup() != nullptr) {
      // A group glues as a whole unless its members' points are on offer.
      CKVObject* answered = target->AsPaint();
      const bool whole = answered != nullptr && answered->AsGroup() != nullptr &&
                         target->GetParent() == GetOwnerObject();
      if (intoGroups ? found.kind != KVHandleRef::kConnectionPoint : !whole) continue;
    }
    glue = found;
    return target;
  }
  bool anyLine = false;
  for (CKVPaint* member : members) {
    if (member->IsOneDimensional()) {
      anyLine = true;
      continue;
    }
    if (CKVPlaceObject* target = member->FindSideGlueAt(tolerance, point, glue)) return target;
  }
  if (!anyLine) return nullptr;
  for (CKVPaint* member : members) {
    if (!member->IsOneDimensional()) continue;
    if (CKVPlaceObject* target = member->FindSideGlueAt(tolerance, point, glue)) return target;
  }
  return nullptr;
}
