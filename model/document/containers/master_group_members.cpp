/*
 * Removes and reorders the members of a container and draws new groups into it; drawables and
 * service objects sit in two separate lists. Removal takes positions counted from 1 and answers
 * with the count left, so a refused removal shows as an unchanged count. Reordering takes
 * positions counted from 0 and answers 1 for a move, 0 for none. When the container lies in a
 * document, removal is handed to it; otherwise the object is taken out and destroyed here.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/containers/master_group.h"
#include "model/drawables/paint/paint.h"
#include "script/program.h"
#include "script/vm/script_machine.h"

namespace {

// The member's program is executing (also when suspended below a call into another program).
// A program whose top-level code has finished stays loaded but is no longer on the stack.
bool IsPaintScriptRunning(CKVPaint& paint) {
  CBProgram* program = paint.GetScriptProgram();
  return program != nullptr && GetScriptMachine().IsProgramActive(program);
}

template <class T>
void DestroyRemoved(std::unique_ptr<T> object) {
  if (!object) return;
  object->Clear(true);
  object.reset();
}

// The list must not be empty, or the upper bound would be -1, below the lower one; both callers
// have checked `from` against the count first. With three members, 9 becomes 2 and -4 becomes 0.
template <class T>
int32_t ClampedTarget(int32_t to, const std::vector<std::unique_ptr<T>>& list) {
  return std::clamp(to, 0, static_cast<int32_t>(list.size()) - 1);
}

}  // namespace

CKVPaint* CKVMasterGroup::GetShapeAt(int32_t index) const { return GetPaintAt(index - 1); }

CKVServiceObj* CKVMasterGroup::GetServObjAt(int32_t index) const {
  return GetServiceObjAt(index - 1);
}

int32_t CKVMasterGroup::RemoveShapeAt(int32_t index) {
  CKVPaint* paint = GetShapeAt(index);
  if (paint == nullptr || IsPaintScriptRunning(*paint)) return GetPaintCount();
  if (CKVGroup* group = paint->AsGroup()) {
    // The members go first, by the same rules and at any depth. When one of them is running, the
    // group stays, but its other members are already gone by then.
    group->RemoveAllShapes();
    // A member of the group still running keeps the group.
    if (group->GetPaintCount() > 0) return GetPaintCount();
  }
  // Through the document when there is one: the views let go and the id is released.
  if (CKVDocument* document = DocumentOf(GetDocument())) {
    document->RemovePaint(*paint, *this, false);
    return GetPaintCount();
  }
  std::unique_ptr<CKVPaint> removed;
  RemovePaint(paint, removed);
  DestroyRemoved(std::move(removed));
  return GetPaintCount();
}

int32_t CKVMasterGroup::RemoveShapeById(int32_t id) {
  for (int32_t i = 0; i < GetPaintCount(); ++i) {
    if (GetPaintAt(i)->GetId() == id) return RemoveShapeAt(i + 1);
  }
  return GetPaintCount();
}

void CKVMasterGroup::RemoveAllShapes() {
  // Runs from the last position down, so a removal shifts none of the positions still to come, and
  // a shape that refuses to go does not stop the rest.
  for (int32_t i = GetPaintCount(); i >= 1; --i) RemoveShapeAt(i);
}

int32_t CKVMasterGroup::RemoveServObjAt(int32_t index) {
  CKVServiceObj* object = GetServObjAt(index);
  if (object == nullptr) return GetServiceObjCount();
  if (CKVDocument* document = DocumentOf(GetDocument())) {
    document->RemoveServiceObject(*object, *this, false);
    return GetServiceObjCount();
  }
  std::unique_ptr<CKVServiceObj> removed;
  RemoveServiceObject(object, removed);
  DestroyRemoved(std::move(removed));
  return GetServiceObjCount();
}

int32_t CKVMasterGroup::RemoveServObjById(int32_t id) {
  for (int32_t i = 0; i < GetServiceObjCount(); ++i) {
    if (GetServiceObjAt(i)->GetId() == id) return RemoveServObjAt(i + 1);
  }
  return GetServiceObjCount();
}

void CKVMasterGroup::RemoveAllServObjs() {
  for (int32_t i = GetServiceObjCount(); i >= 1; --i) RemoveServObjAt(i);
}

int32_t CKVMasterGroup::ReorderShape(int32_t from, int32_t to) {
  if (from == to || from < 0 || from >= GetPaintCount() || GetPaintAt(from) == nullptr) return 0;
  to = ClampedTarget(to, Children());
  // The target counts in the list as it is after the detach: moving 0 to 2 in A, B, C leaves B, C,
  // and attaching at 2 gives B, C, A.
  AttachAt(to, DetachAt(from));
  return 1;
}

int32_t CKVMasterGroup::ReorderServObj(int32_t from, int32_t to) {
  if (from == to || from < 0 || from >= GetServiceObjCount()) return 0;
  to = ClampedTarget(to, ServiceObjects());
  std::unique_ptr<CKVServiceObj> object;
  RemoveServiceObject(GetServiceObjAt(from), object);
  InsertAt(to, std::move(object));
  return 1;
}

int32_t CKVMasterGroup::ReorderShapeById(int32_t id, int32_t targetId) {
  if (id == targetId) return 0;
  int32_t from = -1;
  int32_t to = -1;
  for (int32_t i = 0; i < GetPaintCount(); ++i) {
    if (GetPaintAt(i)->GetId() == id) from = i;
    if (GetPaintAt(i)->GetId() == targetId) to = i;
  }
  if (from < 0 || to < 0) return 0;
  AttachAt(to, DetachAt(from));
  return 1;
}

int32_t CKVMasterGroup::ReorderServObjById(int32_t id, int32_t targetId) {
  if (id == targetId) return 0;
  int32_t from = -1;
  int32_t to = -1;
  for (int32_t i = 0; i < GetServiceObjCount(); ++i) {
    if (GetServiceObjAt(i)->GetId() == id) from = i;
    if (GetServiceObjAt(i)->GetId() == targetId) to = i;
  }
  if (from < 0 || to < 0) return 0;
  return ReorderServObj(from, to);
}

CKVGroup* CKVMasterGroup::DrawGroup(const KV_DPOINT& a, const KV_DPOINT& b) {
  // Asked before an id is drawn, so a refusal for nesting depth uses up none.
  if (!CanHoldGroupLevels(1)) return nullptr;
  const int32_t id = NewObjectId();
  if (id == 0) return nullptr;
  // The corners may come in any order: (2, 6) and (10, 2) give the centre (6, 4), width 8 and
  // height 4.
  const KV_DPOINT centre{a.x + (b.x - a.x) / 2.0, a.y + (b.y - a.y) / 2.0};
  std::unique_ptr<CKVGroup> group =
      CKVGroup::CreateGroup(this, id, centre, std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  CKVGroup* drawn = group.get();
  AppendPaint(std::move(group));
  return drawn;
}
