/*
 * Keeps guide ids in the order of selection and looks them up among the given page's service
 * objects on each query, so an id without a matching guide yields nothing but stays stored until
 * Clear.
 */
#include "view/selection/guide_selection.h"

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/placed/guide.h"

std::vector<CKVGuide*> CKVGuideSelection::Guides(const CKVPage& page) const {
  std::vector<CKVGuide*> guides;
  for (int32_t id : m_ids) {
    for (const auto& service : page.ServiceObjects()) {
      if (service->GetId() == id && service->IsKindOf(kKindGuide)) {
        guides.push_back(static_cast<CKVGuide*>(service.get()));
        break;
      }
    }
  }
  return guides;
}

bool CKVGuideSelection::Contains(const CKVPage& page, const CKVGuide& guide) const {
  for (CKVGuide* selected : Guides(page)) {
    if (selected == &guide) return true;
  }
  return false;
}

bool CKVGuideSelection::Add(const CKVPage& page, CKVGuide& guide) {
  if (Contains(page, guide) || !guide.IsSelectable()) return false;
  m_ids.push_back(guide.GetId());
  return true;
}

bool CKVGuideSelection::Clear() {
  // Ids whose guide is gone count too: the answer tells whether ids were stored, not whether
  // guides were found.
  if (m_ids.empty()) return false;
  m_ids.clear();
  return true;
}
