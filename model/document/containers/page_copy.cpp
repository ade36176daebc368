// Copying a page or a container's members: the members travel through an object set, as pasted
// drawables do, so that their ids are renewed and the formulas and glue among them follow the
// copies.
#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/containers/object_set.h"

std::unique_ptr<CKVPage> CKVPage::ClonePage() {
  if (m_document == nullptr) return nullptr;
  const int32_t id = m_document->NewPageId();
  if (id == 0) return nullptr;
  std::unique_ptr<CKVPage> page = CreatePage(id, m_document);
  if (!page) {
    m_document->ReleasePageId(id);
    return nullptr;
  }
  page->CopyPageFrom(*this);
  return page;
}

void CKVPage::CopyPageFrom(CKVPage& other) {
  if (&other == this) return;
  m_document = other.m_document;
  m_name.SetText(other.GetName());
  m_optionByte = other.m_optionByte;
  m_background = other.m_background;
  m_originX = other.m_originX;
  m_originY = other.m_originY;
  AssignMembers(other);
}

void CKVMasterGroup::AssignMembers(CKVMasterGroup& other) {
  if (&other == this) return;
  CKVMasterGroup::Clear(true);
  CopyServiceObjectsFrom(other.ServiceObjects());
  CKVDocument* document = DocumentOf(GetDocument());
  if (document == nullptr || other.GetPaintCount() == 0) return;
  std::vector<CKVPaint*> paints;
  for (const auto& paint : other.Children()) paints.push_back(paint.get());
  CKVDocument* source = DocumentOf(other.GetDocument());
  const std::vector<uint8_t> bytes = StoreObjectSet(source != nullptr ? *source : *document, paints);
  KVPackedObjectSet set;
  if (bytes.empty() || !ReadStoredObjectSet(*document, bytes, set, this, false)) return;
  document->PlacePaints(set, *this, nullptr, false);
}
