#include "formats/xml/archive/xml_model_serializer.h"

#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"

CKVPage* CKVXmlSerializer::CreatePage(int32_t id) {
  m_container = nullptr;
  if (m_document == nullptr) return nullptr;
  CKVPage* page = id > 0 ? m_document->FindPageById(id) : nullptr;
  if (page == nullptr) {
    // Without a page the document makes one under a fresh id; a file's id is reserved.
    std::unique_ptr<CKVPage> made = id > 0 ? CKVPage::CreatePage(id, m_document) : nullptr;
    page = m_document->InsertPage(std::move(made), -1, false);
  }
  m_container = page;
  return page;
}

void CKVXmlSerializer::AfterRead(CKVProgressInterface* /*progress*/) {
  if (m_document == nullptr) return;
  m_document->AfterLoad();
  if (m_document->GetPageCount() == 0) {
    CKVPage* page = m_document->InsertPage(nullptr, -1, false);
    if (page != nullptr) m_document->SetActivePageFromView(nullptr, nullptr, page);
  }
}
