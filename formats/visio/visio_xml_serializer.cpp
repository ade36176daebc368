// The reader's entry points: a whole drawing, the document properties, the stored preview, and
// the end of reading.
#include "formats/visio/visio_xml_serializer.h"

#include <new>

#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_preview_reader.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "formats/xml/sax/xml_value_parsers.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/member_cells.h"
#include "platform/text_encoding.h"
#include "storage/preview_block.h"

CVisioXmlSerializer::CVisioXmlSerializer() = default;

CVisioXmlSerializer::~CVisioXmlSerializer() = default;

bool CVisioXmlSerializer::Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
                               std::u16string_view element, CKVProgressInterface* progress) {
  const bool whole = element.empty() && !archive.IsParsing();
  if (whole) {
    m_archive = &archive;
    m_sawDrawing = false;
  }
  const bool read = CKVXmlSerializer::Read(archive, document, table, element, progress);
  if (whole) {
    m_archive = nullptr;
    // A file of another root element holds no drawing at all.
    if (read && !m_sawDrawing) {
      archive.SetError(CNewXmlArch::kErrMisplaced);
      return false;
    }
    return read;
  }
  if (element == u"VisioDocument") m_sawDrawing = true;
  if (!read || element != u"DocumentProperties" || m_document == nullptr) return read;
  // Only the information the document keeps; times, keywords and the like are left out.
  static constexpr std::pair<std::u16string_view, KVPropertyId> kProperties[] = {
      {u"Title", kPropDocTitle},     {u"Subject", kPropDocSubj}, {u"Creator", kPropDocAuthor},
      {u"Company", kPropDocCompany}, {u"Desc", kPropDocDesc}};
  for (const auto& [child, id] : kProperties) {
    CNewParamCell* cell = archive.GetCell(child);
    if (cell == nullptr) continue;
    SetCellValue(m_document->GetPropertyCell(id, -1, -1, nullptr), &cell->GetText(), id, nullptr,
                 true);
  }
  return true;
}

bool CVisioXmlSerializer::ReadPreview(CNewXmlArch& archive, void** /*target*/, CTagTable*) {
  // A preview alone is CVisioPreviewReader's; within a drawing's read the document keeps it.
  if (!archive.IsLoading() || !archive.IsParsing() || m_document == nullptr) return false;
  std::unique_ptr<KVPreviewBitmap> bitmap = VisioPreviewFromCell(archive);
  if (bitmap == nullptr) return false;
  const bool locked = ParseBool(archive.GetCell(u"LockPreview") != nullptr
                                    ? &archive.GetCell(u"LockPreview")->GetText()
                                    : nullptr,
                                false);
  m_document->SetPreviewKind(locked ? 0 : 2, false);
  m_document->SetPreviewPicture(std::move(bitmap), false);
  return true;
}

void CVisioXmlSerializer::AfterRead(CKVProgressInterface* progress) {
  m_shapeIds.clear();
  m_visioShapes.clear();
  m_masterPaths.clear();
  m_instanceMembers.clear();
  m_shapeStack.clear();
  m_masterPaints.clear();
  ClearStyleRecords();
  HarmonizePages();
  ResolvePageLinks();
  m_masterCopies.clear();
  // The ids copying masters renamed served the copies' formulas; no change scope ends during a
  // read to forget them, and formulas compiled afterwards (glue in the next drawing) must not
  // take their ids for renamed ones.
  if (KVFormulaEngine* engine = FormulaEngine()) engine->ResetCompileState();
  CKVXmlSerializer::AfterRead(progress);
  MeasureReadFrames();
}

void CVisioXmlSerializer::MeasureReadFrames() {
  if (m_document == nullptr) return;
  // The cells were written as they came, past the change marks that keep the frames: measured now,
  // the shapes answer the point tests (and so the presses that drag them) from the start.
  for (int32_t i = 0; i < m_document->GetPageCount(); ++i) {
    CKVPage* page = m_document->GetPageAt(i);
    for (CKVCommonObj* member : kvdoc::CollectMembersDeep(*page)) {
      if (CKVPaint* paint = member->AsPaint()) {
        paint->UpdateLocalFrame();
        page->NoteMemberAreaChanged(paint);
      }
    }
  }
}

void CVisioXmlSerializer::AddWarning(std::string text) {
  if (m_archive != nullptr) m_archive->AddWarning(kvplatform::Utf8ToUtf16String(text));
}

void CVisioXmlSerializer::RefuseRowIndex(int32_t index) {
  AddWarning("Row index " + std::to_string(index) + " is out of range.");
}
