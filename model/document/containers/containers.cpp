/*
 * Implements the lookups and the clean-up of pages and groups, both of which keep their members in
 * the CKVMasterGroup base. A lookup tries the object's own data first and then goes outward: a
 * page to its document, a group to its CKVPaint side. A page may have no document, and then
 * answers null or 0.
 */
#include "model/document/containers/containers.h"

#include <new>

#include "model/base/app_strings.h"
#include "model/document/document.h"
#include "model/base/number_text.h"
#include "model/document/drawing/page_hit_index.h"

// ---- page ----

CKVPage::~CKVPage() { CKVMasterGroup::Clear(false); }

std::unique_ptr<CKVPage> CKVPage::CreatePage(int32_t id, CKVDocument* document) {
  std::unique_ptr<CKVPage> page(new (std::nothrow) CKVPage(id, document));
  if (!page) return nullptr;
  page->m_name.SetText(GetAppString(kAppStringPage) + FormatDecimalText(id));
  return page;
}

CKVDocumentServices* CKVPage::GetDocument() { return m_document; }

CKVChangeTracker* CKVPage::GetChangeTracker() {
  return m_document != nullptr ? m_document->GetChangeTracker() : nullptr;
}

// Without a document the answer is 0, so a caller that needs a usable id must have the page in a
// document first.
int32_t CKVPage::NewObjectId() { return m_document != nullptr ? m_document->NewObjectId() : 0; }

double CKVPage::GetContainerWidth() { return m_document != nullptr ? m_document->GetPageWidth() : 0.0; }

double CKVPage::GetContainerHeight() { return m_document != nullptr ? m_document->GetPageHeight() : 0.0; }

CKVSIOwner* CKVPage::FindServiceObjById(int32_t id) {
  if (CKVSIOwner* own = CKVMasterGroup::FindServiceObjById(id)) return own;
  return m_document != nullptr ? m_document->FindServiceObjById(id) : nullptr;
}

CKVSIOwner* CKVPage::FindChild(int32_t index) {
  CKVCommonObj* member = FindMemberBySubId(index);
  return member;
}

CKVProperty* CKVPage::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                      const std::u16string* styleName) {
  // The page's name is answered here; other ids go on to the document.
  if (id == kPropPageName) return &m_name;
  return m_document != nullptr ? m_document->GetPropertyCell(id, row, section, styleName)
                               : nullptr;
}

// ---- group ----

CKVGroup::~CKVGroup() { CKVMasterGroup::Clear(false); }

// Members go first, while the group's own paint data is still in place.
void CKVGroup::Clear(bool detach) {
  CKVMasterGroup::Clear(detach);
  CKVPaint::Clear(detach);
}

CKVSIOwner* CKVGroup::FindServiceObjById(int32_t id) {
  if (CKVSIOwner* own = CKVMasterGroup::FindServiceObjById(id)) return own;
  return CKVPaint::FindServiceObjById(id);
}

CKVPaint* CKVGroup::FindPaintById(int32_t id) {
  // The group answers to its own id before its members are searched.
  if (id == m_id) return this;
  return CKVMasterGroup::FindPaintById(id);
}

CKVCommonObj* CKVGroup::FindObjectById(int32_t id) {
  if (id == m_id) return this;
  return CKVMasterGroup::FindObjectById(id);
}

bool CKVGroup::IsMemberOrInside(const CKVObject* object) {
  return object == static_cast<const CKVObject*>(this) || CKVMasterGroup::IsMemberOrInside(object);
}

CKVSIOwner* CKVGroup::FindChild(int32_t index) { return FindMemberBySubId(index); }

void CKVGroup::OnMemberEntered(CKVPaint* member) {
  // A group that is not on a page has no script parent to offer, so nothing happens then.
  if (CKVPage* page = GetRoutingIndex()) page->AdoptMemberScripts(*member);
}

void CKVPage::SetName(const std::u16string& name) {
  SetTextValue(&m_name, 0, name, nullptr, 0);
}
