/*
 * Gives objects held by a page, group or paint their access to the document, page and other
 * objects, and gives service objects their pin, angle and layer. An object stores only its parent
 * pointer and climbs through it on each request, so without a parent most lookups end in null. A
 * service object is changed by a drag: BeginDrag frees the cells from their formulas and records
 * the old values, Drag writes new values, and EndDrag closes the gesture. The drag mode ties these
 * three calls together and is -1 between gestures. ReplayPinCommand puts a recorded pin back for
 * undo and redo.
 */
#include "model/cells/objects/common_object.h"

#include <utility>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/objects/recorded_cell.h"
#include "storage/bin_arch.h"

namespace {

bool IsDocumentWideId(KVPropertyId id) {
  return (id >= kPropDocTitle && id <= kPropDocScale) ||
         (id >= kPropConnectMode && id <= kPropEventLoad) || id == kPropEventFileName ||
         (id >= kPropStyleFirst && id <= kPropStyleLast);
}

// The pin of a service object before a move (command 85).
struct KVServicePinRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  double x = 0.0;
  double y = 0.0;
};

}  // namespace

// ---- owner interface ----

void CKVPaintOwner::ComputeGluePoint(CKVSIOwner* child, CKVProperty* cell, KVPropertyId id,
                                     int32_t, CKVCommandHistory* history) {
  if (child != nullptr) child->RemoveFormulaRecorded(history, cell, id);
}

// ---- common object ----

void CKVCommonObj::Clear(bool detach) {
  if (detach) OnDelete(nullptr);
}

// Changes the pointer only; the member lists and sub-ids of the old and new container are not
// touched here.
bool CKVCommonObj::SetParent(CKVPaintOwner* parent) {
  if (parent == m_parent) return false;
  m_parent = parent;
  return true;
}

CKVDocumentServices* CKVCommonObj::GetDocument() {
  return m_parent != nullptr ? m_parent->GetDocument() : nullptr;
}

CKVPage* CKVCommonObj::GetRoutingIndex() {
  return m_parent != nullptr ? m_parent->GetRoutingIndex() : nullptr;
}

CKVChangeTracker* CKVCommonObj::GetChangeTracker() {
  CKVDocumentServices* document = GetDocument();
  return document != nullptr ? document->GetChangeTracker() : nullptr;
}

CKVSIOwner* CKVCommonObj::FindOwnerById(int32_t id) {
  if (m_parent != nullptr) {
    // A service object wins over a document object with the same id.
    if (CKVSIOwner* service = m_parent->FindServiceObjById(id)) return service;
  }
  CKVDocumentServices* document = GetDocument();
  return document != nullptr ? document->FindOwnerById(id) : nullptr;
}

CKVSIOwner* CKVCommonObj::FindShapeById(int32_t id) {
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr) return document->FindShapeById(id);
  // Outside a document only the containers above know their members; a container answers its
  // paints first, so a paint with the id is what it finds.
  CKVCommonObj* member = m_parent != nullptr ? m_parent->FindObjectById(id) : nullptr;
  return member != nullptr && member->AsPaint() != nullptr ? member : nullptr;
}

CKVSIOwner* CKVCommonObj::FindServiceObjById(int32_t id) {
  if (m_parent != nullptr) return m_parent->FindServiceObjById(id);
  return nullptr;
}

// A group is looked for by climbing the parents, other containers by comparing with the object's
// page. For an object in group B inside group A, the climb meets B, then A, so both answer true.
// It starts at the parent, so a group is not inside itself.
bool CKVCommonObj::IsInsideContainer(const CKVObject* container) {
  if (container == nullptr) return false;
  if (const_cast<CKVObject*>(container)->AsGroup() == nullptr) {
    CKVPage* page = GetRoutingIndex();
    return page != nullptr && const_cast<CKVObject*>(container)->AsPage() == page;
  }
  for (CKVPaintOwner* owner = m_parent; owner != nullptr;) {
    CKVObject* object = owner->GetOwnerObject();
    if (object == nullptr) return false;
    if (object == container) return true;
    CKVCommonObj* common = object->AsCommonObj();
    // An owner that is no common object ends the climb.
    owner = common != nullptr ? common->GetParentOwner() : nullptr;
  }
  return false;
}

// Climbs like IsInsideContainer but stops at the first page and returns its owner interface; null
// when the chain ends before a page.
CKVPaintOwner* CKVCommonObj::GetPageOwner() {
  for (CKVPaintOwner* owner = m_parent; owner != nullptr;) {
    CKVObject* object = owner->GetOwnerObject();
    if (object == nullptr) return nullptr;
    if (object->AsPage() != nullptr) return owner;
    CKVCommonObj* common = object->AsCommonObj();
    owner = common != nullptr ? common->GetParentOwner() : nullptr;
  }
  return nullptr;
}

CKVPaint* CKVCommonObj::GetNextSibling() {
  // An object that is no paint has no siblings, even when it has a parent.
  CKVPaint* self = AsPaint();
  return m_parent != nullptr && self != nullptr ? m_parent->GetNextMember(self) : nullptr;
}

CKVPaint* CKVCommonObj::GetPrevSibling() {
  CKVPaint* self = AsPaint();
  return m_parent != nullptr && self != nullptr ? m_parent->GetPrevMember(self) : nullptr;
}

// The last stop for ids that a derived class doesn't answer itself. PageName is read from the
// page's object and document-wide ids from the document; other ids give null without asking
// either.
CKVProperty* CKVCommonObj::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                           const std::u16string* styleName) {
  if (id == kPropPageName) {
    CKVPaintOwner* page = GetPageOwner();
    CKVSIOwner* cells = page != nullptr ? page->GetOwnerObject()->AsSIOwner() : nullptr;
    return cells != nullptr ? cells->GetPropertyCell(id, row, section, styleName) : nullptr;
  }
  if (!IsDocumentWideId(id)) return nullptr;
  CKVDocumentServices* document = GetDocument();
  return document != nullptr ? document->GetPropertyCell(id, row, section, styleName) : nullptr;
}

// ---- service object ----

CKVServiceObj::CKVServiceObj(CKVPaintOwner* parent, int32_t id)
    : CKVCommonObj(parent), CKVSubIdObj(id) {
  // The base constructor has already stored the parent, so the document can be reached here.
  // Without a document the layer cell keeps its initial value.
  if (CKVDocumentServices* document = GetDocument()) m_layer.SetInt(document->GetActiveLayerId());
  if (parent != nullptr) m_subId = parent->NewSubId();
}

namespace {

constexpr uint8_t kServiceObjSection = 13;
// Files before this version hold the id alone, without sub-id, name and description.
constexpr int32_t kServiceIdentityVersion = 202;

}  // namespace

// When saving, the document stays null and only the identity is written. When loading, an object
// indexed under id 7 that reads id 12 leaves the index as 7 and enters it as 12.
void SerializeIndexedIdentity(CKVBinArch& archive, CKVCommonObj& object, CKVSubIdObj& identity) {
  CKVDocumentServices* document = archive.IsLoading() ? object.GetDocument() : nullptr;
  const int32_t id = identity.GetId();
  // The entry must be this very object: if the id is 0 or belongs to another object, the index is
  // left alone.
  const bool indexed = document != nullptr && id > 0 && document->FindObjectById(id) == &object;
  if (indexed) {
    // Must happen before the read, which overwrites the id the object is indexed under.
    document->UnregisterObject(&object);
    document->GetIdManager().ReleaseId(id);
  }
  identity.CKVSubIdObj::Serialize(archive);
  if (indexed) document->RegisterObject(&object);
}

void CKVServiceObj::Serialize(CKVBinArch& archive) {
  if (!archive.BeginSection(kServiceObjSection)) archive.RaiseReadError();
  if (archive.GetVersion() < kServiceIdentityVersion) {
    CKVIdObj::Serialize(archive);
  } else {
    SerializeIndexedIdentity(archive, *this, *this);
  }
  // Pin x, pin y, angle is the stored order; saving and loading share this loop, so a change of
  // order would misread existing files.
  for (CKVDoubleProp* cell : {&m_pinX, &m_pinY, &m_angle}) SerializeCell(*cell, archive);
  archive.EndSection();
  // Formulas come back in id form; the object is whole now, so they can be bound.
  if (archive.IsLoading()) {
    for (CKVDoubleProp* cell : {&m_pinX, &m_pinY, &m_angle}) BindFormula(cell->GetFormula());
  }
}

// Answers pointers to the object's own cells, so a write through them changes the object. Row,
// section and style name matter only for ids passed on to the base class.
CKVProperty* CKVServiceObj::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                            const std::u16string* styleName) {
  switch (id) {
    case kPropAngle: return &m_angle;
    case kPropGPinX: return &m_pinX;
    case kPropGPinY: return &m_pinY;
    case kPropLayer: return &m_layer;
    case kPropObjName: return &m_name;
    case kPropObjDescription: return &m_description;
    default: return CKVCommonObj::GetPropertyCell(id, row, section, styleName);
  }
}

void CKVServiceObj::RecalcAll() {
  QueueRecalc(&m_angle);
  QueueRecalc(&m_pinX);
  QueueRecalc(&m_pinY);
}

void CKVServiceObj::RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) {
  RecompileCellFormula(source, &m_angle, kPropAngle, history);
  RecompileCellFormula(source, &m_pinX, kPropGPinX, history);
  RecompileCellFormula(source, &m_pinY, kPropGPinY, history);
}

void CKVServiceObj::CopyCellsFrom(const CKVServiceObj& other) {
  m_pinX.Assign(other.m_pinX);
  m_pinY.Assign(other.m_pinY);
  m_angle.Assign(other.m_angle);
}

std::unique_ptr<CKVServiceObj> CKVServiceObj::Copy(CKVPaintOwner* parent, int32_t id) const {
  auto copy = std::make_unique<CKVServiceObj>(parent, id);
  // The constructor has given the copy the active layer and a new sub-id. CopyFrom then replaces
  // the layer with the source's, while the id and sub-id stay the copy's own.
  copy->CopyFrom(*this);
  return copy;
}

void CKVServiceObj::CopyFrom(const CKVServiceObj& source) {
  CopyCellsFrom(source);
  CopyNameAndDescription(source);
  m_layer.SetInt(source.m_layer.GetInt());
}

// The order matters, as the pin is not turned by the object's own angle. With a quarter turn (sine
// 1, cosine 0) and pin (10, 5), the point (2, 0) becomes (0, 2), then (10, 7), which the parent
// then converts. Without a parent the result stops there.
KV_DPOINT CKVServiceObj::ServiceLocalToWorld(KV_DPOINT point) {
  double angle = m_angle.GetDouble();
  if (angle != 0.0) {
    double s = EasySin(angle), c = EasyCos(angle);
    point = {c * point.x - s * point.y, s * point.x + c * point.y};
  }
  point.x += m_pinX.GetDouble();
  point.y += m_pinY.GetDouble();
  if (CKVPaintOwner* parent = GetParentOwner()) parent->LocalToWorld(point);
  return point;
}

// Frees the pin from formulas so that a drag can write plain values. The request goes through the
// parent, since a container may override ComputeGluePoint. A cell with a locked value is skipped
// and keeps its formula.
void CKVServiceObj::ReleasePinCells(CKVCommandHistory* history) {
  CKVPaintOwner* parent = GetParentOwner();
  for (auto [cell, id] : {std::pair<CKVDoubleProp*, KVPropertyId>{&m_pinX, kPropGPinX},
                          std::pair<CKVDoubleProp*, KVPropertyId>{&m_pinY, kPropGPinY}}) {
    if (cell->IsValueLocked()) continue;
    if (parent != nullptr) parent->ComputeGluePoint(this, cell, id, 1, history);
    NoteCellChanging(cell);
  }
}

int32_t CKVServiceObj::BeginMove(CKVCommandHistory* history) {
  // Refused only when both coordinates are locked; with one locked, the other can still move.
  if (m_pinX.IsValueLocked() && m_pinY.IsValueLocked()) return 0;
  ReleasePinCells(history);
  if (history != nullptr) {
    // Records both coordinates before Drag changes them, even if one is locked.
    history->AddCommand(MakeRecordCommand(
        85, this, KVServicePinRecord{m_pinX.GetDouble(), m_pinY.GetDouble()}));
  }
  return 1;
}

// Each replay swaps the recorded pin with the current one. After a move from x 4 to x 9, undo
// records 9 and sets 4; redo then records 4 and sets 9. The value locks are not tested here.
bool CKVServiceObj::ReplayPinCommand(CKVCommand& command, CKVCommandHistory* history) {
  if (command.GetType() != 85) return false;
  const KVServicePinRecord* record = command.GetRecord<KVServicePinRecord>();
  if (record == nullptr) return false;
  // The way back is recorded first, so that a redo moves the pin again.
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(85, this, KVServicePinRecord{m_pinX.GetDouble(), m_pinY.GetDouble()}));
  }
  for (auto [cell, value] : {std::pair<CKVDoubleProp*, double>{&m_pinX, record->x},
                             std::pair<CKVDoubleProp*, double>{&m_pinY, record->y}}) {
    cell->SetDouble(value);
    cell->MarkEvaluated();
    NoteCellChanging(cell);
  }
  return true;
}

// The formula is removed and the old angle recorded before Drag turns the object, so the record
// holds the angle from before the gesture.
int32_t CKVServiceObj::BeginRotate(CKVCommandHistory* history) {
  if (m_angle.IsValueLocked()) return 0;
  RemoveFormulaRecorded(history, &m_angle, kPropAngle);
  NoteCellChanging(&m_angle);
  if (history != nullptr) {
    history->AddCommand(
        MakeRecordCommand(44, this, KVCellValueRecord<double>{&m_angle, m_angle.GetDouble()}));
  }
  return 1;
}

int32_t CKVServiceObj::BeginDrag(CKVCommandHistory* history, int32_t mode) {
  int32_t result = 1;
  if (mode == 0) result = BeginMove(history);
  if (mode == 6) result = BeginRotate(history);
  // A refused start leaves the mode as it was, so a later Drag doesn't act on the refused request.
  if (result != 0) m_dragMode = mode;
  return result;
}

// Adds to the current values, so a caller passes the step since the last call, not the total since
// the start.
void CKVServiceObj::Drag(KV_DPOINT worldDelta, double angleDelta) {
  if (m_dragMode == 0) {
    KV_DPOINT pin{m_pinX.GetDouble(), m_pinY.GetDouble()};
    CKVPaintOwner* parent = GetParentOwner();
    // The delta is in world coordinates but the pin in the parent's, so the pin goes out, is
    // shifted and comes back. In a parent given a quarter turn about its origin, pin (2, 0) is (0,
    // 2) in the world; a delta of (1, 0) makes it (1, 2), which comes back as (2, -1).
    if (parent != nullptr) parent->LocalToWorld(pin);
    pin.x += worldDelta.x;
    pin.y += worldDelta.y;
    if (parent != nullptr) parent->WorldToLocal(pin);
    // Locks apply to the parent's axes, after the conversion. In a turned parent, a locked
    // coordinate can therefore hold back part of a purely horizontal world move.
    if (!m_pinX.IsValueLocked()) {
      m_pinX.SetDouble(pin.x);
      m_pinX.MarkEvaluated();
    }
    if (!m_pinY.IsValueLocked()) {
      m_pinY.SetDouble(pin.y);
      m_pinY.MarkEvaluated();
    }
  } else if (m_dragMode == 6) {
    m_angle.SetDouble(NormalizeAngle(m_angle.GetDouble() + angleDelta));
    m_angle.MarkEvaluated();
    NoteCellChanging(&m_angle);
  }
}

// Ending without an open drag counts as done and answers 1.
int32_t CKVServiceObj::EndDrag() {
  if (m_dragMode == -1) return 1;
  int32_t result = 0;
  if (m_dragMode == 0) {
    // Drag writes the pin without noting the change, so this pass notes the unlocked pin cells. It
    // gets no history because BeginMove has already recorded the gesture.
    ReleasePinCells(nullptr);
    result = 1;
  } else if (m_dragMode == 6) {
    result = 1;
  }
  if (result != 0) m_dragMode = -1;
  return result;
}

// Runs a whole drag in one call; a refused start answers 0 and leaves the pin alone.
int32_t CKVServiceObj::MoveBy(KV_DPOINT worldDelta, CKVCommandHistory* history) {
  if (BeginDrag(history, 0) == 0) return 0;
  Drag(worldDelta, 0.0);
  return EndDrag();
}

int32_t CKVServiceObj::MovePinToWorld(double x, double y, CKVCommandHistory* history) {
  return MoveBy({x - m_pinX.GetDouble(), y - m_pinY.GetDouble()}, history);
}

int32_t CKVServiceObj::TurnBy(CKVCommandHistory* history, double increment) {
  if (BeginDrag(history, 6) == 0) return 0;
  Drag({0.0, 0.0}, increment);
  // Closes the gesture directly: Drag has already noted the angle cell, so a rotation has nothing
  // left to finish.
  m_dragMode = -1;
  return 1;
}

bool CKVServiceObj::IsOnVisibleLayer() {
  CKVDocumentServices* document = GetDocument();
  int32_t layerId = m_layer.GetInt();
  // Layer 0 and an object without a document count as visible. Without a document IsOnLockedLayer
  // answers false too, so such an object is selectable.
  if (document == nullptr || layerId == 0) return true;
  return document->IsLayerVisible(layerId);
}

bool CKVServiceObj::IsOnLockedLayer() {
  CKVDocumentServices* document = GetDocument();
  return document != nullptr && document->IsLayerLocked(m_layer.GetInt());
}

CKVMasterGroup* CKVCommonObj::GetContainer() {
  CKVObject* parent = GetParent();
  return parent != nullptr ? parent->AsMasterGroup() : nullptr;
}

void CKVServiceObj::SetName(CKVCommandHistory* history, const std::u16string& name) {
  SetRecordedCell(this, history, kCmdObjName, m_name, name);
}

void CKVServiceObj::SetDescription(CKVCommandHistory* history,
                                   const std::u16string& description) {
  SetRecordedCell(this, history, kCmdObjDescription, m_description, description);
}

void CKVServiceObj::SetLayer(CKVCommandHistory* history, int32_t layerId) {
  SetRecordedCell(this, history, kCmdPaintLayer, m_layer, layerId);
}
