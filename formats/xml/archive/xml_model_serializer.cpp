#include "formats/xml/archive/xml_model_serializer.h"

#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"

CKVXmlSerializer::CKVXmlSerializer() : m_styles(std::make_unique<CKVStyleList>()) {}

CKVXmlSerializer::~CKVXmlSerializer() = default;

CKVMasterObject* CKVXmlSerializer::GetContainerMaster() const { return nullptr; }

CKVPage* CKVXmlSerializer::GetLayerOwner() const { return nullptr; }

CKVPropPen* CKVXmlSerializer::GetLineCells() { return nullptr; }

CKVLongProp* CKVXmlSerializer::GetBeginArrowCell() { return nullptr; }

CKVLongProp* CKVXmlSerializer::GetEndArrowCell() { return nullptr; }

CKVLongProp* CKVXmlSerializer::GetArrowSizeCell() { return nullptr; }

CKVDoubleProp* CKVXmlSerializer::GetRoundingCell() { return nullptr; }

CKVPropBrush* CKVXmlSerializer::GetFillCells() { return nullptr; }

CKVPropBrush* CKVXmlSerializer::GetShadowCells() { return nullptr; }

CKVCharacterRow* CKVXmlSerializer::GetCharRow(int32_t) { return nullptr; }

CKVParagraphRow* CKVXmlSerializer::GetParaRow(int32_t) { return nullptr; }

CKVTextBlockFormat* CKVXmlSerializer::GetTextBlock() { return nullptr; }

CKVTabStop* CKVXmlSerializer::GetTab(int32_t) { return nullptr; }

CKVCustomProp* CKVXmlSerializer::GetCustomProp(int32_t) { return nullptr; }

CKVConnectionRow* CKVXmlSerializer::GetConnectionRow(int32_t) { return nullptr; }

CKVControlRow* CKVXmlSerializer::GetControlRow(int32_t) { return nullptr; }

CKVLayer* CKVXmlSerializer::GetLayer(int32_t) { return nullptr; }

void CKVXmlSerializer::EnterShapes() {}

void CKVXmlSerializer::LeaveShapes() {}

void CKVXmlSerializer::FinishShape() {}

void CKVXmlSerializer::AddFont(int32_t id, std::u16string_view faceName) {
  m_fonts[id] = std::u16string(faceName);
}

void CKVXmlSerializer::EndStyleSheets() {}

CKVStyle* CKVXmlSerializer::FindOrCreateStyle(const std::u16string&) { return nullptr; }

bool CKVXmlSerializer::EndMasters(CNewXmlArch&, std::u16string_view) { return m_library != nullptr; }

CKVLibrary* CKVXmlSerializer::CreateLibrary() { return nullptr; }

CKVMasterObject* CKVXmlSerializer::CreateMaster(int32_t) { return nullptr; }

CKVPaint* CKVXmlSerializer::CreateShape(int32_t, int32_t) { return nullptr; }

CKVGuide* CKVXmlSerializer::CreateService(int32_t) { return nullptr; }

CKVGeometry* CKVXmlSerializer::GetGeometry(int32_t) { return nullptr; }

CKVSegment* CKVXmlSerializer::GetGeometryRow(int32_t, int32_t) { return nullptr; }

CKVPaint* CKVXmlSerializer::GetDrawingTarget(bool) { return m_object; }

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
