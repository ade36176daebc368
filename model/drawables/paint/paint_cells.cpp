// The paint's cells by property id, and the bookkeeping that walks all of them: queueing,
// change notes, formula re-resolution and the emptiness of the row sections.
#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/si_table.h"
#include "model/text/text_block.h"

namespace {

// Decides which ids belong to the text block instead of the paint. Both FindCellIndexes and
// GetPropertyCell route by it, so an id added here changes owner in both.
bool IsTextProperty(KVPropertyId id) {
  return (id >= kPropTextBeginX && id <= kPropTheText) || (id >= 85 && id <= 101) ||
         (id >= 133 && id <= 141) || id == 157 || id == 164 || id == 165;
}

// Formula opcodes that reach into another object.
bool ReferencesAnotherObject(const CKVProperty& cell) {
  return cell.FormulaUsesOpcode(7) || cell.FormulaUsesOpcode(8) || cell.FormulaUsesOpcode(9);
}

// A cell counts as glued when it has a formula that is not a link formula and that reaches into
// another object.
bool IsGluedCell(const CKVProperty& cell) {
  return cell.HasFormula() && !cell.HasLinkFormula() && ReferencesAnotherObject(cell);
}

}  // namespace

// All lock cells are created together on the first request, so even a lookup through
// GetPropertyCell allocates them. Use GetLockValue to read a lock without that cost. The returned
// pointer points into the array owned by m_locks.
CKVBoolProp* CKVPaint::GetLockCell(KVPropertyId id) {
  if (id < kPropLockWidth || id > kPropLockFlipY) return nullptr;
  if (!m_locks) m_locks = std::make_unique<LockCells>();
  return &(*m_locks)[static_cast<size_t>(id - kPropLockWidth)];
}

// Locks that were never created read as false, and asking does not create them.
bool CKVPaint::GetLockValue(KVPropertyId id) {
  if (id < kPropLockWidth || id > kPropLockFlipY || !m_locks) return false;
  return (*m_locks)[static_cast<size_t>(id - kPropLockWidth)].GetValue();
}

// Text ids are answered by the text block, or with false if there is none. Of the rest, only ids
// with a row index and no section index are searched for; row and section are not written here
// when the answer is false.
bool CKVPaint::FindCellIndexes(const CKVProperty* cell, KVPropertyId id, int32_t& row,
                               int32_t& section) {
  if (IsTextProperty(id)) return m_text && m_text->FindCellIndexes(cell, id, row, section);
  if (!PropertyIdHasRowIndex(id) || PropertyIdHasSectionIndex(id)) return false;
  return FindRowOfCell(cell, id, row, section);
}

// Lock ids and text ids are sorted out first, then single cells, then row cells, and whatever is
// left goes to the base class. A text id without a text block, or a row id whose row does not
// exist, gives null and is not passed on to the base.
CKVProperty* CKVPaint::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                       const std::u16string* styleName) {
  if (id >= kPropLockWidth && id <= kPropLockFlipY) return GetLockCell(id);
  if (IsTextProperty(id)) {
    return m_text ? m_text->GetPropertyCell(id, row, section, styleName) : nullptr;
  }
  switch (id) {
    case kPropLayer: return &m_layer;
    case kPropObjName: return &m_name;
    case kPropObjDescription: return &m_description;
    case kPropShowObjHandles: return &m_showObjHandles;
    case kPropShowCtrlHandles: return &m_showCtrlHandles;
    case kPropShowAlignBox: return &m_showAlignBox;
    case kPropNonPrinting: return &m_nonPrinting;
    case kPropResizeBehaviour: return &m_resizeBehaviour;
    case kPropShowText: return &m_showText;
    case kPropHyperlink: return &m_hyperlink;
    case kPropDblClick: return &m_dblClick;
    case kPropActionDblClick: return &m_actionDblClick;
    default: break;
  }
  if (id == kPropVariablesX || id == kPropVariablesY) {
    CKVVariableRow* r = GetVariable(row);
    return r == nullptr ? nullptr : id == kPropVariablesX ? &r->x : &r->y;
  }
  if (id >= kPropControlsX && id <= kPropControlsComment) {
    CKVControlRow* r = GetControl(row);
    if (r == nullptr) return nullptr;
    // The position in this list is the id minus kPropControlsX, so the order must match the order
    // of the ids: kPropControlsX picks entry 0, the next id entry 1. A cell inserted in only one
    // of the two places would shift every later lookup. The action and custom property lists below
    // depend on the same match.
    CKVProperty* cells[] = {&r->x, &r->y, &r->xDyn, &r->yDyn, &r->xBehaviour, &r->yBehaviour, &r->comment};
    return cells[id - kPropControlsX];
  }
  if (id == kPropConnectX || id == kPropConnectY) {
    CKVConnectionRow* r = GetConnectionPoint(row);
    return r == nullptr ? nullptr : id == kPropConnectX ? &r->x : &r->y;
  }
  if (id >= kPropActionsAction && id <= kPropActionsDisabled) {
    CKVActionRow* r = GetAction(row);
    if (r == nullptr) return nullptr;
    CKVProperty* cells[] = {&r->action, &r->menu, &r->prompt, &r->checked, &r->disabled};
    return cells[id - kPropActionsAction];
  }
  if (id >= kPropCustomPropLabel && id <= kPropCustomPropVerify) {
    CKVCustomProp* r = GetCustomProp(row);
    if (r == nullptr) return nullptr;
    CKVProperty* cells[] = {&r->label, &r->prompt, &r->type, &r->format, &r->value, &r->invisible, &r->verify};
    return cells[id - kPropCustomPropLabel];
  }
  return CKVPlaceObject::GetPropertyCell(id, row, section, styleName);
}

// Visits the cells row by row with their property ids. RecalcAll and RecompileFormulas both rely
// on it, so a new kind of row has to be added here to take part in either.
void CKVPaint::ForEachRowCell(const std::function<void(CKVProperty&, KVPropertyId)>& visit) {
  for (auto& r : m_connections) r->ForEachCell(visit);
  for (auto& r : m_controls) r->ForEachCell(visit);
  for (auto& r : m_variables) r->ForEachCell(visit);
  for (auto& r : m_actions) r->ForEachCell(visit);
  for (auto& r : m_customProps) {
    visit(r->label, kPropCustomPropLabel);
    visit(r->prompt, kPropCustomPropPrompt);
    visit(r->type, kPropCustomPropType);
    visit(r->format, kPropCustomPropFormat);
    visit(r->value, kPropCustomPropValue);
    visit(r->invisible, kPropCustomPropInvisible);
    visit(r->verify, kPropCustomPropVerify);
  }
}

// Covers the single cells that recalculation and recompiling share. The hyperlink and double-click
// cells are not among them; callers that want those handle them separately.
void CKVPaint::ForEachOwnCell(const std::function<void(CKVProperty&, KVPropertyId)>& visit) {
  visit(m_layer, kPropLayer);
  // Lock cells not made yet hold no formula and no one reads them: nothing to visit.
  if (m_locks) {
    // The result of GetLockCell is dereferenced without a test, which holds only while the ids
    // visited stay between kPropLockWidth and kPropLockFlipY.
    for (KVPropertyId id = kPropLockWidth; id <= kPropLockEnd; ++id) visit(*GetLockCell(id), id);
    // Recompiled in this order since the first files; the result does not depend on it.
    visit(*GetLockCell(kPropLockFlipX), kPropLockFlipX);
    visit(*GetLockCell(kPropLockFlipY), kPropLockFlipY);
    visit(*GetLockCell(kPropLockVertex), kPropLockVertex);
  }
  visit(m_showObjHandles, kPropShowObjHandles);
  visit(m_showCtrlHandles, kPropShowCtrlHandles);
  visit(m_showAlignBox, kPropShowAlignBox);
  visit(m_nonPrinting, kPropNonPrinting);
  visit(m_resizeBehaviour, kPropResizeBehaviour);
  visit(m_showText, kPropShowText);
}

// Queues the cells through QueueRecalc, base class first and the text block last.
void CKVPaint::RecalcAll() {
  CKVPlaceObject::RecalcAll();
  // The Action cell runs its action when evaluated; it is left alone.
  ForEachRowCell([this](CKVProperty& cell, KVPropertyId id) {
    if (id != kPropActionsAction) QueueRecalc(&cell);
  });
  ForEachOwnCell([this](CKVProperty& cell, KVPropertyId) { QueueRecalc(&cell); });
  QueueRecalc(&m_hyperlink);
  QueueRecalc(&m_dblClick);
  QueueRecalc(&m_actionDblClick);
  if (m_text) m_text->RecalcAll();
}

// The base class sees the change first, and its answer is kept while the paint does its own
// bookkeeping. A change of Width or Height always returns true.
bool CKVPaint::MarkChanged(CKVProperty* cell) {
  bool placed = CKVPlaceObject::MarkChanged(cell);
  // Only a mark is set here; OnChangesCommitted reads it and does the rerouting, so a move does
  // not reroute halfway through a set of changes.
  if (cell == &GetEventMoveCell()) m_changeMark |= kMovedForRoutes;
  // Generated row formulas do not depend on Width and Height; a resize queues them here.
  bool width = cell == &GetWidthCell();
  if (width || cell == &GetHeightCell()) {
    for (auto& r : m_connections) {
      // Width drives the x cells and Height the y cells: a new Width queues the x of each
      // connection point and control that has a link formula and leaves every y alone.
      CKVDoubleProp& c = width ? r->x : r->y;
      if (c.HasLinkFormula()) QueueRecalc(&c);
    }
    for (auto& r : m_controls) {
      CKVDoubleProp& c = width ? r->x : r->y;
      if (c.HasLinkFormula()) QueueRecalc(&c);
    }
    if (m_text) {
      CKVDoubleProp& pin = width ? m_text->GetPinXCell() : m_text->GetPinYCell();
      if (pin.HasLinkFormula()) QueueRecalc(&pin);
    }
    return true;
  }
  // The text block is asked only about cells that the base did not claim and that are not Width or
  // Height.
  if (placed) return true;
  return m_text ? m_text->MarkChanged(cell) : false;
}

// Prefetching is only a hint to the processor: it changes no state, and dropping it would cost
// time but not alter a result.
void CKVPaint::PrefetchChangeState() const {
  CKVPlaceObject::PrefetchChangeState();
  // A new Width or Height looks through the row lists; the text block is told of every change.
  __builtin_prefetch(&m_connections);
  __builtin_prefetch(&m_controls);
  __builtin_prefetch(&m_text);
}

// The base class and the text block finish their commit before routes are redone, so rerouting
// comes after both. The return value is the base's alone.
bool CKVPaint::OnChangesCommitted() {
  bool answer = CKVPlaceObject::OnChangesCommitted();
  if (m_text) m_text->OnChangesCommitted();
  if ((m_changeMark & kMovedForRoutes) != 0) RerouteAfterMove();
  return answer;
}

// The paint does not reroute anything itself; it tells its owner that it moved, and without an
// owner nothing happens.
void CKVPaint::RerouteAfterMove() {
  if (CKVPaintOwner* owner = GetParentOwner()) owner->OnMemberMovedForRoutes(this);
}

void CKVPaint::ClearChanged() {
  if (m_text) m_text->ClearChanged();
  CKVPlaceObject::ClearChanged();
}

// The history argument is ignored and null is passed down instead. With a null source the paint's
// own cells are still recompiled, but the text block is skipped.
void CKVPaint::RecompileFormulas(CKVSIOwner* source, CKVCommandHistory*) {
  CKVPlaceObject::RecompileFormulas(source, nullptr);
  auto recompile = [&](CKVProperty& cell, KVPropertyId id) {
    RecompileCellFormula(source, &cell, id, nullptr);
  };
  ForEachRowCell(recompile);
  ForEachOwnCell(recompile);
  CKVPaint* sourcePaint = source != nullptr ? source->AsPaint() : nullptr;
  // Text formulas are recompiled against the source's text block, so both paints must have one.
  if (sourcePaint != nullptr && sourcePaint->FindTextBlock() != nullptr && m_text) {
    m_text->RecompileFormulas(sourcePaint->FindTextBlock(), nullptr);
  }
  recompile(m_dblClick, kPropDblClick);
  recompile(m_actionDblClick, kPropActionDblClick);
}

// The text section counts as empty only when there is no text block at all; a block without any
// characters is not empty. An unknown flag answers false, the same as a section with rows.
bool CKVPaint::IsSectionEmpty(int32_t flag) const {
  switch (flag) {
    case kSectionControls: return m_controls.empty();
    case kSectionConnect: return m_connections.empty();
    case kSectionVariables: return m_variables.empty();
    case kSectionActions: return m_actions.empty();
    case kSectionCustomProperties: return m_customProps.empty();
    case kSectionTextField: return m_text == nullptr;
    default: return false;
  }
}

bool CKVPaint::HasVerifiedCustomProps() const {
  for (const auto& r : m_customProps) {
    if (r->verify.GetBool()) return true;
  }
  return false;
}

// A row that does not exist counts as not glued.
bool CKVPaint::IsControlXGlued(int32_t index) const {
  CKVControlRow* r = GetControl(index);
  return r != nullptr && IsGluedCell(r->x);
}

bool CKVPaint::IsControlYGlued(int32_t index) const {
  CKVControlRow* r = GetControl(index);
  return r != nullptr && IsGluedCell(r->y);
}

// Both coordinates must be glued: a control with a glued x and a plain number in y gives false.
bool CKVPaint::IsControlPointGlued(int32_t index) const {
  return IsControlXGlued(index) && IsControlYGlued(index);
}
