/*
 * Gives documents and master libraries their shared storage of styles, resources, index tables and
 * info texts. Cells are looked up here by property id, and ids not handled here go on to
 * CKVSIOwner. A write first marks the resources its paints use and clears the usage of the index
 * tables and styles, as the save mask asks; the tables are serialized after that, so
 * PrepareTablesForWrite has to come first. Formulas pass through SetFormula, which keeps style
 * inheritance free of loops.
 */
#include "model/document/containers/master_doc.h"

#include <cmath>

#include "model/base/model_context.h"
#include "model/document/containers/library.h"
#include "model/drawables/paint/paint.h"
#include "storage/bin_arch.h"

CKVMasterDoc::CKVMasterDoc() : m_instance(++ModelContext().masterDocInstances) {}

// m_styles is declared before the other tables and would be destroyed after them; clearing it here
// lets the styles go while those tables still exist.
CKVMasterDoc::~CKVMasterDoc() { m_styles.Clear(); }

CKVProperty* CKVMasterDoc::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                           const std::u16string* styleName) {
  switch (id) {
    case kPropDocTitle: return &m_title;
    case kPropDocSubj: return &m_subject;
    case kPropDocAuthor: return &m_author;
    case kPropDocCompany: return &m_company;
    case kPropDocDesc: return &m_description;
    default: break;
  }
  if (id >= kPropStyleFirst && id <= kPropStyleLast && styleName != nullptr) {
    // An unknown style name ends in null here and is not passed on to the base class; a style id
    // without a name is.
    CKVStyle* style = m_styles.GetAt(m_styles.IndexOfName(*styleName));
    return style != nullptr ? style->GetStyleCell(id) : nullptr;
  }
  return CKVSIOwner::GetPropertyCell(id, row, section, styleName);
}

bool CKVMasterDoc::SetFormula(CKVCommandHistory* history, CKVProperty* cell, KVPropertyId id,
                              const std::u16string* text, bool registerDependencies) {
  std::u16string baseName;
  if (text != nullptr && ParseStyleReferenceText(*text, baseName)) {
    // With style B based on A, a reference to B set in a cell of A is refused and the cell stays
    // as it was. A cell that belongs to no style skips the check.
    const CKVStyle* style = m_styles.FindStyleOfCell(cell);
    if (style != nullptr && m_styles.WouldFormCycle(*style, baseName)) return false;
  }
  return CKVSIOwner::SetFormula(history, cell, id, text, registerDependencies);
}

void CKVMasterDoc::SetInfoText(CKVRefStringProp& cell, const std::u16string& text) {
  cell.SetText(text);
  QueueRecalc(&cell);
}

void CKVMasterDoc::SetTitle(const std::u16string& text) { SetInfoText(m_title, text); }
void CKVMasterDoc::SetSubject(const std::u16string& text) { SetInfoText(m_subject, text); }
void CKVMasterDoc::SetAuthor(const std::u16string& text) { SetInfoText(m_author, text); }
void CKVMasterDoc::SetCompany(const std::u16string& text) { SetInfoText(m_company, text); }
void CKVMasterDoc::SetDescription(const std::u16string& text) {
  SetInfoText(m_description, text);
}

void CKVMasterDoc::TakeCreatorText() { m_creator = ModelContext().productText; }

void CKVMasterDoc::Renumber() { m_instance = ++ModelContext().masterDocInstances; }

void CKVMasterDoc::ApplyDrawingScale(std::vector<CKVPaint*>&, double) {}

void CKVMasterDoc::MarkResourcesUsed(int32_t mask, const std::vector<CKVPaint*>& paints) {
  // Old marks go even when the mask does not ask for used resources only, so none survive from an
  // earlier write.
  m_resources.ClearMarks();
  if ((mask & kSaveUsedResources) == 0) return;
  for (CKVPaint* paint : paints) m_resources.MarkUsedBy(paint);
}

void CKVMasterDoc::WriteInfoTexts(CKVBinArch& archive) {
  for (CKVRefStringProp* cell : {&m_title, &m_author, &m_subject, &m_company, &m_description}) {
    cell->Serialize(archive);
  }
}

void CKVMasterDoc::PrepareTablesForWrite(int32_t mask, const std::vector<CKVPaint*>& paints) {
  MarkResourcesUsed(mask, paints);
  m_decoder.ClearUsage(mask);
  if (mask & kSaveUsedStyles) m_styles.ClearUsedFlags();
}

void CKVMasterDoc::SerializeIndexTables(CKVBinArch& archive, int32_t saveFlags) {
  if (!archive.BeginSection(8)) return;
  m_decoder.Serialize(archive, saveFlags);
  archive.EndSection();
}

double CKVMasterDoc::GetObjectSetScale(const std::vector<CKVPaint*>& paints) {
  if (AsDocument() != nullptr) return GetDrawingScale();
  // A master's content is kept at the master's own scale.
  if (paints.size() == 1 && paints.front() != nullptr) {
    if (const auto* master = dynamic_cast<const CKVMasterObject*>(paints.front()->GetParentOwner())) {
      return master->GetScale();
    }
  }
  return 1.0;
}

KVDeviceOffset CKVMasterDoc::GetDeviceOffset(double fixedScaleX, double fixedScaleY) {
  const KV_DPOINT offset = GetShadowOffset();
  return ShadowDeviceOffset(offset.x, offset.y, fixedScaleX, fixedScaleY);
}

void CKVMasterDoc::MarkStyleUsed(const std::u16string& name) {
  if (CKVStyle* style = m_styles.FindByName(name)) style->SetUsed(true);
}

CKVMasterDoc* ArchiveDocument(const CKVBinArch& archive) {
  return archive.GetContextAs<CKVMasterDoc>();
}
