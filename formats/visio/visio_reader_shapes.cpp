// Masters into the master library, pages, and the shapes of both: their creation, the
// instances of masters, and the ids connects and formulas find them by.
#include <algorithm>
#include <string>

#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "formats/xml/sax/xml_value_parsers.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document/member_cells.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "model/text/text_block.h"

namespace {

// The shape-id map keys a master keeps besides its shapes.
constexpr int32_t kMasterObjectKey = -1;
// The value under this key is a shape ID of the sheet, not a model id, so it has to be looked up
// once more to reach an object.
constexpr int32_t kFirstShapeKey = -2;
// A map value at or below this is the index -(i + 3) of a kept master copy.
constexpr int32_t kCopyIndexBase = -3;

const std::u16string* Attribute(CNewXmlArch& archive, std::u16string_view element,
                                std::u16string_view name) {
  // Null covers both an element the archive holds no cell for and a cell without the attribute;
  // callers that must tell an absent attribute from an unreadable one test the pointer first.
  CNewParamCell* cell = archive.GetCell(element);
  return cell != nullptr ? cell->GetAttribute(name) : nullptr;
}

// Name, else NameU; null when the element has neither.
const std::u16string* ElementName(CNewXmlArch& archive, std::u16string_view element) {
  const std::u16string* name = Attribute(archive, element, u"Name");
  return name != nullptr ? name : Attribute(archive, element, u"NameU");
}

bool EqualsNoCase(const std::u16string& text, std::u16string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char16_t a, char16_t b) {
    // Only the letters A to Z are folded, so the result does not depend on a locale; texts of
    // different length compare unequal.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    return lower(a) == lower(b);
  });
}

// The model kind of a Shape's Type; 0 for a type the reader does not know.
int32_t KindOfType(const std::u16string* type) {
  // A missing Type counts as a plain shape, and so does Foreign.
  if (type == nullptr || EqualsNoCase(*type, u"Shape") || EqualsNoCase(*type, u"Foreign")) {
    return kKindShape;
  }
  if (EqualsNoCase(*type, u"Group")) return kKindGroup;
  if (EqualsNoCase(*type, u"Guide")) return kKindGuide;
  return 0;
}

// The member of `root` (or a group inside it, at any depth) with that id, and where it stands:
// the indexes of the groups down to it and its own index last.
bool FindMemberPath(CKVPaint& root, int32_t id, std::vector<int32_t>& path) {
  CKVGroup* group = root.AsGroup();
  // The path grows by one index for each level, so its size is the current depth and stops the
  // recursion in groups nested too deep.
  if (group == nullptr || path.size() > CKVMasterGroup::kMaxGroupNesting) return false;
  for (int32_t i = 0; i < group->GetPaintCount(); ++i) {
    CKVPaint* member = group->GetPaintAt(i);
    if (member == nullptr) continue;
    path.push_back(i);
    // On a hit the path is left as it stands, ready for the caller; on a miss the index is taken
    // off again before the next member is tried. The root itself is never compared, so a path that
    // was found has at least one index.
    if (member->GetId() == id || FindMemberPath(*member, id, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

CKVPage* CVisioXmlSerializer::GetWorkbenchPage() {
  if (m_document == nullptr) return nullptr;
  // A file can define masters before any page exists, and their shapes need a page to be built on.
  if (m_document->GetPageCount() == 0) m_document->InsertPage(nullptr, -1, false);
  return m_document->GetPageAt(0);
}

bool CVisioXmlSerializer::CanBeginMaster(CNewXmlArch& archive, std::u16string_view) {
  // A master can start only while no container is open: OpenWorkbench puts a master's shapes on
  // the first page only if m_container is null.
  if (m_container != nullptr) {
    archive.AddWarningCode(CNewXmlArch::kErrMisplaced);
    return false;
  }
  if (m_library == nullptr) CreateLibrary();
  if (m_library == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  if (m_document != nullptr) m_library->GetColorTable() = m_document->GetColorTable();
  return true;
}

bool CVisioXmlSerializer::BeginMaster(CNewXmlArch& archive, std::u16string_view name) {
  if (m_library == nullptr) return false;
  m_currentSheetId = ParseInt(Attribute(archive, name, u"ID"), 0);
  // File IDs start at 0, while 0 in the shape-id map means "not found", so model ids are the
  // file's plus one: master 0 becomes 1, master 7 becomes 8. Pages and shapes shift their IDs the
  // same way.
  const int32_t masterId = m_currentSheetId + 1;
  if (m_library->FindMasterById(masterId) != nullptr) {
    archive.AddWarningCode(CNewXmlArch::kErrDuplicate);
    return false;
  }
  // The container is put back after CreateMaster, so whatever that call leaves in m_container does
  // not become the place where the master's shapes are built.
  CKVMasterGroup* container = m_container;
  m_currentMaster = CreateMaster(masterId);
  m_container = container;
  if (m_currentMaster == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  // A master that ended without content leaves its shape entries under this sheet ID. If they
  // stayed, BeginShape would take the shapes of a new master with the same ID for duplicates.
  m_shapeIds.erase(m_currentSheetId);
  m_visioShapes.erase(m_currentSheetId);
  m_masterPaths.erase(m_currentSheetId);
  m_masterPaints.clear();
  // FindMasterSource reads this entry to get from the file's master ID to the library's master.
  RegisterShapeId(m_currentSheetId, kMasterObjectKey, m_currentMaster->GetId());
  return true;
}

bool CVisioXmlSerializer::EndMasters(CNewXmlArch& archive, std::u16string_view name) {
  return CKVXmlSerializer::EndMasters(archive, name);
}

// Gives the single object that becomes the master's content: null when the master made nothing,
// the shape itself when there is one, and a new group on the page around them when there are
// several. It uses m_container and m_document unchecked, so the caller must have tested both.
CKVPaint* CVisioXmlSerializer::TakeMasterPaints() {
  // Only what the master's own shapes made: the workbench page may hold the document's shapes.
  std::vector<CKVPaint*> paints;
  for (CKVPaint* paint : m_masterPaints) {
    if (m_container->IndexOfPaint(paint) >= 0) paints.push_back(paint);
  }
  m_masterPaints.clear();
  if (paints.empty()) return nullptr;
  if (paints.size() == 1) return paints.front();
  const int32_t id = m_document->NewObjectId();
  return m_document->GroupPaints(CKVGroup::CreateEmptyGroup(m_container->GetOwnerInterface(), id),
                                 paints, *m_container, -1, false, true);
}

// Notes for each shape of the master where it stands inside the content, as member indexes. A
// shape that is the third member of the second group gets the path {1, 2}. MapInstanceMembers
// walks the same indexes in a copy, whose objects have ids of their own.
void CVisioXmlSerializer::KeepMasterPaths(CKVPaint& content) {
  std::map<int32_t, std::vector<int32_t>>& paths = m_masterPaths[m_currentSheetId];
  for (const auto& [shapeId, objectId] : m_shapeIds[m_currentSheetId]) {
    // Negative keys are the master's own entries, and values of 0 or less name no object on the
    // page.
    if (shapeId < 0 || objectId <= 0) continue;
    std::vector<int32_t> path;
    // A lone top-level shape is the content itself and gets no path; an instance reaches it as the
    // whole copy.
    if (FindMemberPath(content, objectId, path)) paths[shapeId] = std::move(path);
  }
}

// Turns the shapes built on the workbench page into the master's content, then names the master
// and gives it an icon. A master left without content is taken out of the library again.
bool CVisioXmlSerializer::EndMaster(CNewXmlArch& archive, std::u16string_view name) {
  CKVMasterObject* master = m_currentMaster;
  if (master == nullptr) return true;
  if (!name.empty() && m_container != nullptr && m_document != nullptr) {
    // This has to come before the shapes are grouped and removed, while they still stand in the
    // container they were read into.
    ResolvePageLinks();
    if (CKVPaint* paint = TakeMasterPaints()) {
      // The paths are searched by the object ids in the shape-id map, so they are taken from the
      // very objects that were read, before those leave the page.
      KeepMasterPaths(*paint);
      master->MakeContentFrom(*paint);
      // Through the document, so the cells of what goes leave its change tracker.
      m_document->RemovePaint(*paint, *m_container, false);
    }
    m_container = nullptr;
  }
  if (master->GetContent() != nullptr) {
    if (const std::u16string* title = ElementName(archive, name)) master->SetName(*title);
    if (const std::u16string* prompt = Attribute(archive, name, u"Prompt")) {
      master->SetDescription(*prompt);
    }
    const bool redraw = ParseBool(Attribute(archive, name, u"IconUpdate"), false);
    // With IconUpdate set, the icon stored in the file is not even read. Otherwise rendering is
    // the fallback for an icon that cannot be read or that leaves the master without one.
    if (redraw || !ReadMasterIcon(archive, master) || master->GetIcon() == nullptr) {
      master->RenderIcon();
    }
  } else {
    // Instances still find the kept copies through the master's other entries.
    m_library->RemoveMaster(master);
    m_currentMaster = nullptr;
    m_shapeIds[m_currentSheetId].erase(kMasterObjectKey);
  }
  // From here on, -1 stands for the sheet of a page; a value of 0 or more means that a master is
  // being read.
  m_currentSheetId = -1;
  return true;
}

void CVisioXmlSerializer::ResetMaster() {
  CKVXmlSerializer::ResetMaster();
  m_currentMaster = nullptr;
  m_masterPaints.clear();
}

// All pages share the key -1, and shape IDs may repeat from page to page, so the entries must go
// between pages or the next page's shapes would be refused as duplicates. The masters' entries
// stay, since later instances look them up.
void CVisioXmlSerializer::ForgetPageShapes() {
  m_shapeIds.erase(-1);
  m_visioShapes.erase(-1);
}

bool CVisioXmlSerializer::BeginPage(CNewXmlArch& archive, std::u16string_view name) {
  if (m_document == nullptr) return false;
  int32_t fileId = 0;
  // A page without an ID gets a fresh one rather than the first page's.
  const bool hasId = TryParseInt(Attribute(archive, name, u"ID"), fileId);
  const int32_t pageId = hasId ? fileId + 1 : 0;
  // Ids 0 and 1 pass without this check: 0 asks for a fresh id, and the file's page 0, which
  // becomes 1, goes to CreatePage even when the document already has a page 1. The file's page 4
  // becomes 5 and is refused if page 5 exists.
  if (pageId > 1 && m_document->FindPageById(pageId) != nullptr) {
    archive.AddWarningCode(CNewXmlArch::kErrDuplicate);
    return false;
  }
  CKVPage* page = CreatePage(pageId);
  if (page == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  m_currentSheetId = -1;
  // A MasterShape on the new page must not resolve against the last master used on the page
  // before.
  m_currentMasterRef = -1;
  ForgetPageShapes();
  StartPageRecord(page);
  return true;
}

bool CVisioXmlSerializer::EndPage(CNewXmlArch& archive, std::u16string_view name) {
  CKVPage* page = dynamic_cast<CKVPage*>(m_container);
  if (page == nullptr) return true;
  // The attributes are read only when the element is the Page itself; under another name the
  // page's shape tables are still cleared.
  if (name == u"Page") {
    if (const std::u16string* title = ElementName(archive, name)) page->SetName(*title);
    const bool background = ParseBool(Attribute(archive, name, u"Background"), false);
    page->SetBackground(background);
    int32_t backPage = 0;
    // A background page takes no background of its own. The page named here is stored by its model
    // id, the file's ID plus one, so it need not have been read yet.
    if (!background && TryParseInt(Attribute(archive, name, u"BackPage"), backPage)) {
      page->SetBackgroundId(backPage + 1);
    }
  }
  ForgetPageShapes();
  return true;
}

// Null comes back without a document or an open container, and also when the copy is no paint.
CKVPaint* CVisioXmlSerializer::CopyIntoContainer(CKVPaint& source) {
  if (m_document == nullptr || m_container == nullptr) return nullptr;
  CKVCommonObj* copy = m_document->InsertCopyOfPaint(source, *m_container, false);
  return copy != nullptr ? copy->AsPaint() : nullptr;
}

// Looks for what an instance copies, first as the content of the library's master, then as a kept
// copy. In the second case the first-shape entry gives a shape ID, say 5, and the entry of shape 5
// gives a value such as -3, which is copy 0.
CKVPaint* CVisioXmlSerializer::FindMasterSource(int32_t sheetId) {
  const int32_t objectId = FindShapeId(sheetId, kMasterObjectKey);
  if (objectId > 0 && m_library != nullptr) {
    CKVMasterObject* master = m_library->FindMasterById(objectId);
    if (master != nullptr && master->GetContent() != nullptr) return master->GetContent();
  }
  return FindMasterCopy(FindShapeId(sheetId, FindShapeId(sheetId, kFirstShapeKey)));
}

CKVPaint* CVisioXmlSerializer::FindMasterCopy(int32_t value) {
  // This turns away 0 for "not found" and the positive ids of ordinary objects, so callers may
  // pass any map value.
  if (value > kCopyIndexBase) return nullptr;
  // The value -3 gives index 0 and -5 gives index 2. The sum is done in 64 bits because the lowest
  // 32-bit value has no positive counterpart.
  const int64_t index = -static_cast<int64_t>(value) + kCopyIndexBase;
  if (index < 0 || index >= static_cast<int64_t>(m_masterCopies.size())) return nullptr;
  // The copy stays owned by m_masterCopies; callers duplicate it and do not insert it.
  return m_masterCopies[static_cast<size_t>(index)].get();
}

void CVisioXmlSerializer::OpenWorkbench() {
  // A master's shapes are built on the first page and taken off it when the master ends.
  if (m_currentSheetId < 0 || m_container != nullptr) return;
  m_container = GetWorkbenchPage();
}

void CVisioXmlSerializer::NoteMadeShape() {
  // Shapes inside a group have that group as their container and are left out; they travel with it
  // when TakeMasterPaints collects the content.
  if (m_currentSheetId >= 0 && m_object != nullptr && m_container == GetWorkbenchPage()) {
    m_masterPaints.push_back(m_object);
  }
}

bool CVisioXmlSerializer::BeginInstance(CNewXmlArch& archive, std::u16string_view name,
                                        bool deleted) {
  if (deleted) return false;
  // The reference is kept after this shape ends, because the sub-shapes that follow name their
  // MasterShape in this master.
  m_currentMasterRef = ParseInt(Attribute(archive, name, u"Master"), 0);
  CKVPaint* source = m_currentMasterRef >= 0 ? FindMasterSource(m_currentMasterRef) : nullptr;
  if (source == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  OpenWorkbench();
  m_object = CopyIntoContainer(*source);
  if (m_object == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  NoteMadeShape();
  // This has to follow the copy at once: the paths count members by position, and the first
  // sub-shape removed or added would shift them.
  MapInstanceMembers(*m_object);
  RegisterShapeId(m_currentSheetId, m_currentShapeId, m_object->GetId());
  const int32_t first = FindShapeId(m_currentMasterRef, kFirstShapeKey);
  // The record starts from that of the master's first shape, so what was read for the master holds
  // for the instance until its own cells replace it.
  CreateShapeRecord(m_currentSheetId, m_currentShapeId, FindVisioShape(m_currentMasterRef, first));
  return true;
}

// The map value of the master's shape decides the way: -3 or below is a kept copy, which is
// inserted now; a positive value is a member that already came with the instance; 0 means the
// master has no such shape, which is an error.
bool CVisioXmlSerializer::BeginSubShape(CNewXmlArch& archive, int32_t masterShape, bool deleted) {
  const int32_t value = FindShapeId(m_currentMasterRef, masterShape);
  // A refused sub-shape leaves the instance's group the object being read.
  CKVPaint* found = nullptr;
  if (CKVPaint* copy = FindMasterCopy(value)) {
    if (deleted) return false;
    found = CopyIntoContainer(*copy);
  } else if (value > 0) {
    // The instance's copy of the master's sub-shape, found while the copy was fresh.
    const auto member = m_instanceMembers.find(masterShape);
    auto* group = dynamic_cast<CKVGroup*>(m_container);
    // The pointer is used only after it has been found in the current group, so an entry that
    // belongs to another container is refused, not read.
    if (member != m_instanceMembers.end() && group != nullptr &&
        group->IndexOfPaint(member->second) >= 0) {
      if (deleted) {
        RemoveInstanceMember(*group, group->IndexOfPaint(member->second));
        // The entry goes with the member, so no later sub-shape can find a pointer to an object
        // that was removed.
        m_instanceMembers.erase(member);
        return false;
      }
      found = member->second;
    }
  }
  if (found == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  m_object = found;
  RegisterShapeId(m_currentSheetId, m_currentShapeId, m_object->GetId());
  CreateShapeRecord(m_currentSheetId, m_currentShapeId,
                    FindVisioShape(m_currentMasterRef, masterShape));
  return true;
}

void CVisioXmlSerializer::MapInstanceMembers(CKVPaint& instance) {
  // Only the latest instance is mapped; pointers into the one before are dropped.
  m_instanceMembers.clear();
  const auto sheet = m_masterPaths.find(m_currentMasterRef);
  if (sheet == m_masterPaths.end()) return;
  for (const auto& [shapeId, path] : sheet->second) {
    // The path {1, 2} goes to the instance's second member and then to the third member of that
    // group. Once a step finds no group or no member, the pointer stays null to the end and the
    // shape is left unmapped.
    CKVPaint* member = &instance;
    for (int32_t index : path) {
      CKVGroup* group = member != nullptr ? member->AsGroup() : nullptr;
      member = group != nullptr ? group->GetPaintAt(index) : nullptr;
    }
    if (member != nullptr && member != &instance) m_instanceMembers[shapeId] = member;
  }
}

void CVisioXmlSerializer::RemoveInstanceMember(CKVGroup& group, int32_t index) {
  CKVPaint* member = group.GetPaintAt(index);
  if (member == nullptr || m_document == nullptr) return;
  m_document->RemovePaint(*member, group, false);
  // The group's proxy keeps naming the same member.
  if (CVisioShape* record = GetVisioShape()) {
    // Members behind the removed one move down by one. A proxy at 3 becomes 2 when member 1 goes,
    // and -1, meaning none, when member 3 itself goes. Both tests use the index read before the
    // change.
    const int32_t proxy = record->GetProxyIndex();
    if (proxy == index) record->SetProxyIndex(-1);
    if (proxy > index) record->SetProxyIndex(proxy - 1);
  }
}

bool CVisioXmlSerializer::BeginOwnShape(CNewXmlArch& archive, int32_t kind, bool deleted) {
  if (deleted) return false;
  const int32_t wanted = m_currentShapeId + 1;
  // This must be read before OpenWorkbench, which sets the container and would make the first
  // shape look like a later one.
  const bool first = m_currentSheetId >= 0 && m_container == nullptr;
  OpenWorkbench();
  if (m_document == nullptr || m_container == nullptr) {
    archive.SetError(CNewXmlArch::kErrCreateObject);
    return false;
  }
  int32_t objectId = 0;
  if (kind == kKindGuide) {
    // A guide's sections are its own; the enclosing group is current again at its end.
    m_guideOwner = m_object;
    // With m_object cleared, EndShape and PushShapeRecord can tell that a guide is being read,
    // which is why the enclosing object is saved first.
    ResetObject();
    // Guides and shapes are looked up separately. If the wanted id is taken, -1 is passed and the
    // id the object really got is what the map records.
    const int32_t id = m_document->FindServiceObjById(wanted) != nullptr ? -1 : wanted;
    CKVGuide* guide = CreateService(id);
    if (guide == nullptr) {
      archive.SetError(CNewXmlArch::kErrCreateObject);
      return false;
    }
    objectId = guide->GetId();
  } else {
    const int32_t id = m_document->FindObjectById(wanted) != nullptr ? -1 : wanted;
    if (CreateShape(id, kind) == nullptr) {
      archive.SetError(CNewXmlArch::kErrCreateObject);
      return false;
    }
    NoteMadeShape();
    // Visio counts a pin the sheet leaves out as 0, the bottom of the parent or of the shape;
    // the model's 0 is the top.
    const std::u16string bottom = u"0";
    // Both cells are set before the shape's own cells arrive, so a pin the sheet does give
    // replaces them.
    for (KVPropertyId id : {kPropGPinY, kPropLocPinY}) {
      SetCellValue(m_object->GetPropertyCell(id, -1, -1, nullptr), &bottom, id, nullptr, true);
    }
    objectId = m_object->GetId();
  }
  // A shape with no master that stands directly on the page ends the reach of the last instance.
  // Inside a group the reference stays, so that siblings after it can still name their
  // MasterShape.
  if (m_container == dynamic_cast<CKVMasterGroup*>(GetLayerOwner())) m_currentMasterRef = -1;
  RegisterShapeId(m_currentSheetId, m_currentShapeId, objectId);
  if (first) RegisterShapeId(m_currentSheetId, kFirstShapeKey, m_currentShapeId);
  CreateShapeRecord(m_currentSheetId, m_currentShapeId, nullptr);
  return true;
}

bool CVisioXmlSerializer::BeginShape(CNewXmlArch& archive, std::u16string_view name) {
  // A missing ID reads as 0.
  m_currentShapeId = ParseInt(Attribute(archive, name, u"ID"), 0);
  // Any value other than 0 means the ID was used on this sheet, whether for an object or for a
  // kept copy.
  if (FindShapeId(m_currentSheetId, m_currentShapeId) != 0) {
    archive.AddWarningCode(CNewXmlArch::kErrDuplicate);
    return false;
  }
  const bool deleted = ParseBool(Attribute(archive, name, u"Del"), false);
  const int32_t kind = KindOfType(Attribute(archive, name, u"Type"));
  if (kind == 0) {
    archive.AddWarningCode(CNewXmlArch::kErrTypeMismatch);
    return false;
  }
  // Master is tested before MasterShape, so a shape that has both starts a new instance.
  if (Attribute(archive, name, u"Master") != nullptr) return BeginInstance(archive, name, deleted);
  const int32_t masterShape = ParseInt(Attribute(archive, name, u"MasterShape"), -1);
  // Presence is tested apart from the value: without the attribute the shape is one of its own,
  // while an attribute that gives no number stays at -1 and is an error.
  if (Attribute(archive, name, u"MasterShape") != nullptr) {
    if (m_currentMasterRef < 0 || masterShape < 0 || m_container == nullptr) {
      archive.SetError(CNewXmlArch::kErrCreateObject);
      return false;
    }
    return BeginSubShape(archive, masterShape, deleted);
  }
  return BeginOwnShape(archive, kind, deleted);
}

void CVisioXmlSerializer::PushShapeRecord() {
  if (m_object != nullptr) {
    VisioShapeContext record;
    record.shapeId = m_currentShapeId;
    m_shapeStack.push_back(std::move(record));
  }
  // Each shape's text begins with no run open, so the markers of the shape before do not carry
  // over.
  m_charRunIndex = -1;
  m_paraRunIndex = -1;
}

bool CVisioXmlSerializer::EndShape(CNewXmlArch& archive, std::u16string_view name) {
  // A null object here means that a guide is ending. The enclosing group becomes current again,
  // and the flag tells FinishShape, which runs next, to leave that group alone.
  if (m_object == nullptr) {
    const bool ended = EndServiceShape(archive, name);
    m_object = m_guideOwner;
    m_guideOwner = nullptr;
    m_endingGuide = true;
    return ended;
  }
  // The names were kept at the start: the Shape cell now is that of the last shape inside.
  const VisioShapeContext* record = GetShapeRecord();
  if (record != nullptr && !(record->name.empty() && record->nameU.empty())) {
    m_object->SetName(nullptr, record->name.empty() ? record->nameU : record->name);
  }
  if (CVisioShape* shape =
          FindVisioShape(m_currentSheetId, record != nullptr ? record->shapeId : m_currentShapeId)) {
    shape->ConvertGeometries(*this);
  }
  if (m_currentSheetId < 0) return true;
  // An embedded object cannot be a master's content; instances copy it from here.
  if (m_object->IsKindOf(kKindOlePaint) && m_container != nullptr) {
    // Kept out of the document, its cells leave the document's change tracker first.
    kvdoc::ReleaseMemberCells(*m_object, nullptr);
    // The container hands its ownership over through this pointer; if it stays null, the object is
    // still on the page and nothing is recorded.
    std::unique_ptr<CKVPaint> taken;
    m_container->RemovePaint(m_object, taken);
    if (taken != nullptr) {
      // TakeMasterPaints must not take this object for the master's content any more. The object
      // itself keeps its address when its owner moves, so m_object stays usable until FinishShape.
      std::erase(m_masterPaints, m_object);
      m_masterCopies.push_back(std::move(taken));
      const int32_t index = static_cast<int32_t>(m_masterCopies.size()) - 1;
      const int32_t shapeId = record != nullptr ? record->shapeId : m_currentShapeId;
      // This replaces the model id under which the shape was registered: copy 0 is stored as -3,
      // copy 2 as -5, the form FindMasterCopy turns back into an index.
      RegisterShapeId(m_currentSheetId, shapeId, -(index + 3));
    }
  }
  return true;
}

bool CVisioXmlSerializer::EndServiceShape(CNewXmlArch& archive, std::u16string_view name) {
  if (m_service != nullptr && name == u"Shape") {
    if (const std::u16string* title = ElementName(archive, name)) {
      m_service->SetName(nullptr, *title);
    }
  }
  ResetService();
  return true;
}

void CVisioXmlSerializer::FinishShape() {
  // A guide pushed no record and left the object being read as it found it.
  if (m_endingGuide) {
    m_endingGuide = false;
    return;
  }
  if (m_shapeStack.empty() || m_object == nullptr) {
    CKVXmlSerializer::FinishShape();
    return;
  }
  // The reference points into the stack, so everything that needs the record has to come before
  // the pop below.
  const VisioShapeContext& record = m_shapeStack.back();
  // Shapes read inside this one have overwritten the current ID, so it is restored from the
  // record.
  m_currentShapeId = record.shapeId;
  CVisioShape* shape = FindVisioShape(m_currentSheetId, record.shapeId);
  if (m_object->FindTextBlock() != nullptr) FinishShapeText(record, shape);
  if (CKVGroup* group = m_object->AsGroup(); group != nullptr && shape != nullptr) {
    // A proxy that received no geometry draws nothing of the group's own.
    auto* proxy = dynamic_cast<CKVShape*>(group->GetPaintAt(shape->GetProxyIndex()));
    if (proxy != nullptr && proxy->GetGeometryCount() == 0) {
      const bool scopes = ChangeScopesEnabled();
      ChangeScopesEnabled() = false;
      if (m_document != nullptr) m_document->RemovePaint(*proxy, *group, false);
      ChangeScopesEnabled() = scopes;
      shape->SetProxyIndex(-1);
    }
  }
  KeepReadValues(m_object);
  // The rows were read while changes made no commits: the outline is drawn from their points,
  // which only a flattening of every row makes.
  if (auto* outlined = dynamic_cast<CKVShape*>(m_object)) outlined->RecomputeGeometry();
  // A finished page shape needs its record no longer. A master's records are kept, because
  // instances and their sub-shapes start from them.
  if (m_currentSheetId < 0) {
    auto sheet = m_visioShapes.find(m_currentSheetId);
    if (sheet != m_visioShapes.end()) sheet->second.erase(record.shapeId);
  }
  m_shapeStack.pop_back();
  CKVXmlSerializer::FinishShape();
}

// Gives the object that takes line, fill and geometry: the shape itself, or for a group its proxy
// member. Null means that the group has no proxy and none was asked for or could be made, so
// callers have to test the result.
CKVPaint* CVisioXmlSerializer::GetDrawingTarget(bool create) {
  if (m_object == nullptr || m_shapeStack.empty()) return m_object;
  CKVGroup* group = m_object->AsGroup();
  if (group == nullptr) return m_object;
  CVisioShape* record = GetVisioShape();
  if (record == nullptr) return nullptr;
  if (CKVPaint* proxy = group->GetPaintAt(record->GetProxyIndex())) return proxy;
  if (!create || m_document == nullptr) return nullptr;
  // The group's own line, fill, text and geometry go to a member covering it exactly.
  std::unique_ptr<CKVShape> made = CKVShape::CreatePlainShape(group->GetOwnerInterface(), 0);
  if (made == nullptr) return nullptr;
  made->SetId(m_document->NewObjectId());
  const bool scopes = ChangeScopesEnabled();
  // Emptying the new shape is part of building it, so it runs with change scopes off; the former
  // setting is restored, not simply switched on.
  ChangeScopesEnabled() = false;
  while (made->GetGeometryCount() > 0) made->DetachGeometry(0, nullptr);
  ChangeScopesEnabled() = scopes;
  // The plain pointer is taken before ownership moves to the group, since the index is looked up
  // by it afterwards.
  CKVShape* proxy = made.get();
  if (m_document->AddPaintToContainer(std::move(made), *group, -1, false) == nullptr) {
    return nullptr;
  }
  record->SetProxyIndex(group->IndexOfPaint(proxy));
  // Pin and local pin both follow the parent's local pin. In a group 4 wide with LocPinX 2, the
  // proxy is 4 wide and its point 2 lies on the group's point 2, so its left edge is at 0. The
  // formulas keep it so when the group is resized.
  const std::pair<KVPropertyId, const char16_t*> formulas[] = {
      {kPropWidth, u"Parent.Width"},     {kPropHeight, u"Parent.Height"},
      {kPropGPinX, u"Parent.LocPinX"},   {kPropLocPinX, u"Parent.LocPinX"},
      {kPropGPinY, u"Parent.LocPinY"},   {kPropLocPinY, u"Parent.LocPinY"}};
  for (const auto& [id, text] : formulas) proxy->SetFormulaById(text, id);
  return proxy;
}

VisioShapeContext* CVisioXmlSerializer::GetShapeRecord() {
  return m_shapeStack.empty() ? nullptr : &m_shapeStack.back();
}

CVisioShape* CVisioXmlSerializer::GetVisioShape() {
  const VisioShapeContext* record = GetShapeRecord();
  // The stack's top is preferred because m_currentShapeId already names the newest shape while the
  // enclosing one is still being read.
  return FindVisioShape(m_currentSheetId, record != nullptr ? record->shapeId : m_currentShapeId);
}

CVisioShape* CVisioXmlSerializer::FindVisioShape(int32_t sheetId, int32_t shapeId) {
  const auto sheet = m_visioShapes.find(sheetId);
  if (sheet == m_visioShapes.end()) return nullptr;
  const auto shape = sheet->second.find(shapeId);
  return shape != sheet->second.end() ? shape->second.get() : nullptr;
}

// 0 stands for an unknown sheet or shape and is not usable as a stored value.
int32_t CVisioXmlSerializer::FindShapeId(int32_t sheetId, int32_t shapeId) const {
  const auto sheet = m_shapeIds.find(sheetId);
  if (sheet == m_shapeIds.end()) return 0;
  const auto shape = sheet->second.find(shapeId);
  return shape != sheet->second.end() ? shape->second : 0;
}

void CVisioXmlSerializer::RegisterShapeId(int32_t sheetId, int32_t shapeId, int32_t value) {
  // An existing entry is overwritten; EndShape relies on this when an object becomes a kept copy.
  m_shapeIds[sheetId][shapeId] = value;
}

CVisioShape* CVisioXmlSerializer::CreateShapeRecord(int32_t sheetId, int32_t shapeId,
                                                    const CVisioShape* master) {
  // Records are held by pointer, so adding one here does not move the master record passed in,
  // even when both belong to the same sheet.
  std::unique_ptr<CVisioShape>& shape = m_visioShapes[sheetId][shapeId];
  if (shape == nullptr) shape = std::make_unique<CVisioShape>();
  if (master != nullptr && master != shape.get()) shape->Assign(*master);
  return shape.get();
}
