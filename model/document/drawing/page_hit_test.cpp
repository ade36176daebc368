// The point test over a container's members: a group asks each member from the top down, a page
// asks only the members its hit index finds under the point. The repaint finds the members near
// a changed area through the same index.
#include "model/document/containers/containers.h"
#include "model/base/draw/tool.h"
#include "model/document/drawing/page_hit_index.h"
#include "model/text/text_block.h"

CKVPlaceObject* CKVMasterGroup::HitTestMembersRect(const CKVTool& tool, const KV_DPOINT& point) {
  for (int32_t i = GetPaintCount() - 1; i >= 0; --i) {
    if (CKVPlaceObject* hit = GetPaintAt(i)->HitTestRect(tool, point)) return hit;
  }
  return nullptr;
}

CKVPlaceObject* CKVGroup::HitTestRect(const CKVTool& tool, const KV_DPOINT& point) {
  if (!IsHitTestable()) return nullptr;
  if (CKVText* text = FindTextBlock(); text != nullptr && text->HitTestText(point) != nullptr) return this;
  return HitTestMembersRect(tool, point);
}

CKVPlaceObject* CKVPage::HitTestMembersRect(const CKVTool& tool, const KV_DPOINT& point) {
  if (!m_hitIndex) m_hitIndex = std::make_unique<KVPageHitIndex>(*this);
  return m_hitIndex->HitTopmost(tool, point);
}

const std::vector<CKVPaint*>& CKVPage::MembersNear(const KV_DRECT& box, double reach,
                                                   double reachPerWeight) {
  if (!m_hitIndex) m_hitIndex = std::make_unique<KVPageHitIndex>(*this);
  return m_hitIndex->MembersNear(box, reach, reachPerWeight);
}

void CKVPage::NoteMemberAreaChanged(CKVObject* object) {
  if (!m_hitIndex) return;
  // Climb to the member of this page that holds the object.
  const CKVObject* page = GetOwnerObject();
  while (object != nullptr && object != page) {
    CKVSIOwner* owner = object->AsSIOwner();
    CKVObject* parent = owner != nullptr ? owner->GetParent() : nullptr;
    if (parent == page) {
      if (CKVPaint* member = object->AsPaint()) m_hitIndex->NoteChanged(member);
      return;
    }
    object = parent;
  }
}

void CKVPage::OnMemberEntered(CKVPaint* member) {
  AdoptMemberScripts(*member);
  if (m_hitIndex) m_hitIndex->NoteEntered(member);
}

void CKVPage::OnMemberLeaving(CKVPaint* member) {
  if (m_hitIndex) m_hitIndex->NoteLeft(member);
}
