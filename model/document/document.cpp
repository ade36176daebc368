#include "model/document/document.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/document_file_state.h"
#include "model/document/view.h"
#include "model/placed/glue_index.h"
#include "model/text/document_text_defaults.h"
#include "storage/bin_arch.h"

int32_t CKVDocument::FindLayerIndex(const CKVLayer* layer) const {
  for (size_t i = 0; i < m_layers.size(); ++i) {
    if (m_layers[i].get() == layer) return static_cast<int32_t>(i);
  }
  return -1;
}

// ---- pages and the objects they hold ----

CKVDocument::CKVDocument()
    : CKVScriptLevel(kDocument),
      m_defaults(std::make_unique<CKVDocumentDefaults>(this)),
      m_props(std::make_unique<CKVDocProps>()),
      m_textDefaults(std::make_unique<KVDocumentTextDefaults>()),
      m_fileState(std::make_unique<KVDocumentFileState>(this)) {
  const double ratio = m_props->GetDrawingScale();
  m_docScale.SetDouble(ratio > 0.0 ? 1.0 / ratio : 1.0);
  const KV_DPOINT pageSize = m_props->GetPageSize(true);
  m_pageSizeX.SetDouble(pageSize.x);
  m_pageSizeY.SetDouble(pageSize.y);
  m_shadowOffsetX.SetDouble(20.0);
  m_shadowOffsetY.SetDouble(20.0);
  m_snapSens.SetShort(kDefaultSnapSensitivity);
  m_optionFlags.SetInt(kDefaultOptionFlags);
  m_connectBypassGroups.SetBool(true);
  // New connectors route around the drawing's shapes, not only around the two they join; the
  // setting is not stored, so opened drawings start with it too.
  m_connectMode.SetBool(true);
  CKVScriptLevel* application = GetApplicationLevel();
  CreateProgram(application != nullptr ? application->GetProgram() : nullptr, 16, 32);
}

bool CKVDocument::RegisterSymbols() {
  return DefineObjectVariable("thisDoc", this, "DOCUMENT", true);
}

CKVProperty* CKVDocument::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                          const std::u16string* styleName) {
  switch (id) {
    case kPropDocScale: return &m_docScale;
    case kPropDocPageSizeX: return &m_pageSizeX;
    case kPropDocPageSizeY: return &m_pageSizeY;
    case kPropDocShadowOffsetX: return &m_shadowOffsetX;
    case kPropDocShadowOffsetY: return &m_shadowOffsetY;
    case kPropDocSnapSens: return &m_snapSens;
    case kPropConnectMode: return &m_connectMode;
    case kPropConnectorKneeLimit: return &m_kneeLimit;
    case kPropConnectBypassGroups: return &m_connectBypassGroups;
    default: return CKVMasterDoc::GetPropertyCell(id, row, section, styleName);
  }
}

CKVDocument::~CKVDocument() {
  // A view outliving the document must not reach back into it.
  for (CKVView* view : std::exchange(m_selectionViews, {})) view->ForgetDocument();
  // Pages go while the index they report to still exists.
  while (!m_pages.empty()) {
    std::unique_ptr<CKVPage> page = std::move(m_pages.back());
    m_pages.pop_back();
    page.reset();
  }
}

void CKVDocument::AppendPage(std::unique_ptr<CKVPage> page) {
  if (!page) return;
  CKVPage* added = page.get();
  if (added->GetId() == 0) {
    added->SetId(NewObjectId());
    m_pageObjectIds.insert(added->GetId());
  }
  m_pages.push_back(std::move(page));
  added->SetDocument(this);
  for (const auto& paint : added->Children()) {
    // Members already in the page come with it.
    std::vector<CKVCommonObj*> pending{paint.get()};
    while (!pending.empty()) {
      CKVCommonObj* object = pending.back();
      pending.pop_back();
      RegisterObject(object);
      if (CKVGroup* group = object->AsGroup()) {
        for (const auto& child : group->Children()) pending.push_back(child.get());
        for (const auto& service : group->ServiceObjects()) pending.push_back(service.get());
      }
    }
  }
  for (const auto& service : added->ServiceObjects()) RegisterObject(service.get());
}

CKVPage* CKVDocument::GetPageAt(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_pages.size() ? m_pages[index].get()
                                                                   : nullptr;
}

int32_t CKVDocument::GetPageIndex(const CKVPage* page) const {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i].get() == page) return static_cast<int32_t>(i);
  }
  return -1;
}

CKVPage* CKVDocument::FindPageById(int32_t id) {
  for (const auto& page : m_pages) {
    if (page->GetId() == id) return page.get();
  }
  return nullptr;
}

CKVGlueIndex& CKVDocument::GetGlueIndex() { return GlueIndexOf(*this); }

void CKVDocument::ClearGlueQueryCache() {
  if (m_glueIndex) static_cast<CKVGlueIndex&>(*m_glueIndex).ClearSideCache();
}

CKVSIOwner* CKVDocument::FindPageOwnerById(int32_t id) {
  CKVPage* page = FindPageById(id);
  return page != nullptr ? static_cast<CKVObject*>(page)->AsSIOwner() : nullptr;
}

namespace {

// The id table is a pointer index keyed by the id's bits; ids at or below 0 are never entered, so
// no key is null.
const void* ObjectIdKey(int32_t id) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(static_cast<uint32_t>(id)) << 3);
}

CKVCommonObj* IndexedObject(size_t value) { return reinterpret_cast<CKVCommonObj*>(value); }

}  // namespace

int32_t CKVDocument::NewObjectId() {
  CKVIDManager& ids = GetIdManager();
  // A released id may still belong to an object kept alive elsewhere (a page, an object in
  // the tree); those are passed over.
  for (;;) {
    int32_t id = ids.AllocateId();
    if (id == 0) return 0;
    if (!m_objectsById.Contains(ObjectIdKey(id)) && m_pageObjectIds.count(id) == 0) return id;
  }
}

CKVCommonObj* CKVDocument::FindObjectById(int32_t id) const {
  if (id <= 0) return nullptr;
  if (const size_t* entry = m_objectsById.Find(ObjectIdKey(id))) {
    CKVCommonObj* object = IndexedObject(*entry);
    if (object->GetId() == id) return object;
    // The object took another id since it was entered: its old id finds it no more.
    m_objectsById.Erase(ObjectIdKey(id));
  }
  // Every object entered takes the highest id up to its own: one above it is nobody's, and the
  // walk below would visit every shape to find that out (a reader asks so for each new shape).
  if (id > CKVMasterDoc::GetIdManager().GetHighest()) return nullptr;
  // The pages' own lookups, not the page's, which would ask the document again.
  for (const auto& page : m_pages) {
    CKVMasterGroup& container = *page;
    CKVCommonObj* found = container.FindPaintById(id);
    if (found == nullptr) {
      CKVSIOwner* service = container.CKVMasterGroup::FindServiceObjById(id);
      found = service != nullptr ? service->AsCommonObj() : nullptr;
    }
    if (found != nullptr) {
      m_objectsById.Set(ObjectIdKey(id), reinterpret_cast<size_t>(found));
      return found;
    }
  }
  return nullptr;
}

CKVSIOwner* CKVDocument::FindOwnerById(int32_t id) { return FindObjectById(id); }

CKVSIOwner* CKVDocument::FindShapeById(int32_t id) {
  CKVCommonObj* object = FindObjectById(id);
  return object != nullptr && object->AsPaint() != nullptr ? object : nullptr;
}

CKVSIOwner* CKVDocument::FindServiceObjById(int32_t id) {
  CKVCommonObj* object = FindObjectById(id);
  return object != nullptr && object->AsServiceObj() != nullptr ? object : nullptr;
}

void CKVDocument::RegisterObject(CKVCommonObj* object) {
  int32_t id = object != nullptr ? object->GetId() : 0;
  if (id <= 0) return;
  GetIdManager().ReserveId(id);
  // An id already held keeps its holder; the newcomer is renewed by the reader that brought it.
  if (!m_objectsById.Contains(ObjectIdKey(id))) {
    m_objectsById.Set(ObjectIdKey(id), reinterpret_cast<size_t>(object));
  }
}

void CKVDocument::UnregisterObject(CKVCommonObj* object) {
  int32_t id = object != nullptr ? object->GetId() : 0;
  if (id <= 0) return;
  const size_t* entry = m_objectsById.Find(ObjectIdKey(id));
  if (entry != nullptr && IndexedObject(*entry) == object) m_objectsById.Erase(ObjectIdKey(id));
}

namespace {
size_t LastPathSeparator(const std::u16string& path) { return path.find_last_of(u"\\/:"); }
}  // namespace

std::u16string CKVDocument::GetFileName() const {
  const std::u16string path = GetPathName();
  const size_t separator = LastPathSeparator(path);
  return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

std::u16string CKVDocument::GetFolder() const {
  const std::u16string path = GetPathName();
  const size_t separator = LastPathSeparator(path);
  return separator == std::u16string::npos ? std::u16string() : path.substr(0, separator);
}

bool CKVDocument::SaveDocument(const std::u16string&, int32_t, int32_t, bool, bool) {
  return false;
}

bool CKVDocument::SaveAsTemplate(const std::u16string&, int32_t, bool) { return false; }

bool CKVDocument::ExportDocument(const std::u16string&, int32_t, bool, bool) { return false; }

// ---- the views' selections ----

void CKVDocument::AddSelectionView(CKVView* view) {
  if (view == nullptr) return;
  if (std::find(m_selectionViews.begin(), m_selectionViews.end(), view) == m_selectionViews.end()) {
    m_selectionViews.push_back(view);
  }
}

void CKVDocument::RemoveSelectionView(CKVView* view) { std::erase(m_selectionViews, view); }

void CKVDocument::CancelUserOperation(int flag) {
  // A copy: a view may let go of the document while it cancels.
  const std::vector<CKVView*> views = m_selectionViews;
  for (CKVView* view : views) view->CancelUserOperation(flag);
}

void CKVDocument::ClearSelectionInViews() {
  for (CKVView* view : m_selectionViews) view->ClearSelectionForDocument();
}

void CKVDocument::DropFromSelections(CKVObject* object) {
  if (object == nullptr) return;
  // A member of a group that leaves goes with it.
  const auto heldBy = [object](CKVObject* selected) {
    for (CKVObject* at = selected; at != nullptr;) {
      if (at == object) return true;
      CKVSIOwner* owner = at->AsSIOwner();
      at = owner != nullptr ? owner->GetParent() : nullptr;
    }
    return false;
  };
  for (CKVView* view : m_selectionViews) {
    std::erase_if(view->GetSelectionList(), [&](const KVSelectionEntry& entry) { return heldBy(entry.object); });
    view->ForgetObject(object);
  }
}
