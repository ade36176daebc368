// A group as the owner of its members: the walk from member to member that leaves the group at
// its ends, the delete lock its members hold on it, and the frame its members live in.
#include "model/document/containers/containers.h"
#include "model/document/document.h"

CKVPaint* CKVGroup::GetNextMember(const CKVPaint* member) {
  if (member == nullptr) return CKVMasterGroup::GetNextMember(nullptr);
  const int32_t index = IndexOfMember(member);
  if (index >= 0 && index + 1 < GetPaintCount()) return GetPaintAt(index + 1);
  return GetNextSibling();
}

CKVPaint* CKVGroup::GetPrevMember(const CKVPaint* member) {
  if (member == nullptr) return CKVMasterGroup::GetPrevMember(nullptr);
  const int32_t index = IndexOfMember(member);
  if (index > 0) return GetPaintAt(index - 1);
  return GetPrevSibling();
}

bool CKVGroup::IsLocked(int32_t kind) {
  constexpr int32_t kDeleteLock = 7;
  if (CKVPaint::IsLocked(kind)) return true;
  if (kind != kDeleteLock) return false;
  for (int32_t i = 0; i < GetPaintCount(); ++i) {
    if (GetPaintAt(i)->IsLocked(kind)) return true;
  }
  return false;
}

int32_t CKVGroup::CanDelete() {
  constexpr int32_t kDeleteLock = 7;
  if (CKVPaint::IsLocked(kDeleteLock)) return kDeleteLocked;
  return IsLocked(kDeleteLock) ? kDeleteSomeMembersLocked : kDeleteFree;
}

namespace {

double DrawingScaleOf(CKVGroup& group) {
  CKVDocument* document = DocumentOf(group.GetDocument());
  return document != nullptr ? document->GetDrawingScale() : 1.0;
}

}  // namespace

double CKVGroup::GetContainerWidth() { return GetWidthCell().GetDouble() * DrawingScaleOf(*this); }

double CKVGroup::GetContainerHeight() { return GetHeightCell().GetDouble() * DrawingScaleOf(*this); }

double CKVGroup::GetOriginX() { return LocalToWorldPoint({0.0, 0.0}).x; }

double CKVGroup::GetOriginY() { return LocalToWorldPoint({0.0, 0.0}).y; }
