/*
 * Walks an object and a group's nested members to take their cells out of the change tracker or to
 * recompile their formulas. Both walks handle the object itself first and then the flat list that
 * the collector builds.
 */
#include "model/document/member_cells.h"

#include "model/document/containers/containers.h"
#include "model/text/text_block.h"

namespace kvdoc {

// An explicit stack replaces recursion. A group is listed before its own members, the starting
// container is not listed, and the pointers are borrowed, so they hold just while the members stay
// alive.
std::vector<CKVCommonObj*> CollectMembersDeep(CKVMasterGroup& container) {
  std::vector<CKVCommonObj*> members;
  std::vector<CKVMasterGroup*> pending{&container};
  while (!pending.empty()) {
    CKVMasterGroup* next = pending.back();
    pending.pop_back();
    for (const auto& paint : next->Children()) {
      members.push_back(paint.get());
      if (CKVGroup* group = paint->AsGroup()) pending.push_back(group);
    }
    for (const auto& service : next->ServiceObjects()) members.push_back(service.get());
  }
  return members;
}

namespace {

void ReleaseOwnCells(CKVCommonObj& object, CKVCommandHistory* history) {
  object.OnDelete(history);
  if (CKVPaint* paint = object.AsPaint()) {
    // The text block has cells of its own, which need a separate call; a paint without one is
    // skipped.
    if (CKVText* text = paint->FindTextBlock()) text->OnDelete(history);
  }
}

}  // namespace

void ReleaseMemberCells(CKVCommonObj& object, CKVCommandHistory* history) {
  ReleaseOwnCells(object, history);
  CKVPaint* paint = object.AsPaint();
  if (CKVGroup* group = paint != nullptr ? paint->AsGroup() : nullptr) {
    for (CKVCommonObj* member : CollectMembersDeep(*group)) ReleaseOwnCells(*member, history);
  }
}

void RebindMemberFormulas(CKVCommonObj& object) {
  object.RecompileFormulas(&object, nullptr);
  CKVPaint* paint = object.AsPaint();
  if (CKVGroup* group = paint != nullptr ? paint->AsGroup() : nullptr) {
    for (CKVCommonObj* member : CollectMembersDeep(*group)) member->RecompileFormulas(member, nullptr);
  }
}

}  // namespace kvdoc
