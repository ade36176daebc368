/*
 * Keeps a drawable's placement in formula cells and derives from them its transforms between
 * local, parent and world coordinates, its bounds and its local frame. A changed cell reaches
 * MarkChanged, which queues the cells that depend on it and marks the frame stale;
 * OnChangesCommitted then rebuilds the frame and tells the page. End points and glue links are
 * optional blocks, so code that touches them tests for them first. For a copy, CopyPlacement takes
 * over the cells and RecompileFormulas afterwards points their formulas at the copied objects.
 */
#include "model/placed/place_object.h"

#include <algorithm>
#include <memory>

#include "model/cells/objects/cache_lines.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/base/geometry/quad.h"

CKVPlaceObject::CKVPlaceObject(CKVPaintOwner* parent) : CKVCommonObj(parent) {}

CKVPlaceObject::CKVPlaceObject(CKVPaintOwner* parent, KV_DPOINT pin) : CKVCommonObj(parent) {
  m_pinX.SetDouble(pin.x);
  m_pinY.SetDouble(pin.y);
}

CKVPlaceObject::CKVPlaceObject(CKVPaintOwner* parent, KV_DPOINT pin, double width,
                               double height)
    : CKVPlaceObject(parent, pin) {
  m_width.SetDouble(width);
  m_height.SetDouble(height);
  // A plain value at the centre. Until Initialize gives the local pin its formula, it does not
  // follow later changes of the size.
  m_locPinX.SetDouble(width * 0.5);
  m_locPinY.SetDouble(height * 0.5);
}

namespace {

// The generated `size * 0.5` of a local pin. Compiled when a formula engine is installed, so
// the change tracker knows the reference; built directly otherwise.
void SetHalfSizeLink(CKVPlaceObject& object, CKVDoubleProp& pin, KVPropertyId pinId,
                     CKVDoubleProp& size, KVPropertyId sizeId) {
  const std::u16string text = sizeId == kPropWidth ? u"Width*0.5" : u"Height*0.5";
  if (!object.SetFormula(nullptr, &pin, pinId, &text, true)) {
    // The same product built by hand, for when the text could not be set as a formula.
    pin.SetFormula(std::make_unique<KVFormula>()).SetLinkValue(&size, 0.5, sizeId);
  }
  if (KVFormula* formula = pin.GetFormula()) formula->SetFlag(kFormulaGenerated);
  // The value is stored at once, so the pin reads right before any recalculation: a width of 30
  // gives 15.
  pin.SetDouble(size.GetDouble() * 0.5);
}

constexpr int32_t kOpShapeIdPrefix = 8;

// A link formula "id;ShapeID<id>.EventMove" of a copy: the compiler re-points the reference, not
// the leading number, which is the link's value. Answers the new link, or 0 when nothing moved.
int32_t RenumberCopiedLink(CKVIntProp& link) {
  KVFormula* formula = link.GetFormula();
  KVFormulaEngine* engine = FormulaEngine();
  if (formula == nullptr || engine == nullptr) return 0;
  KVTokenList& tokens = formula->Tokens();
  // Only a formula that starts with a pushed number followed by the shape prefix is a link of this
  // form; whatever else the cell holds is left alone.
  if (tokens.size() < 3 || tokens.data()[0].GetOpcode() != kvformula::kOpPush ||
      tokens.data()[1].GetOpcode() != kOpShapeIdPrefix) {
    return 0;
  }
  KVFormulaValue* lead = tokens.data()[0].GetValue();
  if (lead == nullptr) return 0;
  int32_t old = 0;
  // The leading number may be held as a short, an int or a double, so the id is read by its tag.
  switch (lead->GetTag()) {
    case kTagShort: old = lead->GetShortValue(); break;
    case kTagInt: old = lead->GetIntValue(); break;
    case kTagDouble: old = static_cast<int32_t>(lead->GetDoubleValue()); break;
    default: return 0;
  }
  // An id that maps to itself needs no change, so the link goes on naming the same target.
  const int32_t mapped = engine->MapCopiedObject(old);
  if (mapped == old) return 0;
  // Formula and cell are changed together, or the next recalculation would bring the old id back.
  // If 7 was copied as 12, "7;ShapeID7.EventMove" gets the leading number 12 and the cell becomes
  // 12.
  if (lead->GetTag() == kTagDouble) {
    lead->SetDouble(mapped);
  } else {
    lead->SetInt(mapped);
  }
  link.SetInt(mapped);
  return mapped;
}

}  // namespace

void CKVPlaceObject::Initialize() {
  SetHalfSizeLink(*this, m_locPinX, kPropLocPinX, m_width, kPropWidth);
  SetHalfSizeLink(*this, m_locPinY, kPropLocPinY, m_height, kPropHeight);
  // Without a parent only the local pins and the frame are set up.
  if (CKVPaintOwner* parent = GetParentOwner()) {
    parent->ComputeGluePoint(this, &m_pinX, kPropGPinX, 0, nullptr);
    parent->ComputeGluePoint(this, &m_pinY, kPropGPinY, 0, nullptr);
    parent->ComputeGluePoint(this, &m_width, kPropWidth, 0, nullptr);
    parent->ComputeGluePoint(this, &m_height, kPropHeight, 0, nullptr);
    parent->ComputeGluePoint(this, &m_eventMove, kPropEventMove, 0, nullptr);
  }
  // Last, because the frame is taken from the width and height cells that were handed to the
  // parent above.
  UpdateLocalFrame();
}

void CKVPlaceObject::Clear(bool detach) {
  CKVCommonObj::Clear(detach);
  m_eventMove.Clear(false);
  m_eventResize.Clear(false);
  m_eventDblClick.Clear(false);
  for (CKVProperty* cell : PlacementCells()) cell->Clear(false);
  // The optional blocks are emptied but not released here, so GetPropertyCell still finds their
  // cells afterwards.
  if (m_endPoints) {
    for (CKVProperty* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                              &m_endPoints->endY}) {
      cell->Clear(false);
    }
  }
  if (m_glueInfo) {
    // The braced list needs one element type, hence the casts to the common base.
    for (CKVProperty* cell : {static_cast<CKVProperty*>(&m_glueInfo->connectObjBegin),
                              static_cast<CKVProperty*>(&m_glueInfo->connectObjEnd),
                              static_cast<CKVProperty*>(&m_glueInfo->connectTypeBegin),
                              static_cast<CKVProperty*>(&m_glueInfo->connectTypeEnd)}) {
      cell->Clear(false);
    }
  }
}

// The order is a contract. RecompileFormulas counts property ids along it, starting at Width, and
// NoteEvaluatedCells numbers its bits by it. A cell moved within the list would be compiled under
// another cell's id.
std::array<CKVProperty*, 9> CKVPlaceObject::PlacementCells() {
  return {&m_width, &m_height, &m_angle, &m_pinX, &m_pinY,
          &m_flipX, &m_flipY,  &m_locPinX, &m_locPinY};
}

CKVProperty* CKVPlaceObject::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                             const std::u16string* styleName) {
  switch (id) {
    case kPropWidth: return &m_width;
    case kPropHeight: return &m_height;
    case kPropAngle: return &m_angle;
    case kPropGPinX: return &m_pinX;
    case kPropGPinY: return &m_pinY;
    case kPropFlipX: return &m_flipX;
    case kPropFlipY: return &m_flipY;
    case kPropLocPinX: return &m_locPinX;
    case kPropLocPinY: return &m_locPinY;
    case kPropEventMove: return &m_eventMove;
    case kPropEventResize: return &m_eventResize;
    case kPropEventDblClick: return &m_eventDblClick;
    // Null says that this object has no such block; the base class is not asked in that case.
    case kPropBeginX: return m_endPoints ? &m_endPoints->beginX : nullptr;
    case kPropBeginY: return m_endPoints ? &m_endPoints->beginY : nullptr;
    case kPropEndX: return m_endPoints ? &m_endPoints->endX : nullptr;
    case kPropEndY: return m_endPoints ? &m_endPoints->endY : nullptr;
    case kPropConnectObjBegin: return m_glueInfo ? &m_glueInfo->connectObjBegin : nullptr;
    case kPropConnectObjEnd: return m_glueInfo ? &m_glueInfo->connectObjEnd : nullptr;
    case kPropConnectTypeBegin: return m_glueInfo ? &m_glueInfo->connectTypeBegin : nullptr;
    case kPropConnectTypeEnd: return m_glueInfo ? &m_glueInfo->connectTypeEnd : nullptr;
    default: return CKVCommonObj::GetPropertyCell(id, row, section, styleName);
  }
}

// The three event cells are not queued here; MarkChanged queues EventMove and EventResize when a
// placement cell changes.
void CKVPlaceObject::RecalcAll() {
  // The links and ends first: the placement of a line follows from its ends.
  if (m_glueInfo) {
    QueueRecalc(&m_glueInfo->connectObjBegin);
    QueueRecalc(&m_glueInfo->connectObjEnd);
    QueueRecalc(&m_glueInfo->connectTypeBegin);
    QueueRecalc(&m_glueInfo->connectTypeEnd);
  }
  if (m_endPoints) {
    QueueRecalc(&m_endPoints->beginX);
    QueueRecalc(&m_endPoints->beginY);
    QueueRecalc(&m_endPoints->endX);
    QueueRecalc(&m_endPoints->endY);
  }
  for (CKVProperty* cell : PlacementCells()) QueueRecalc(cell);
}

// Answers true only for the nine placement cells. For others, such as the end and link cells, it
// sets bit 0 of the mark, queues nothing and answers false.
bool CKVPlaceObject::MarkChanged(CKVProperty* cell) {
  m_changeMark |= 1u;
  // Boxes kept from placements are read again after any placement cell changed, even one set
  // directly and marked here without the tracker. A connector's placement is no obstacle's box
  // and holds none: its ends move with every route.
  if ((cell == &m_width || cell == &m_height || cell == &m_pinX || cell == &m_pinY || cell == &m_locPinX ||
       cell == &m_locPinY || cell == &m_angle || cell == &m_flipX || cell == &m_flipY) &&
      AsConnector() == nullptr) {
    CountPlacementValueChange();
  }
  if (cell == &m_width || cell == &m_height) {
    CKVDoubleProp& pin = cell == &m_width ? m_locPinX : m_locPinY;
    // Only a local pin that is linked by formula follows the size; one set to a fixed value stays
    // where it is.
    if (pin.HasLinkFormula()) QueueRecalc(&pin);
    QueueRecalc(&m_eventResize);
    QueueRecalc(&m_eventMove);
    m_changeMark |= kSizeChanged | kFrameStale;
    return true;
  }
  // The frame is not marked stale: it is kept in local coordinates from (0, 0) to the size, so
  // moving a pin leaves it unchanged.
  if (cell == &m_pinX || cell == &m_pinY || cell == &m_locPinX || cell == &m_locPinY) {
    QueueRecalc(&m_eventMove);
    return true;
  }
  if (cell == &m_angle) {
    m_changeMark |= kFrameStale;
    QueueRecalc(&m_eventMove);
    return true;
  }
  if (cell == &m_flipX || cell == &m_flipY) {
    m_changeMark |= kFrameStale;
    return true;
  }
  return false;
}

bool CKVPlaceObject::PlacementSettled() {
  // World coordinates depend on each placed owner up the chain, so one unevaluated cell in an
  // owner is enough to answer false. A shape inside one placed owner has 18 cells tested. The walk
  // ends at the first owner that is not a placed object.
  for (CKVPlaceObject* placed = this; placed != nullptr;) {
    for (CKVProperty* cell : placed->PlacementCells()) {
      if (!cell->IsEvaluated()) return false;
    }
    CKVPaintOwner* parent = placed->GetParentOwner();
    CKVObject* owner = parent != nullptr ? parent->GetOwnerObject() : nullptr;
    placed = owner != nullptr ? owner->AsPlaceObject() : nullptr;
  }
  return true;
}

void CKVPlaceObject::PrefetchChangeState() const {
  // The owner's marks, its parent link and the placement cells lie from the object's start to
  // its frame; the transforms a stale frame rebuilds lie in the transformer.
  const char* begin = reinterpret_cast<const char*>(this);
  // One past the frame, so its own bytes are covered. The range relies on the cells being declared
  // before m_frame; it is a cache hint and changes no result.
  const char* end = reinterpret_cast<const char*>(&m_frame + 1);
  PrefetchBytes(begin, static_cast<size_t>(end - begin));
  __builtin_prefetch(static_cast<const CKVTransformer*>(this));
}

bool CKVPlaceObject::OnChangesCommitted() {
  // Rebuilt before the page is told, so that a page which reads the frame at once gets the new
  // size.
  if ((m_changeMark & kFrameStale) != 0) UpdateLocalFrame();
  // The page's point tests find members by their area, which may have moved with this change.
  if (CKVPaintOwner* page = GetPageOwner()) page->NoteMemberAreaChanged(this);
  return true;
}

void CKVPlaceObject::RecompileEventFormulas(CKVSIOwner* source, CKVCommandHistory* history) {
  RecompileCellFormula(source, &m_eventMove, kPropEventMove, history);
  RecompileCellFormula(source, &m_eventResize, kPropEventResize, history);
  RecompileCellFormula(source, &m_eventDblClick, kPropEventDblClick, history);
}

void CKVPlaceObject::RecompileFormulas(CKVSIOwner* source, CKVCommandHistory* history) {
  RecompileEventFormulas(source, history);
  // The links first, so the end cells that read them see the copy's targets.
  if (m_glueInfo) {
    RecompileCellFormula(source, &m_glueInfo->connectObjBegin, kPropConnectObjBegin, history);
    RecompileCellFormula(source, &m_glueInfo->connectObjEnd, kPropConnectObjEnd, history);
    RecompileCellFormula(source, &m_glueInfo->connectTypeBegin, kPropConnectTypeBegin, history);
    RecompileCellFormula(source, &m_glueInfo->connectTypeEnd, kPropConnectTypeEnd, history);
    // Only after the recompile: it corrects the leading number that the compiler leaves as it was.
    // It must also come before the end cells, which read these links.
    RenumberCopiedLink(m_glueInfo->connectObjBegin);
    RenumberCopiedLink(m_glueInfo->connectObjEnd);
  }
  if (m_endPoints) {
    RecompileCellFormula(source, &m_endPoints->beginX, kPropBeginX, history);
    RecompileCellFormula(source, &m_endPoints->beginY, kPropBeginY, history);
    RecompileCellFormula(source, &m_endPoints->endX, kPropEndX, history);
    RecompileCellFormula(source, &m_endPoints->endY, kPropEndY, history);
  }
  // The cells in the order of their ids, Width (1) to LocPinY (9).
  KVPropertyId id = kPropWidth;
  for (CKVProperty* cell : PlacementCells()) RecompileCellFormula(source, cell, id++, history);
}

// With end points they take positions 0 to 3 and the placement cells 4 to 12; without them the
// placement cells take 0 to 8. The positions serve as bit numbers, so end points must not appear
// or vanish between NoteEvaluatedCells and RecalculateStaleCells.
std::vector<CKVProperty*> CKVPlaceObject::EndAndPlacementCells() {
  std::vector<CKVProperty*> cells;
  if (m_endPoints) cells = {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX, &m_endPoints->endY};
  for (CKVProperty* cell : PlacementCells()) cells.push_back(cell);
  return cells;
}

void CKVPlaceObject::NoteEvaluatedCells() {
  m_evaluatedWhenDetached = 0;
  const std::vector<CKVProperty*> cells = EndAndPlacementCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    // Thirteen cells at most, so the bits fit the 16-bit mask. Evaluated formulas in BeginX and
    // Width, on an object with end points, give bits 0 and 4, a mask of 17.
    if (cells[i]->HasFormula() && cells[i]->IsEvaluated()) m_evaluatedWhenDetached |= static_cast<uint16_t>(1u << i);
  }
}

// Works on the mask left by NoteEvaluatedCells: a cell that was evaluated then and is not now is
// calculated again. Cells that were already waiting at that time are left waiting.
void CKVPlaceObject::RecalculateStaleCells() {
  const std::vector<CKVProperty*> cells = EndAndPlacementCells();
  for (size_t i = 0; i < cells.size(); ++i) {
    CKVProperty* cell = cells[i];
    if ((m_evaluatedWhenDetached & (1u << i)) == 0) continue;
    // Tested at each cell's turn, since calculating an earlier cell may have settled this one. A
    // cell in the middle of its own calculation is skipped, so that it is not entered twice.
    if (cell->HasFormula() && !cell->IsEvaluated() && !cell->IsRecalculating()) cell->Recalculate();
  }
  // The mask is used up; a second call without a new note does nothing.
  m_evaluatedWhenDetached = 0;
}

KV_DPOINT CKVPlaceObject::GetDefaultLocPin() {
  // Worked out from the size alone; the current local pin, which may lie elsewhere, is not read.
  return {m_width.GetDouble() * 0.5, m_height.GetDouble() * 0.5};
}

// ---- transforms ----

void CKVPlaceObject::LocalToParent(KV_DPOINT& point) { StepToParent(&point, 1); }

void CKVPlaceObject::StepToParent(KV_DPOINT* points, size_t count) {
  // The cells are read once for the whole batch, and a zero angle skips the rotation, which keeps
  // unrotated points free of its rounding.
  const double lx = m_locPinX.GetDouble(), ly = m_locPinY.GetDouble();
  const bool flipX = m_flipX.GetBool(), flipY = m_flipY.GetBool();
  const double pinX = m_pinX.GetDouble(), pinY = m_pinY.GetDouble();
  const double a = m_angle.GetDouble();
  double s = 0.0, c = 1.0;
  if (a != 0.0) SinCos(a, s, c);
  for (size_t i = 0; i < count; ++i) {
    KV_DPOINT& point = points[i];
    // Relative to the local pin, then flipped, then turned, then moved to the pin; another order
    // gives another place. With local pin (2, 1), pin (10, 5) and a quarter turn, point (4, 1)
    // becomes (2, 0), then (0, 2), then (10, 7). With FlipX set it ends at (10, 3).
    double x = flipX ? lx - point.x : point.x - lx;
    double y = flipY ? ly - point.y : point.y - ly;
    if (a != 0.0) {
      double rx = c * x - s * y;
      y = s * x + c * y;
      x = rx;
    }
    point = {pinX + x, pinY + y};
  }
}

void CKVPlaceObject::PlacedToWorld(KV_DPOINT* points, size_t count) {
  StepToParent(points, count);
  // Without a parent, the parent's coordinates stand for world coordinates.
  if (CKVPaintOwner* parent = GetParentOwner()) {
    for (size_t i = 0; i < count; ++i) parent->LocalToWorld(points[i]);
  }
}

void CKVPlaceObject::ParentToLocal(KV_DPOINT& point) {
  // Undoes StepToParent in reverse order, so the two must be changed together. In its example (10,
  // 7) becomes (0, 2), is turned back to (2, 0) and ends at (4, 1).
  double x = point.x - m_pinX.GetDouble();
  double y = point.y - m_pinY.GetDouble();
  double a = m_angle.GetDouble();
  if (a != 0.0) {
    double s = 0.0, c = 1.0;
    SinCos(a, s, c);
    // Held in a temporary because the next line still needs the old x.
    double rx = c * x + s * y;
    y = c * y - s * x;
    x = rx;
  }
  double lx = m_locPinX.GetDouble(), ly = m_locPinY.GetDouble();
  point = {m_flipX.GetBool() ? lx - x : lx + x, m_flipY.GetBool() ? ly - y : ly + y};
}

void CKVPlaceObject::LocalToWorld(KV_DPOINT& point) {
  LocalToParent(point);
  if (CKVPaintOwner* parent = GetParentOwner()) parent->LocalToWorld(point);
}

void CKVPlaceObject::WorldToLocal(KV_DPOINT& point) {
  // The outermost step is undone first, the reverse of LocalToWorld.
  if (CKVPaintOwner* parent = GetParentOwner()) parent->WorldToLocal(point);
  ParentToLocal(point);
}

double CKVPlaceObject::AngleToWorld(double angle) {
  // Each flip changes the sign before the object's own angle is added, so two flips cancel. With
  // FlipX set and an own angle of 0.5, an angle of 0.2 becomes -0.2 + 0.5 = 0.3. The sum is not
  // brought into a fixed range here.
  if (m_flipY.GetBool()) angle = -angle;
  if (m_flipX.GetBool()) angle = -angle;
  angle += m_angle.GetDouble();
  CKVPaintOwner* parent = GetParentOwner();
  return parent != nullptr ? parent->AngleToWorld(angle) : angle;
}

double CKVPlaceObject::AngleFromWorld(double angle) {
  if (CKVPaintOwner* parent = GetParentOwner()) angle = parent->AngleFromWorld(angle);
  // Takes off the own angle before the flips, the reverse of AngleToWorld: 0.3 - 0.5 = -0.2, which
  // the flip turns back to 0.2.
  angle -= m_angle.GetDouble();
  if (m_flipY.GetBool()) angle = -angle;
  if (m_flipX.GetBool()) angle = -angle;
  return angle;
}

void CKVPlaceObject::FlipsToWorld(bool& flipX, bool& flipY) {
  // Toggles instead of setting, so a flipped object inside a flipped owner comes out unflipped.
  // The caller's starting values count too.
  if (m_flipX.GetBool()) flipX = !flipX;
  if (m_flipY.GetBool()) flipY = !flipY;
  if (CKVPaintOwner* parent = GetParentOwner()) parent->FlipsToWorld(flipX, flipY);
}

// ---- points and bounds ----

KV_DPOINT CKVPlaceObject::GetWorldPin() {
  // The pin is already in the parent's coordinates, so the object's own step must not be applied
  // to it.
  KV_DPOINT pin{m_pinX.GetDouble(), m_pinY.GetDouble()};
  if (CKVPaintOwner* parent = GetParentOwner()) parent->LocalToWorld(pin);
  return pin;
}

void CKVPlaceObject::GetLocalBounds(KV_DRECT& rect) {
  double w = m_width.GetDouble(), h = m_height.GetDouble();
  // Gives a flat object some extent: 0 becomes 1 and 0.4 becomes 1.4, while exactly 1 stays. The
  // result is joined with the rectangle passed in.
  if (w < 1.0) w += 1.0;
  if (h < 1.0) h += 1.0;
  KV_DRECT own{0.0, 0.0, w, h};
  KV_DRECT grown;
  grown.Union(rect, own);
  rect = grown;
}

KV_DRECT CKVPlaceObject::GetWorldBounds() {
  KV_DQUAD quad;
  // Reads the size cells, not m_frame, so it is right even while the frame is stale. All corners
  // are converted: a 4 by 2 object turned a quarter about its centre at (10, 5), directly on an
  // unturned page, gives x 9..11 and y 3..7.
  RectToWorldQuad({0.0, 0.0, m_width.GetDouble(), m_height.GetDouble()}, quad);
  KV_DRECT bounds;
  quad.GetBounds(bounds, true);
  return bounds;
}

KV_DRECT CKVPlaceObject::GetWorldFrameBounds() {
  KV_DQUAD quad;
  // Goes by the stored frame, so after a change of size it is current only once the frame has been
  // rebuilt.
  RectToWorldQuad(m_frame, quad);
  KV_DRECT bounds;
  quad.GetBounds(bounds, true);
  return bounds;
}

KV_DRECT CKVPlaceObject::GetObstacleBounds() {
  KV_DRECT world;
  KV_DRECT obstacle;
  GetWorldAndObstacleBounds(world, obstacle);
  return obstacle;
}

void CKVPlaceObject::GetWorldAndObstacleBounds(KV_DRECT& world, KV_DRECT& obstacle) {
  world = GetWorldBounds();
  obstacle = world;
  if (CKVDocumentServices* document = DocumentOfParent()) {
    const double margin = document->GetMinDistToShapes();
    // With a margin of 5, a box of x 9..11 and y 3..7 becomes x 4..16 and y -2..12. Without a
    // document both answers are the same box.
    obstacle = {world.left - margin, world.top - margin, world.right + margin, world.bottom + margin};
  }
}

void CKVPlaceObject::UpdateLocalFrame() {
  m_frame = {0.0, 0.0, m_width.GetDouble(), m_height.GetDouble()};
}

void CKVPlaceObject::ExtendBounds(KV_DRECT& rect, CKVTransformer* frameOwner) {
  KV_DQUAD quad;
  RectToWorldQuad(m_frame, quad);
  if (frameOwner != nullptr) {
    // The corners are converted before the box is taken, so the box fits along the frame owner's
    // axes even when that owner is turned.
    for (KV_DPOINT* p : {&quad.p0, &quad.p1, &quad.p2, &quad.p3}) frameOwner->WorldToLocal(*p);
  }
  quad.GetBounds(rect, false);
}

void CKVPlaceObject::GetFrameBoundsIn(KV_DRECT& rect, CKVTransformer* frameOwner) {
  KV_DRECT grown;
  // On entry the rectangle is in this object's local coordinates; on return it is in the frame
  // owner's, or in world coordinates when there is none.
  grown.Union(rect, m_frame);
  KV_DPOINT a = LocalToWorldPoint({grown.left, grown.top});
  KV_DPOINT b = LocalToWorldPoint({grown.right, grown.bottom});
  // A flip or a turn can exchange the two corners, so they are put in order first.
  KV_DPOINT low{std::min(a.x, b.x), std::min(a.y, b.y)};
  KV_DPOINT high{std::max(a.x, b.x), std::max(a.y, b.y)};
  if (frameOwner != nullptr) {
    frameOwner->WorldToLocal(low);
    frameOwner->WorldToLocal(high);
  }
  rect = {low.x, low.y, high.x, high.y};
}

void CKVPlaceObject::GetWorldBoundsCorners(KV_DPOINT& topLeft, KV_DPOINT& bottomRight) {
  KV_DRECT bounds = GetWorldFrameBounds();
  topLeft = {bounds.left, bounds.top};
  bottomRight = {bounds.right, bounds.bottom};
}

// The source must be another object: on itself, the resets below would destroy the optional blocks
// before they are read. The change marks are not copied.
void CKVPlaceObject::CopyPlacement(const CKVPlaceObject& source) {
  m_frame = source.m_frame;
  m_dragMode = source.m_dragMode;
  m_flags = source.m_flags;
  m_eventMove.Assign(source.m_eventMove);
  m_eventResize.Assign(source.m_eventResize);
  m_eventDblClick.Assign(source.m_eventDblClick);
  m_width.Assign(source.m_width);
  m_height.Assign(source.m_height);
  m_angle.Assign(source.m_angle);
  m_pinX.Assign(source.m_pinX);
  m_pinY.Assign(source.m_pinY);
  m_flipX.Assign(source.m_flipX);
  m_flipY.Assign(source.m_flipY);
  m_locPinX.Assign(source.m_locPinX);
  m_locPinY.Assign(source.m_locPinY);
  // Dropped first, so that a source without end points leaves none behind here. The glue block
  // below follows the same rule.
  m_endPoints.reset();
  if (source.m_endPoints) {
    m_endPoints = std::make_unique<CKVEndPoints>();
    m_endPoints->beginX.Assign(source.m_endPoints->beginX);
    m_endPoints->beginY.Assign(source.m_endPoints->beginY);
    m_endPoints->endX.Assign(source.m_endPoints->endX);
    m_endPoints->endY.Assign(source.m_endPoints->endY);
  }
  m_glueInfo.reset();
  if (source.m_glueInfo) {
    m_glueInfo = std::make_unique<CKVGlueInfo>();
    m_glueInfo->connectObjBegin.Assign(source.m_glueInfo->connectObjBegin);
    m_glueInfo->connectObjEnd.Assign(source.m_glueInfo->connectObjEnd);
    m_glueInfo->connectTypeBegin.Assign(source.m_glueInfo->connectTypeBegin);
    m_glueInfo->connectTypeEnd.Assign(source.m_glueInfo->connectTypeEnd);
  }
}

// Itself calls neither MarkChanged nor UpdateLocalFrame, and leaves the end point cells alone.
// After a new size, m_frame holds the old one until UpdateLocalFrame runs.
void CKVPlaceObject::SetPlacementDirect(const Placement& p) {
  m_pinX.SetDouble(p.pinX);
  m_pinY.SetDouble(p.pinY);
  m_width.SetDouble(p.width);
  m_height.SetDouble(p.height);
  m_angle.SetDouble(p.angle);
  m_locPinX.SetDouble(p.locPinX);
  m_locPinY.SetDouble(p.locPinY);
  m_flipX.SetBool(p.flipX);
  m_flipY.SetBool(p.flipY);
}
