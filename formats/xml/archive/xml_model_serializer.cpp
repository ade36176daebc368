/*
 * Each create or get call stores a raw pointer to what it found or made, and later calls work from
 * those pointers, so a page must come before its shapes and a shape before its rows and sections.
 * While a style is current, several cell groups come from it instead of the object. Styles and
 * fonts are gathered in lists of the serializer during the parse. EndStyleSheets copies the styles
 * into the document, and AfterRead turns the font ids into face indexes, lets the document finish
 * loading and empties the lists.
 */
#include "formats/xml/archive/xml_model_serializer.h"

#include <memory>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property_ids.h"
#include "model/cells/style_cells.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/layer.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"

CKVXmlSerializer::CKVXmlSerializer() : m_styles(std::make_unique<CKVStyleList>()) {}

CKVXmlSerializer::~CKVXmlSerializer() = default;

std::unique_ptr<CKVLibrary> CKVXmlSerializer::TakeLibrary() {
  // The raw pointer is dropped first when it names the library about to leave, so HasLibrary
  // answers false afterwards. A library made by the host stays current.
  if (m_ownLibrary != nullptr && m_library == m_ownLibrary.get()) m_library = nullptr;
  return std::move(m_ownLibrary);
}

namespace {

// The page a container lies on, through the groups that hold it.
CKVPage* PageOf(CKVMasterGroup* container) {
  // The level count bounds the walk, so a chain of owners that loops or nests too deep ends in
  // null instead of running on.
  for (int32_t level = 0; container != nullptr && level <= CKVMasterGroup::kMaxGroupNesting + 1;
       ++level) {
    if (auto* page = dynamic_cast<CKVPage*>(container)) return page;
    auto* group = dynamic_cast<CKVGroup*>(container);
    if (group == nullptr) return nullptr;
    container = dynamic_cast<CKVMasterGroup*>(group->GetParentOwner());
  }
  return nullptr;
}

// Null comes back for a missing target, for a null cell and for a cell of another type than the
// one asked for, so callers need a single check.
template <class Cell>
Cell* CellOf(CKVPaint* target, KVPropertyId id) {
  return target != nullptr ? dynamic_cast<Cell*>(target->GetPropertyCell(id, -1, -1, nullptr))
                           : nullptr;
}

// Rows the read appends stay out of the undo history.
class RowAdditionScope {
 public:
  // The destructor puts back the value found here rather than true, so scopes can nest: an inner
  // one saves false and leaves false behind.
  RowAdditionScope() : m_saved(ChangeScopesEnabled()) { ChangeScopesEnabled() = false; }
  ~RowAdditionScope() { ChangeScopesEnabled() = m_saved; }
  RowAdditionScope(const RowAdditionScope&) = delete;
  RowAdditionScope& operator=(const RowAdditionScope&) = delete;

 private:
  bool m_saved;
};

}  // namespace

CKVMasterObject* CKVXmlSerializer::GetContainerMaster() const {
  // Masters are read on a page; no container here is a master's own.
  return nullptr;
}

CKVPage* CKVXmlSerializer::GetLayerOwner() const { return PageOf(m_container); }

CKVPropPen* CKVXmlSerializer::GetLineCells() {
  // A current style wins over the object: between FindOrCreateStyle and EndStyleSheet these cells
  // are the style's, even if a shape is current.
  if (m_style != nullptr) return &m_style->line;
  auto* paint = dynamic_cast<CKVDrawPaint*>(GetDrawingTarget(true));
  return paint != nullptr ? &paint->GetLinePart() : nullptr;
}

CKVLongProp* CKVXmlSerializer::GetBeginArrowCell() {
  if (m_style != nullptr) return &m_style->lineBegin;
  return CellOf<CKVLongProp>(GetDrawingTarget(true), kPropLineBegin);
}

CKVLongProp* CKVXmlSerializer::GetEndArrowCell() {
  if (m_style != nullptr) return &m_style->lineEnd;
  return CellOf<CKVLongProp>(GetDrawingTarget(true), kPropLineEnd);
}

CKVLongProp* CKVXmlSerializer::GetArrowSizeCell() {
  if (m_style != nullptr) return &m_style->lineEndsSize;
  return CellOf<CKVLongProp>(GetDrawingTarget(true), kPropLineEndsSize);
}

CKVDoubleProp* CKVXmlSerializer::GetRoundingCell() {
  return CellOf<CKVDoubleProp>(GetDrawingTarget(true), kPropCornersRounding);
}

CKVPropBrush* CKVXmlSerializer::GetFillCells() {
  if (m_style != nullptr) return &m_style->fill;
  auto* paint = dynamic_cast<CKVDrawPaint*>(GetDrawingTarget(true));
  return paint != nullptr ? &paint->GetFillPart() : nullptr;
}

CKVPropBrush* CKVXmlSerializer::GetShadowCells() {
  if (m_style != nullptr) return &m_style->shadow;
  auto* paint = dynamic_cast<CKVDrawPaint*>(GetDrawingTarget(true));
  return paint != nullptr ? &paint->GetShadowPart() : nullptr;
}

CKVText* CKVXmlSerializer::GetObjectText() {
  return m_object != nullptr ? m_object->GetTextBlock() : nullptr;
}

// With the limit of 1024, index 1023 is accepted, 1024 is refused and reported through
// RefuseRowIndex, and -1 is refused without a report. The row getters that fill gaps rely on this,
// as one large index would otherwise make them append that many rows.
bool CKVXmlSerializer::AcceptRowIndex(int32_t index) {
  if (index < 0) return false;
  if (index < kMaxReadRowIndex) return true;
  RefuseRowIndex(index);
  return false;
}

CKVCharacterRow* CKVXmlSerializer::GetCharRow(int32_t index) {
  // Only index 0 maps to the style's character row; a higher index goes on to the text of the
  // current object, or to null when there is none.
  if (m_style != nullptr && index == 0) return &m_style->character;
  CKVText* text = GetObjectText();
  if (text == nullptr || !AcceptRowIndex(index)) return nullptr;
  RowAdditionScope scope;
  // Fills the gap up to the index: with 1 row present and index 3, rows 1, 2 and 3 are appended
  // and row 3 is returned. A new row starts with count 0 and size 10.
  while (text->GetCharacterRowCount() <= index) {
    auto row = std::make_unique<CKVCharacterRow>();
    row->SetCount(0);
    row->m_size.SetValue(10);
    text->InsertCharacterRow(text->GetCharacterRowCount(), std::move(row), nullptr);
  }
  return text->GetCharacterRow(index);
}

CKVParagraphRow* CKVXmlSerializer::GetParaRow(int32_t index) {
  if (m_style != nullptr && index == 0) return &m_style->paragraph;
  CKVText* text = GetObjectText();
  if (text == nullptr || !AcceptRowIndex(index)) return nullptr;
  RowAdditionScope scope;
  // The same filling as for character rows, with no size to set: 2 rows and index 2 append one
  // row.
  while (text->GetParagraphRowCount() <= index) {
    auto row = std::make_unique<CKVParagraphRow>();
    row->SetCount(0);
    text->InsertParagraphRow(text->GetParagraphRowCount(), std::move(row), nullptr);
  }
  return text->GetParagraphRow(index);
}

CKVTextBlockFormat* CKVXmlSerializer::GetTextBlock() {
  if (m_style != nullptr) return &m_style->textBlock;
  CKVText* text = GetObjectText();
  return text != nullptr ? &text->GetFormat() : nullptr;
}

CKVTabStop* CKVXmlSerializer::GetTab(int32_t index) {
  if (index < 0) return nullptr;
  if (m_style != nullptr) return m_style->textBlock.GetTabStop(index + 1);
  CKVTextBlockFormat* format = GetTextBlock();
  if (format == nullptr || !AcceptRowIndex(index)) return nullptr;
  while (format->GetTabStopCount() <= index) {
    CKVTabStop& tab = format->AddTabStop();
    tab.m_align.SetValue(0);
    tab.m_pos.SetValue(format->m_defTabStop.GetValue());
  }
  // Stops are numbered from 1 in GetTabStop and from 0 here, so index 0 asks for stop 1.
  return format->GetTabStop(index + 1);
}

CKVCustomProp* CKVXmlSerializer::GetCustomProp(int32_t index) {
  if (m_object == nullptr) return nullptr;
  if (index >= 0 && index < m_object->GetCustomPropCount()) return m_object->GetCustomProp(index);
  // At most one row is added per call, so the index needs no upper limit: with 2 rows, index 9
  // adds a single row and returns that one, not a tenth.
  RowAdditionScope scope;
  const int32_t added = m_object->AddCustomPropRow(nullptr, -1);
  return m_object->GetCustomProp(added);
}

CKVConnectionRow* CKVXmlSerializer::GetConnectionRow(int32_t index) {
  if (m_object == nullptr) return nullptr;
  if (index >= 0 && index < m_object->GetConnectionPointCount()) {
    return m_object->GetConnectionPoint(index);
  }
  RowAdditionScope scope;
  // Ownership of the new row passes to the object, so the row is fetched again by the index the
  // insert reports, which may differ from the one asked for.
  const int32_t added = m_object->InsertConnectionPoint(nullptr, std::make_unique<CKVConnectionRow>(), -1);
  return m_object->GetConnectionPoint(added);
}

CKVControlRow* CKVXmlSerializer::GetControlRow(int32_t index) {
  if (m_object == nullptr) return nullptr;
  if (index >= 0 && index < m_object->GetControlCount()) return m_object->GetControl(index);
  RowAdditionScope scope;
  const int32_t added = m_object->InsertControlRow(nullptr, std::make_unique<CKVControlRow>(), -1);
  return m_object->GetControl(added);
}

CKVLayer* CKVXmlSerializer::GetLayer(int32_t index) {
  if (m_document == nullptr) return nullptr;
  if (index >= 0 && index < m_document->GetLayerCount()) return m_document->GetLayer(index);
  // A negative index asks for a new layer, so it is checked as 0 and passes. An index of 1024 or
  // more is refused and adds nothing.
  if (!AcceptRowIndex(index < 0 ? 0 : index)) return nullptr;
  const int32_t id = m_document->AddLayer(nullptr);
  // AddLayer answers with an id, which need not equal the layer's index, hence the lookup by id.
  return m_document->FindLayerById(id);
}

void CKVXmlSerializer::EnterShapes() {
  if (m_object == nullptr) return;
  // From here on CreateShape adds new shapes to the group. A shape that is not a group leaves the
  // container unchanged.
  if (auto* group = m_object->AsGroup()) m_container = group;
}

void CKVXmlSerializer::LeaveShapes() {
  // When the container is a page this cast fails and the page stays current; from a group the walk
  // goes up one level.
  auto* group = dynamic_cast<CKVGroup*>(m_container);
  if (group == nullptr) return;
  m_container = dynamic_cast<CKVMasterGroup*>(group->GetParentOwner());
}

void CKVXmlSerializer::FinishShape() {
  if (m_object == nullptr) return;
  // The enclosing group, when the shape stood in one, is the object being read again.
  auto* group = dynamic_cast<CKVGroup*>(m_container);
  // For a shape inside group G the container is G, so G becomes the object again and cells that
  // follow the child go to G. Once LeaveShapes has made the page the container, finishing G clears
  // the object.
  if (group != nullptr && m_object != group) {
    m_object = group;
  } else {
    ResetObject();
  }
}

void CKVXmlSerializer::AddFont(int32_t id, std::u16string_view faceName) {
  m_fonts[id] = std::u16string(faceName);
}

void CKVXmlSerializer::EndStyleSheets() {
  if (m_document == nullptr) return;
  for (int32_t i = 0; i < m_styles->GetCount(); ++i) {
    const CKVStyle* style = m_styles->GetAt(i);
    // A name the document already has keeps the document's style. Other styles go in as clones,
    // because m_styles owns the originals and m_stylesByName still points at them.
    if (style != nullptr && m_document->GetStyles().FindByName(style->GetName()) == nullptr) {
      m_document->AddStyle(style->Clone(), false);
    }
  }
}

CKVStyle* CKVXmlSerializer::FindOrCreateStyle(const std::u16string& name) {
  // A new name gets a null entry, which is filled through this reference, so the name is looked up
  // once. The map only borrows the style; m_styles owns it.
  CKVStyle*& style = m_stylesByName[name];
  if (style == nullptr) {
    auto made = std::make_unique<CKVStyle>(name, 255);
    made->line.SetPattern(1);
    made->line.SetWeight(1);
    made->line.SetColorValue(0);
    style = made.get();
    m_styles->Append(std::move(made));
  }
  m_style = style;
  return style;
}

bool CKVXmlSerializer::EndMasters(CNewXmlArch& archive, std::u16string_view name) {
  if (m_library == nullptr) return false;
  if (!name.empty()) {
    const std::pair<std::u16string_view, void (CKVLibrary::*)(const std::u16string&)> texts[] = {
        {u"Title", &CKVLibrary::SetTitle},     {u"Subject", &CKVLibrary::SetSubject},
        {u"Author", &CKVLibrary::SetAuthor},   {u"Company", &CKVLibrary::SetCompany},
        {u"Desc", &CKVLibrary::SetDescription}};
    // A cell the archive does not have leaves that text of the library as it was.
    for (const auto& [cellName, set] : texts) {
      CNewParamCell* cell = archive.GetCell(cellName);
      if (cell != nullptr) (m_library->*set)(cell->GetText());
    }
  }
  if (m_document == nullptr) return true;
  // A library without masters is given up, through the host if there is one and by freeing it
  // otherwise. m_library has to be cleared as well, or it would name a closed or freed library and
  // HasLibrary would still answer true.
  if (m_library->GetMasterCount() > 0) {
    m_library->OnTablesChanged();
  } else if (m_libraryHost != nullptr) {
    m_libraryHost->CloseLibrary(m_library);
    m_library = nullptr;
  } else {
    m_ownLibrary.reset();
    m_library = nullptr;
  }
  return true;
}

CKVLibrary* CKVXmlSerializer::CreateLibrary() {
  // Cleared before the checks, so a failed call leaves no current library.
  m_library = nullptr;
  if (m_document == nullptr) return nullptr;
  if (m_libraryHost != nullptr) {
    m_library = m_libraryHost->NewLibrary();
  } else {
    // The assignment also frees a library from an earlier call that TakeLibrary did not hand over.
    m_ownLibrary = std::make_unique<CKVLibrary>();
    m_ownLibrary->InitNewLibrary();
    m_library = m_ownLibrary.get();
  }
  return m_library;
}

CKVMasterObject* CKVXmlSerializer::CreateMaster(int32_t id) {
  m_container = nullptr;
  if (m_library == nullptr) return nullptr;
  if (id > 0) {
    if (CKVMasterObject* found = m_library->FindMasterById(id)) return found;
  }
  CKVMasterObject* added = m_library->AddMaster(std::make_unique<CKVMasterObject>());
  // With id 7 in the file and 1 assigned by AddMaster, 1 is released and the master becomes 7. The
  // release must come before SetId, which overwrites the assigned id. A file id of 0 or below
  // keeps the assigned one.
  if (added != nullptr && id > 0 && added->GetId() != id) {
    // The file's id is kept; the counter moves past it.
    m_library->GetIdManager().ReleaseId(added->GetId());
    added->SetId(id);
    m_library->GetIdManager().ReserveId(id);
  }
  return added;
}

CKVPaint* CKVXmlSerializer::CreateShape(int32_t id, int32_t kind) {
  // Cleared before the checks, so that after a failure later cells are not written into the
  // previous shape.
  m_object = nullptr;
  if (m_document == nullptr || m_container == nullptr) return nullptr;
  if (id > 0) {
    // An object already known under the id is taken as it stands; kind and container play no part
    // then.
    if (auto* found = dynamic_cast<CKVPaint*>(m_document->FindObjectById(id))) {
      m_object = found;
      return found;
    }
  }
  std::unique_ptr<CKVObject> object = CreateObjectByKind(kind, m_container->GetOwnerInterface());
  // The first pointer stays the owner until the object has proved to be a paint, so an object of
  // another sort is freed by the early return. Release and the new unique_ptr then pass ownership
  // on without freeing anything.
  CKVPaint* paint = object != nullptr ? object->AsPaint() : nullptr;
  if (paint == nullptr) return nullptr;
  object.release();
  std::unique_ptr<CKVPaint> made(paint);
  made->SetId(id > 0 ? id : m_document->NewObjectId());
  made->SetLayerDirect(m_document->GetActiveLayerId());
  m_object = m_document->AddPaintToContainer(std::move(made), *m_container, -1, false);
  return m_object;
}

CKVGuide* CKVXmlSerializer::CreateService(int32_t id) {
  m_service = nullptr;
  // A guide goes on a page, so one read while a group is the container is placed on the page above
  // that group.
  CKVPage* page = GetLayerOwner();
  if (m_document == nullptr || page == nullptr) return nullptr;
  if (id > 0) {
    if (auto* found = dynamic_cast<CKVGuide*>(m_document->FindServiceObjById(id))) {
      m_service = found;
      return found;
    }
  }
  std::unique_ptr<CKVObject> object = CreateObjectByKind(kKindGuide, page->GetOwnerInterface());
  auto* guide = dynamic_cast<CKVGuide*>(object.get());
  if (guide == nullptr) return nullptr;
  object.release();
  std::unique_ptr<CKVServiceObj> made(guide);
  guide->SetId(id > 0 ? id : m_document->NewObjectId());
  m_document->RegisterObjectId(*guide);
  page->InsertAt(-1, std::move(made));
  // The raw pointer is used because `made` is empty after the move; the page has taken the guide
  // over.
  m_service = guide;
  return guide;
}

CKVGeometry* CKVXmlSerializer::GetGeometry(int32_t index) {
  m_geometry = nullptr;
  auto* shape = dynamic_cast<CKVShape*>(GetDrawingTarget(false));
  if (shape == nullptr) return nullptr;
  // Any index outside the sections, -1 included, appends one section, and that one is the last:
  // with 2 sections, index 5 yields the section at index 2.
  if (index >= 0 && index < shape->GetGeometryCount()) {
    m_geometry = shape->GetGeometry(index);
  } else {
    shape->InsertGeometry(shape->NewGeometry(0.0, 0.0), nullptr, -1);
    m_geometry = shape->GetGeometry(shape->GetGeometryCount() - 1);
  }
  return m_geometry;
}

CKVSegment* CKVXmlSerializer::GetGeometryRow(int32_t index, int32_t kind) {
  m_geometryRow = nullptr;
  auto* shape = dynamic_cast<CKVShape*>(GetDrawingTarget(false));
  if (shape == nullptr || m_geometry == nullptr) return nullptr;
  if (index >= 0 && index < m_geometry->RowCount()) {
    CKVSegment* row = m_geometry->GetRow(index);
    // A row of the kind asked for is reused with its values; one of another kind is replaced at
    // the same index. A kind that CreateRowOfKind cannot make gives null.
    if (static_cast<int32_t>(row->GetKind()) == kind) {
      m_geometryRow = row;
    } else if (std::unique_ptr<CKVSegment> made = CKVGeometry::CreateRowOfKind(kind)) {
      m_geometryRow = m_geometry->ReplaceRow(index, std::move(made));
    }
  } else if (kind == 1) {
    // Kind 1 takes row 0 of a section instead of inserting a row. If the section already has more
    // than one row, a new section is appended first, and it becomes the current geometry for the
    // rows that follow.
    if (m_geometry->RowCount() > 1) GetGeometry(-1);
    if (m_geometry != nullptr) m_geometryRow = m_geometry->GetRow(0);
  } else if (std::unique_ptr<CKVSegment> made = CKVGeometry::CreateRowOfKind(kind)) {
    // The pointer is taken before the move empties `made`, and it becomes current only if
    // InsertRow accepts the row. The position passed is the last row's index, 2 for a section of 3
    // rows.
    CKVSegment* row = made.get();
    if (m_geometry->InsertRow(shape, std::move(made), m_geometry->RowCount() - 1, false)) {
      m_geometryRow = row;
    }
  }
  return m_geometryRow;
}

// The flag is ignored here: callers pass true or false, but this version just returns the current
// object, which may be null. An override can act on it.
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

void CKVXmlSerializer::RemapFonts() {
  if (m_document == nullptr || m_fonts.empty()) return;
  // Each font id of the file becomes the document's index of the face of that name.
  CIndexDecoder& decoder = m_document->GetIndexDecoder();
  // The remap list belongs to the span between this call and EndIndexRemap, so shapes and styles
  // are rewritten inside it.
  decoder.BeginIndexRemap();
  KVFaceMap faces;
  for (const auto& [id, name] : m_fonts) SetInternedFaceName(faces[id], name);
  decoder.RemapFaceIndexes(faces, decoder.GetRemapList());
  if (const KVIndexRemapList* remap = decoder.GetRemapList()) {
    for (int32_t i = 0; i < m_document->GetPageCount(); ++i) {
      for (const std::unique_ptr<CKVPaint>& paint : m_document->GetPageAt(i)->Children()) {
        if (paint != nullptr) RemapPaintIndexesDeep(*paint, *remap);
      }
    }
    // The document's own default style keeps its face.
    CKVStyle* normal = m_document->GetStyles().FindByName(u"Normal");
    // Read before RemapFaces rewrites the styles and set again afterwards: if Normal has face 2
    // and the remap turns 2 into 5, it still ends with 2.
    const int32_t face = normal != nullptr ? normal->character.m_font.GetValue() : 0;
    m_document->GetStyles().RemapFaces(*remap);
    if (normal != nullptr) normal->character.m_font.SetValue(face);
  }
  decoder.EndIndexRemap();
}

void CKVXmlSerializer::AfterRead(CKVProgressInterface* /*progress*/) {
  if (m_document == nullptr) return;
  // The remap comes before AfterLoad, so the document finishes loading with its own face indexes.
  // The font table is then emptied to keep these ids out of a later read.
  RemapFonts();
  m_fonts.clear();
  m_document->AfterLoad();
  // The name map and m_style point at styles that m_styles owns, so all three are emptied
  // together; a pointer left behind would dangle.
  m_stylesByName.clear();
  m_styles->Clear();
  m_style = nullptr;
  // Also reached after a failed parse, so a document that got no page from a broken file still
  // receives one and has it made active.
  if (m_document->GetPageCount() == 0) {
    CKVPage* page = m_document->InsertPage(nullptr, -1, false);
    if (page != nullptr) m_document->SetActivePageFromView(nullptr, nullptr, page);
  }
}
