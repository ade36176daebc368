// Masters into the master library, pages, and the shapes of both: their creation, the
// instances of masters, and the ids connects and formulas find them by.
#include "formats/visio/visio_xml_serializer.h"

#include "formats/visio/visio_geometry_records.h"

bool CVisioXmlSerializer::CanBeginMaster(CNewXmlArch&, std::u16string_view) { return false; }

bool CVisioXmlSerializer::BeginMaster(CNewXmlArch&, std::u16string_view) { return false; }

bool CVisioXmlSerializer::EndMasters(CNewXmlArch& archive, std::u16string_view name) {
  return CKVXmlSerializer::EndMasters(archive, name);
}

bool CVisioXmlSerializer::EndMaster(CNewXmlArch&, std::u16string_view) { return true; }

void CVisioXmlSerializer::ResetMaster() {
  CKVXmlSerializer::ResetMaster();
  m_currentMaster = nullptr;
}

bool CVisioXmlSerializer::BeginPage(CNewXmlArch&, std::u16string_view) { return false; }

bool CVisioXmlSerializer::EndPage(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::BeginShape(CNewXmlArch&, std::u16string_view) { return false; }

void CVisioXmlSerializer::PushShapeRecord() {}

bool CVisioXmlSerializer::EndShape(CNewXmlArch&, std::u16string_view) { return true; }

bool CVisioXmlSerializer::EndServiceShape(CNewXmlArch&, std::u16string_view) { return true; }

void CVisioXmlSerializer::FinishShape() { CKVXmlSerializer::FinishShape(); }

CKVPaint* CVisioXmlSerializer::GetDrawingTarget(bool) { return m_object; }

VisioShapeContext* CVisioXmlSerializer::GetShapeRecord() {
  return m_shapeStack.empty() ? nullptr : &m_shapeStack.back();
}

CVisioShape* CVisioXmlSerializer::GetVisioShape() {
  const VisioShapeContext* record = GetShapeRecord();
  return FindVisioShape(m_currentSheetId, record != nullptr ? record->shapeId : m_currentShapeId);
}

CVisioShape* CVisioXmlSerializer::FindVisioShape(int32_t sheetId, int32_t shapeId) {
  const auto sheet = m_visioShapes.find(sheetId);
  if (sheet == m_visioShapes.end()) return nullptr;
  const auto shape = sheet->second.find(shapeId);
  return shape != sheet->second.end() ? shape->second.get() : nullptr;
}

int32_t CVisioXmlSerializer::FindShapeId(int32_t sheetId, int32_t shapeId) const {
  const auto sheet = m_shapeIds.find(sheetId);
  if (sheet == m_shapeIds.end()) return 0;
  const auto shape = sheet->second.find(shapeId);
  return shape != sheet->second.end() ? shape->second : 0;
}

void CVisioXmlSerializer::RegisterShapeId(int32_t sheetId, int32_t shapeId, int32_t value) {
  m_shapeIds[sheetId][shapeId] = value;
}

CVisioShape* CVisioXmlSerializer::CreateShapeRecord(int32_t sheetId, int32_t shapeId,
                                                    const CVisioShape* master) {
  std::unique_ptr<CVisioShape>& shape = m_visioShapes[sheetId][shapeId];
  if (shape == nullptr) shape = std::make_unique<CVisioShape>();
  if (master != nullptr && master != shape.get()) shape->Assign(*master);
  return shape.get();
}
