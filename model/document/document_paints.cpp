// The document's page lookups and the operations that put drawables and service objects into
// containers, move them between containers and take them out, each with its undo command.
#include <algorithm>
#include <memory>
#include <variant>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_records.h"
#include "model/document/member_cells.h"
#include "model/placed/end_points.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/placed/glue_index.h"
#include "model/base/number_text.h"
#include "model/drawables/paint/paint.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_data.h"
#include "model/drawables/paint/paint_container.h"

namespace {

CKVObject* ContainerPayload(CKVMasterGroup& container) { return &container; }

// The compiler's reading of an id that arrived with a copied or loaded object.
int32_t MappedObjectId(int32_t id) {
  KVFormulaEngine* engine = FormulaEngine();
  return engine != nullptr ? engine->MapCopiedObject(id) : id;
}

// A link cell whose target was copied with it (or renamed on arrival) names the new target. A
// link formula was re-pointed when the paint's formulas were compiled again; a bare value is
// moved here.
void FollowCopiedTarget(CKVIntProp& link) {
  const int32_t old = link.GetInt();
  if (old == kNoLink || link.IsValueLocked() || link.HasFormula()) return;
  const int32_t mapped = MappedObjectId(old);
  if (mapped != old) link.SetInt(mapped);
}

// An end glued to a whole shape follows the target's moves through its link formula. Read into
// a drawing where the target had not arrived yet, the formula could not name it and was left
// out: once the target is there, the link is tied to it again.
void RestoreGlueLinkFormula(CKVPaint& paint, CKVIntProp& link, KVPropertyId id, int32_t glueKind) {
  const int32_t target = link.GetInt();
  if (glueKind != 1 || target == kNoLink || target <= 0 || link.IsValueLocked() || link.HasFormula()) return;
  if (paint.FindShapeById(target) == nullptr) return;
  const std::u16string text = GlueLinkFormulaText(target);
  paint.SetFormula(nullptr, &link, id, &text, true);
}

}  // namespace

// ---- page lookups ----

CKVPage* CKVDocument::FindPageByName(const std::u16string& name) const {
  for (const auto& page : m_pages) {
    if (page->GetName() == name) return page.get();
  }
  return nullptr;
}

int32_t CKVDocument::GetPageIndexById(int32_t id) const {
  for (int32_t i = GetPageCount() - 1; i >= 0; --i) {
    if (m_pages[static_cast<size_t>(i)]->GetId() == id) return i;
  }
  return 0;
}

int32_t CKVDocument::IndexOfPageId(const std::vector<CKVPage*>& pages, int32_t id) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i] != nullptr && pages[i]->GetId() == id) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t CKVDocument::IndexOfPageId(const std::vector<std::unique_ptr<CKVPage>>& pages, int32_t id) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i] != nullptr && pages[i]->GetId() == id) return static_cast<int32_t>(i);
  }
  return -1;
}

CKVPage* CKVDocument::GetNextPage(const CKVPage* page) const {
  if (m_pages.empty()) return nullptr;
  const int32_t index = GetPageIndex(page);
  if (index < 0 || index + 1 >= GetPageCount()) return m_pages.front().get();
  return m_pages[static_cast<size_t>(index + 1)].get();
}

void CKVDocument::BuildPrintablePageList(bool all) {
  m_printablePages.clear();
  for (int32_t i = 0; i < GetPageCount(); ++i) {
    if (all || !m_pages[static_cast<size_t>(i)]->IsBackground()) m_printablePages.push_back(i);
  }
}

int32_t CKVDocument::CountObjects() const {
  int32_t count = 0;
  for (const auto& page : m_pages) count += page->GetPaintCount();
  return count;
}

bool CKVDocument::HasAnyObjects() const {
  for (const auto& page : m_pages) {
    if (page->GetPaintCount() > 0) return true;
  }
  return false;
}

std::u16string CKVDocument::GetScriptTitle() { return u"Document - " + GetFileName(); }

// ---- ids of arriving objects ----

void CKVDocument::RegisterObjectId(CKVCommonObj& object) {
  CKVIDManager& ids = GetIdManager();
  const int32_t stored = object.GetId();
  // Asked before the highest id takes the new one in, an id above it is found nobody's at once.
  CKVSIOwner* holder = stored != 0 ? FindOwnerById(stored) : nullptr;
  if (stored > ids.GetHighest()) ids.Reset(stored);
  int32_t id = stored;
  if (stored == 0 || (holder != nullptr && holder != static_cast<CKVSIOwner*>(&object))) {
    id = NewObjectId();
    if (id == 0) return;
  }
  CKVMasterGroup* container = object.AsMasterGroup();
  if (container != nullptr) {
    // A group finds itself under its own id; only a member holding the id takes it away.
    auto takenByMember = [&](int32_t candidate) {
      CKVCommonObj* found = container->FindObjectById(candidate);
      return found != nullptr && found != &object;
    };
    while (id != 0 && takenByMember(id)) id = NewObjectId();
    if (id == 0) return;
  }
  if (id != stored) {
    CKVIdObj* identity = object.AsIdObject();
    if (identity == nullptr) return;
    identity->SetId(id);
    if (KVFormulaEngine* engine = FormulaEngine()) engine->AddCopiedObject(stored, id);
  }
  if (container != nullptr) container->RenewMemberIds(*this);
  ids.ReserveId(id);
}

// ---- drawables ----

namespace {

// Pictures held by the undo history keep their data listed for a redo, but out of the file.
void HoldPicturesOutOfDrawing(CKVPaint& paint, bool held) {
  if (CKVPaintObjContainer* members = paint.GetMemberList()) {
    for (const auto& member : members->Children()) {
      if (CKVPaint* memberPaint = member != nullptr ? member->AsPaint() : nullptr) {
        HoldPicturesOutOfDrawing(*memberPaint, held);
      }
    }
    return;
  }
  CKVPicture* picture = paint.AsPicture();
  if (CKVResInterface* link = picture != nullptr ? picture->GetLink() : nullptr) link->SetHeldOutOfDrawing(held);
}

}  // namespace

CKVPaint* CKVDocument::AddPaintToContainer(std::unique_ptr<CKVPaint> paint,
                                           CKVMasterGroup& container, int32_t index,
                                           bool record) {
  if (!paint) return nullptr;
  CKVPaint* added = paint.get();
  RegisterObjectId(*added);
  HoldPicturesOutOfDrawing(*added, false);
  container.InsertPaintAt(index, std::move(paint));
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdPaintAdded, added,
                                                     KVCommandPayload{ContainerPayload(container)}));
  }
  return added;
}

CKVPaint* CKVDocument::InsertPaint(std::unique_ptr<CKVPaint> paint, CKVMasterGroup& container,
                                   int32_t index, bool record) {
  CKVPaint* added = AddPaintToContainer(std::move(paint), container, index, record);
  if (added != nullptr) AnnouncePaint(*added);
  return added;
}

void CKVDocument::AnnouncePaint(CKVPaint& paint) {
  paint.RecompileFormulas(&paint, nullptr);
  // A glued end names its target by the id it had where the object came from.
  if (CKVGlueInfo* glue = paint.GetGlueInfo(); glue != nullptr && paint.IsOneDimensional()) {
    FollowCopiedTarget(glue->connectObjBegin);
    FollowCopiedTarget(glue->connectObjEnd);
    RestoreGlueLinkFormula(paint, glue->connectObjBegin, kPropConnectObjBegin, paint.GetBeginGlueKind());
    RestoreGlueLinkFormula(paint, glue->connectObjEnd, kPropConnectObjEnd, paint.GetEndGlueKind());
    paint.AnnounceGlueLinks(true);
  }
  OnObjectChanged(&paint);
}

bool CKVDocument::RemovePaint(CKVPaint& paint, CKVMasterGroup& container, bool record) {
  if (container.IndexOfMember(&paint) < 0) return false;
  OnObjectChanged(&paint);
  DropFromSelections(&paint);
  CKVCommandHistory* history = RecordingHistory(record);
  // Its cells leave the change tracker while the paint still reaches it: out of its container it
  // finds no document, and the tracker would keep the addresses of cells that are gone. Recorded,
  // they go to the history before its own command, so undo puts it back before the formulas that
  // read it return.
  if (history != nullptr) paint.NoteEvaluatedCells();
  kvdoc::ReleaseMemberCells(paint, history);
  std::unique_ptr<CKVPaint> taken;
  const int32_t index = container.RemovePaint(&paint, taken);
  GetIdManager().ReleaseId(paint.GetId());
  if (history != nullptr) {
    HoldPicturesOutOfDrawing(*taken, true);
    history->AddCommand(std::make_unique<CKVCommand>(
        kCmdPaintDeleted, KVDetachedObject(taken.release()),
        std::make_unique<KVRecord<KVMemberRecord>>(KVMemberRecord{&container, index})));
  } else {
    taken->Clear(true);
  }
  SetModified(true);
  return true;
}

bool CKVDocument::MovePaintToContainer(CKVPaint& paint, CKVMasterGroup& destination, double pinX,
                                       double pinY, int32_t index, bool record) {
  CKVMasterGroup* source = paint.GetContainer();
  if (source == nullptr) return false;
  const KV_DPOINT oldPin = paint.GetWorldPin();
  OnObjectChanged(&paint);
  std::unique_ptr<CKVPaint> taken;
  const int32_t oldIndex = source->RemovePaint(&paint, taken);
  DropFromSelections(&paint);
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPaintMoved, &paint,
                                          KVMemberMoveRecord{source, oldIndex, oldPin.x, oldPin.y}));
  }
  destination.InsertPaintAt(index, std::move(taken));
  AnnouncePaint(paint);
  paint.MovePinToWorld(pinX, pinY, nullptr);
  OnObjectChanged(&paint);
  return true;
}

// ---- service objects ----

CKVServiceObj* CKVDocument::InsertServiceObject(std::unique_ptr<CKVServiceObj> object,
                                                CKVMasterGroup& container, int32_t index,
                                                bool record) {
  if (!object) return nullptr;
  CKVServiceObj* added = object.get();
  RegisterObjectId(*added);
  container.InsertAt(index, std::move(object));
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdServiceObjAdded, added,
                                                     KVCommandPayload{ContainerPayload(container)}));
  }
  OnObjectChanged(added);
  return added;
}

bool CKVDocument::RemoveServiceObject(CKVServiceObj& object, CKVMasterGroup& container,
                                      bool record) {
  const auto& services = container.ServiceObjects();
  if (std::none_of(services.begin(), services.end(),
                   [&object](const auto& held) { return held.get() == &object; })) {
    return false;
  }
  OnObjectChanged(&object);
  DropFromSelections(&object);
  CKVCommandHistory* history = RecordingHistory(record);
  // As for a paint: the cells leave the tracker before the object leaves its container.
  kvdoc::ReleaseMemberCells(object, history);
  std::unique_ptr<CKVServiceObj> taken;
  const int32_t index = container.RemoveServiceObject(&object, taken);
  if (index < 0 || !taken) return false;
  GetIdManager().ReleaseId(object.GetId());
  if (history != nullptr) {
    history->AddCommand(std::make_unique<CKVCommand>(
        kCmdServiceObjDeleted, KVDetachedObject(taken.release()),
        std::make_unique<KVRecord<KVMemberRecord>>(KVMemberRecord{&container, index})));
  } else {
    taken->Clear(true);
  }
  SetModified(true);
  return true;
}

// ---- replays ----

CKVObject* CKVDocument::ReplayMemberCommand(CKVCommand& command, CKVCommandHistory* history,
                                            bool& handled) {
  handled = true;
  const bool record = history != nullptr;
  switch (command.GetType()) {
    case kCmdPaintDeleted:
    case kCmdServiceObjDeleted: {
      // The removed object goes back where it stood; the command gives it up.
      KVMemberRecord* place = command.GetRecord<KVMemberRecord>();
      if (place == nullptr || place->container == nullptr) return nullptr;
      KVDetachedObject owned = command.TakeOwnedTarget();
      CKVObject* object = owned.release();
      if (object == nullptr) return nullptr;
      command.ReleaseOwned();
      // Back in the document, its formulas (a group's members' too) read again.
      if (command.GetType() == kCmdPaintDeleted) {
        CKVPaint* paint = object->AsPaint();
        CKVPaint* inserted =
            InsertPaint(std::unique_ptr<CKVPaint>(paint), *place->container, place->index, record);
        if (CKVGroup* group = inserted != nullptr ? inserted->AsGroup() : nullptr) {
          for (CKVCommonObj* member : kvdoc::CollectMembersDeep(*group)) {
            member->RecompileFormulas(member, nullptr);
          }
        }
        return inserted;
      }
      CKVServiceObj* inserted = InsertServiceObject(
          std::unique_ptr<CKVServiceObj>(object->AsServiceObj()), *place->container, place->index,
          record);
      if (inserted != nullptr) inserted->RecompileFormulas(inserted, nullptr);
      return inserted;
    }
    case kCmdPaintAdded:
    case kCmdServiceObjAdded: {
      CKVObject* const* payload = std::get_if<CKVObject*>(&command.GetPayload());
      CKVMasterGroup* container =
          payload != nullptr && *payload != nullptr ? (*payload)->AsMasterGroup() : nullptr;
      CKVObject* target = command.GetTarget();
      if (container == nullptr || target == nullptr) return nullptr;
      if (command.GetType() == kCmdPaintAdded) {
        if (CKVPaint* paint = target->AsPaint()) RemovePaint(*paint, *container, record);
      } else if (CKVServiceObj* object = target->AsServiceObj()) {
        RemoveServiceObject(*object, *container, record);
      }
      return nullptr;
    }
    case kCmdPaintMoved: {
      KVMemberMoveRecord* place = command.GetRecord<KVMemberMoveRecord>();
      CKVObject* target = command.GetTarget();
      CKVPaint* paint = target != nullptr ? target->AsPaint() : nullptr;
      if (place == nullptr || place->container == nullptr || paint == nullptr) return nullptr;
      MovePaintToContainer(*paint, *place->container, place->pinX, place->pinY, place->index,
                           record);
      return paint;
    }
    case kCmdPaintSubstituted:
      return ReplaySubstitution(command, history);
    default:
      handled = false;
      return nullptr;
  }
}
