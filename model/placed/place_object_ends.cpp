// One-dimensional objects: the end-point and glue-info records, the formulas that tie Width,
// Angle and the pin to the ends, the links mirrored in the glue index, the dynamic glue values
// and the glue of sides to guides.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "model/cells/cell_sections.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/formulas/formula.h"
#include "model/placed/glue_index.h"
#include "model/base/number_text.h"
#include "model/cells/paint_cell_storage.h"
#include "model/placed/place_object.h"
#include "model/placed/placement_records.h"
#include "model/cells/point_storage.h"
#include "storage/bin_arch.h"

namespace {

// IsSideGlued and RecordGuideGlueFormulas search the four end cells for this opcode, while the pin
// cells are searched for kOpGlueToService. The two must not be swapped, because glue on a
// one-dimensional object sits in its ends and glue on a two-dimensional object sits in its pin.
constexpr int32_t kOpServicePrefix = 7;
constexpr int32_t kOpGlueToService = 123;
// GetSideCoordinate compares a guide's angle with this value by ==, so a guide counts as vertical
// only when its cell holds exactly this double. It departs from pi/2 in the eleventh decimal, so a
// computed half pi would not match it.
constexpr double kVerticalGuideAngle = 1.57079632675;

const std::u16string kWidthFormula = u"_HYP(EndX-BeginX;EndY-BeginY)";
// _ATAN2 takes the Y difference first. A line from (0,0) to (1,1) gives pi/4, and a FlipX of 1
// adds half a turn, which makes 5*pi/4.
const std::u16string kAngleFormula = u"FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)";

// Link formulas, such as those LinkFormula puts on the local pins, do not count here. The guide
// glue checks go on to look at tokens or opcodes and need a real expression.
bool HasLiveFormula(const CKVProperty& cell) { return cell.HasFormula() && !cell.HasLinkFormula(); }

// Evaluates at once instead of queueing, because callers use the result in the next steps:
// InitEndPoints derives the local pin from the width just computed.
void RecalcNow(CKVSIOwner& owner, CKVProperty& cell) {
  cell.MarkStale();
  cell.Recalculate();
  owner.NoteCellChanging(&cell);
}

// "(BeginX+k*EndX)/(k+1)" and its short forms for a pin at fraction L / W along the line.
std::u16string PinFractionText(bool x, double locPin, double width) {
  // With k = L/(W-L) the text equals B + (L/W)*(E-B). For W = 4 and L = 1, k is 1/3 and the pin
  // lies at 0.75*B + 0.25*E, a quarter of the way. The end is tested before the beginning, so a
  // zero width with a zero local pin yields the end name.
  const std::u16string b = x ? u"BeginX" : u"BeginY";
  const std::u16string e = x ? u"EndX" : u"EndY";
  if (std::fabs(locPin - width) <= 1e-6) return e;
  if (std::fabs(locPin) <= 1e-6) return b;
  double k = 1.0;
  if (std::fabs(width - locPin) > 1e-6) k = locPin / (width - locPin);
  // k+1 equals W/(W-L), so it vanishes when the width is about zero and the local pin is not: W =
  // 0 and L = 2 give k = -1. Falling back to 1 avoids a zero divisor in the text and puts the pin
  // in the middle.
  if (std::fabs(k + 1.0) <= 1e-6) k = 1.0;
  return u"(" + b + u"+" + FormatFixedText(k) + u"*" + e + u")/" + FormatFixedText(k + 1.0);
}

// Handles in the same local column and the same local row.
bool SameColumn(int32_t a, int32_t b) {
  // Handles run round the box from corner 0: even numbers are corners, odd ones the middles of
  // edges. Column 0 holds 0, 7 and 6, column 1 holds 1 and 5, and the rest fall into column 2.
  // SameRow uses the same numbering with rows 0-1-2, 7-3 and 6-5-4.
  auto column = [](int32_t h) { return h == 0 || h == 7 || h == 6 ? 0 : h == 1 || h == 5 ? 1 : 2; };
  return column(a) == column(b);
}

bool SameRow(int32_t a, int32_t b) {
  auto row = [](int32_t h) { return h == 0 || h == 1 || h == 2 ? 0 : h == 7 || h == 3 ? 1 : 2; };
  return row(a) == row(b);
}

// A guide fixes one parent coordinate, so the handles sharing that coordinate with the glued one
// are held too. At angle 0, X glue on handle 1 also holds 5. After a quarter turn local rows lie
// along the other parent axis, so the row and column tests trade places. At angles outside the
// 0.01*pi tolerances only the glued handle itself counts.
bool IsSideHeldByGuide(bool xAxis, double angle, int32_t glued, int32_t side) {
  if (side == glued) return true;
  const double pi = KV_PI;
  bool level = (angle >= -0.01 * pi && angle <= 0.01 * pi) || (angle >= 0.99 * pi && angle <= 1.01 * pi);
  bool upright = (angle >= 0.49 * pi && angle <= 0.51 * pi) || (angle >= -0.51 * pi && angle <= -0.49 * pi);
  if (level) return xAxis ? SameColumn(glued, side) : SameRow(glued, side);
  if (upright) return xAxis ? SameRow(glued, side) : SameColumn(glued, side);
  return false;
}

}  // namespace

// The index is a position in the table, so entries must keep their order and the bound of 14 must
// follow its length. Positions 2 and 10 hold no lock and answer false, as does an index out of
// range.
bool CKVPlaceObject::IsLocked(int32_t index) {
  static constexpr KVPropertyId kLockIds[] = {kPropLockAspect, kPropLockRotate, 0,
                                              kPropLockMoveX,  kPropLockMoveY,  kPropLockWidth,
                                              kPropLockHeight, kPropLockDelete, kPropLockBegin,
                                              kPropLockEnd,    0,               kPropLockCalcWH,
                                              kPropLockFlipX,  kPropLockFlipY,  kPropLockVertex};
  if (index < 0 || index > 14 || kLockIds[index] == 0) return false;
  return GetLockValue(kLockIds[index]);
}

CKVDocumentServices* CKVPlaceObject::DocumentOfParent() {
  CKVPaintOwner* parent = GetParentOwner();
  return parent != nullptr ? parent->GetDocument() : nullptr;
}

// The parent owner, when there is one, decides what becomes of the cell's formula. An object
// without a parent simply loses the formula, and flag then has no effect.
void CKVPlaceObject::ReleaseCell(CKVProperty* cell, KVPropertyId id, int32_t flag,
                                 CKVCommandHistory* history) {
  if (CKVPaintOwner* parent = GetParentOwner()) {
    parent->ComputeGluePoint(this, cell, id, flag, history);
  } else {
    RemoveFormulaRecorded(history, cell, id);
  }
}

// An existing record is returned untouched, so formulas that refer to its cells stay valid.
CKVEndPoints& CKVPlaceObject::EnsureEndPoints() {
  if (!m_endPoints) m_endPoints = std::make_unique<CKVEndPoints>();
  return *m_endPoints;
}

// End cells hold coordinates of the parent, hence the parent's transform and not the object's own.
// Without a parent the values are returned as they stand. The (0,0) returned for an object without
// ends looks the same as an end at the origin, so callers that care must check for ends first.
KV_DPOINT CKVPlaceObject::GetWorldBegin() {
  // A two-dimensional object has no ends, whatever record a copy left on it.
  if (!IsOneDimensional() || !m_endPoints) return {0.0, 0.0};
  KV_DPOINT p{m_endPoints->beginX.GetDouble(), m_endPoints->beginY.GetDouble()};
  if (CKVPaintOwner* parent = GetParentOwner()) parent->LocalToWorld(p);
  return p;
}

KV_DPOINT CKVPlaceObject::GetWorldEnd() {
  // A two-dimensional object has no ends, whatever record a copy left on it.
  if (!IsOneDimensional() || !m_endPoints) return {0.0, 0.0};
  KV_DPOINT p{m_endPoints->endX.GetDouble(), m_endPoints->endY.GetDouble()};
  if (CKVPaintOwner* parent = GetParentOwner()) parent->LocalToWorld(p);
  return p;
}

// ---- becoming one-dimensional and back ----

void CKVPlaceObject::InitEndPoints(double beginX, double beginY, double endX, double endY) {
  // An existing record stays: the placement formulas read its cells, so replacing it would leave
  // them reading freed cells.
  if (m_endPoints) {
    // The id advances in step with the cells, which relies on the ids for BeginX, BeginY, EndX and
    // EndY being consecutive in that order.
    KVPropertyId id = kPropBeginX;
    for (CKVDoubleProp* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                                &m_endPoints->endY}) {
      if (cell->HasFormula()) RemoveFormulaRecorded(nullptr, cell, id);
      ++id;
    }
  } else {
    m_endPoints = std::make_unique<CKVEndPoints>();
  }
  // Bit 0 is the flag that SetOneDimensional sets. It is set directly here because this method
  // takes no history and records no undo step.
  m_flags |= 1;
  // The ends must hold their values before the formulas below are evaluated. Ends (0,0) and (3,4)
  // give a width of 5 and a pin at (1.5, 2).
  m_endPoints->beginX.SetDouble(beginX);
  m_endPoints->beginY.SetDouble(beginY);
  m_endPoints->endX.SetDouble(endX);
  m_endPoints->endY.SetDouble(endY);
  const std::u16string pinX = u"(BeginX+EndX)*0.5";
  const std::u16string pinY = u"(BeginY+EndY)*0.5";
  SetFormula(nullptr, &m_width, kPropWidth, &kWidthFormula, true);
  SetFormula(nullptr, &m_angle, kPropAngle, &kAngleFormula, true);
  SetFormula(nullptr, &m_pinX, kPropGPinX, &pinX, true);
  SetFormula(nullptr, &m_pinY, kPropGPinY, &pinY, true);
  for (CKVDoubleProp* cell : {&m_width, &m_angle, &m_pinX, &m_pinY}) RecalcNow(*this, *cell);
  // The pin is the middle of the line, so the local pins start at the middle too and the links
  // below keep them there.
  m_locPinX.SetDouble(m_width.GetDouble() * 0.5);
  m_locPinY.SetDouble(m_height.GetDouble() * 0.5);
  // Links the local pin to the size as a ratio, here 0.5. With keep false, a line of zero width
  // still gets a link with 0.5 instead of losing its formula.
  ResetCellFormula(&m_locPinX, kPropLocPinX, false, nullptr);
  ResetCellFormula(&m_locPinY, kPropLocPinY, false, nullptr);
  if (!m_glueInfo) m_glueInfo = std::make_unique<CKVGlueInfo>();
  for (CKVDoubleProp* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                              &m_endPoints->endY}) {
    NoteCellChanging(cell);
  }
}

// Turns the box into a line without moving it: the ends are computed from the present placement,
// then width, angle and pin become formulas over those ends. Connectors and objects that are
// already one-dimensional are left alone.
void CKVPlaceObject::MakeOneDimensional(CKVCommandHistory* history) {
  if (IsOneDimensional() || AsConnector() != nullptr) return;
  AttachEndPoints(history, nullptr);
  const bool simpleLine = IsTwoPointLine();
  const double w = m_width.GetDouble();
  const double h = m_height.GetDouble();
  // The ends lie on a horizontal local line running from x = 0 to x = w, at the height of the pin,
  // or at y = h for a two-point line. With w = 4 and a local pin at height 1 they are local (0,1)
  // and (4,1).
  const double y = simpleLine ? h : m_locPinY.GetDouble();
  // Both ends must be converted before width, angle and pin get their new formulas, because the
  // conversion depends on the old placement.
  KV_DPOINT begin = LocalToParentPoint({0.0, y});
  KV_DPOINT end = LocalToParentPoint({w, y});
  m_endPoints->beginX.SetDouble(begin.x);
  m_endPoints->beginY.SetDouble(begin.y);
  m_endPoints->endX.SetDouble(end.x);
  m_endPoints->endY.SetDouble(end.y);
  SetOneDimensional(history);
  EnsureGlueInfo(history, nullptr);
  SetFormula(history, &m_width, kPropWidth, &kWidthFormula, true);
  SetFormula(history, &m_angle, kPropAngle, &kAngleFormula, true);
  std::u16string pinX = u"(BeginX+EndX)*0.5";
  std::u16string pinY = u"(BeginY+EndY)*0.5";
  if (!simpleLine) {
    // Both texts use the local X pin, since what counts is the pin's fraction along the line. A
    // local pin at 1 in a width of 4 gives a quarter of the way in X and in Y alike.
    pinX = PinFractionText(true, m_locPinX.GetDouble(), w);
    pinY = PinFractionText(false, m_locPinX.GetDouble(), w);
    // PinFractionText tests for the end first, so a zero width with a zero local pin would name
    // the end. A local pin of exactly zero is therefore tied to the beginning here.
    if (m_locPinX.GetDouble() == 0.0) pinX = u"BeginX", pinY = u"BeginY";
  }
  SetFormula(history, &m_pinX, kPropGPinX, &pinX, true);
  SetFormula(history, &m_pinY, kPropGPinY, &pinY, true);
  for (CKVDoubleProp* cell : {&m_width, &m_angle, &m_pinX, &m_pinY}) RecalcNow(*this, *cell);
  // The ends go to the parent after their values are set and the formulas that read them have been
  // evaluated.
  ReleaseCell(&m_endPoints->beginX, kPropBeginX, 0, history);
  ReleaseCell(&m_endPoints->beginY, kPropBeginY, 0, history);
  ReleaseCell(&m_endPoints->endX, kPropEndX, 0, history);
  ReleaseCell(&m_endPoints->endY, kPropEndY, 0, history);
  ResetCellFormula(&m_locPinX, kPropLocPinX, false, history);
  ResetCellFormula(&m_locPinY, kPropLocPinY, false, history);
  CKVChangeTracker* tracker = GetChangeTracker();
  if (tracker != nullptr && tracker->IsScopeOpen()) tracker->InsertChangedOwner(this);
}

void CKVPlaceObject::MakeTwoDimensional(CKVCommandHistory* history) {
  if (!IsOneDimensional() || AsConnector() != nullptr) return;
  if (history != nullptr) {
    // Snapshots these formulas before any of them changes. The releases and local pin resets
    // further down run with a null history, so undo depends on the commands added here.
    const std::pair<CKVProperty*, KVPropertyId> cells[] = {
        {&m_width, kPropWidth}, {&m_height, kPropHeight},   {&m_pinX, kPropGPinX},
        {&m_pinY, kPropGPinY},  {&m_locPinX, kPropLocPinX}, {&m_locPinY, kPropLocPinY}};
    for (const auto& [cell, id] : cells) {
      if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
    }
  }
  // The flag goes first, so the object already counts as two-dimensional while its cells are
  // released to the parent.
  ClearOneDimensional(history);
  RemoveGlueInfo(history, false);
  const std::pair<CKVProperty*, KVPropertyId> sized[] = {
      {&m_width, kPropWidth}, {&m_height, kPropHeight}, {&m_pinX, kPropGPinX}, {&m_pinY, kPropGPinY}};
  // A separate pass, so that none of the four formulas still carries the generated mark when the
  // parent is handed the first cell.
  for (const auto& [cell, id] : sized) {
    if (KVFormula* formula = cell->GetFormula()) formula->ClearFlag(kFormulaGenerated);
  }
  for (const auto& [cell, id] : sized) ReleaseCell(cell, id, 1, nullptr);
  // The link stores pin divided by size, which becomes useless near zero: a width of 1e-7 with a
  // pin at 1 would give a factor of ten million. Below the threshold the local pin is left as it
  // is.
  if (std::fabs(m_width.GetDouble()) > 1e-6) ResetCellFormula(&m_locPinX, kPropLocPinX, true, nullptr);
  if (std::fabs(m_height.GetDouble()) > 1e-6) ResetCellFormula(&m_locPinY, kPropLocPinY, true, nullptr);
  // The angle formula reads the end cells, so it must be gone before the record is.
  RemoveFormulaRecorded(history, &m_angle, kPropAngle);
  // Comes last because the width, pin and angle formulas refer to cells inside this record. With a
  // history the record moves into the command, otherwise it is destroyed.
  RemoveEndPoints(history, false);
}

// ---- the records ----

void CKVPlaceObject::EnsureGlueInfo(CKVCommandHistory* history, std::unique_ptr<CKVGlueInfo> record) {
  // A record passed in replaces the current one and has its formulas compiled again. With no
  // record passed, an existing one is kept, and an empty one is made only if the object has none.
  if (record) {
    m_glueInfo = std::move(record);
    // Its formulas were unregistered when it was taken away.
    RecompileCellFormula(this, &m_glueInfo->connectObjBegin, kPropConnectObjBegin, nullptr);
    RecompileCellFormula(this, &m_glueInfo->connectObjEnd, kPropConnectObjEnd, nullptr);
    RecompileCellFormula(this, &m_glueInfo->connectTypeBegin, kPropConnectTypeBegin, nullptr);
    RecompileCellFormula(this, &m_glueInfo->connectTypeEnd, kPropConnectTypeEnd, nullptr);
  } else if (!m_glueInfo) {
    m_glueInfo = std::make_unique<CKVGlueInfo>();
  }
  if (history != nullptr) history->AddCommand(MakeInPlaceCommand(kCmdGlueInfoAttached, this, 0));
}

void CKVPlaceObject::RemoveGlueInfo(CKVCommandHistory* history, bool discard) {
  if (!m_glueInfo) return;
  if (GetChangeTracker() != nullptr) {
    // When discarding, the cells are still unregistered but nothing is recorded for the cells that
    // depend on them.
    CKVCommandHistory* dependants = discard ? nullptr : history;
    UnregisterCell(&m_glueInfo->connectObjBegin, dependants);
    UnregisterCell(&m_glueInfo->connectObjEnd, dependants);
    UnregisterCell(&m_glueInfo->connectTypeBegin, dependants);
    UnregisterCell(&m_glueInfo->connectTypeEnd, dependants);
  }
  if (history == nullptr || discard) {
    m_glueInfo.reset();
    return;
  }
  // The command takes ownership and m_glueInfo becomes null. The record moves as a whole heap
  // object, so its cells keep their addresses and can be put back through EnsureGlueInfo.
  history->AddCommand(MakeRecordCommand(kCmdGlueInfoRemoved, this, KVGlueInfoHolder{std::move(m_glueInfo)}));
}

// Works like EnsureGlueInfo: a record handed in is installed and its four formulas are compiled
// again, while a null record keeps the present ends or makes empty ones. Ownership passes to the
// object.
void CKVPlaceObject::AttachEndPoints(CKVCommandHistory* history, std::unique_ptr<CKVEndPoints> record) {
  if (record) {
    m_endPoints = std::move(record);
    RecompileCellFormula(this, &m_endPoints->beginX, kPropBeginX, nullptr);
    RecompileCellFormula(this, &m_endPoints->beginY, kPropBeginY, nullptr);
    RecompileCellFormula(this, &m_endPoints->endX, kPropEndX, nullptr);
    RecompileCellFormula(this, &m_endPoints->endY, kPropEndY, nullptr);
  } else {
    EnsureEndPoints();
  }
  if (history != nullptr) history->AddCommand(MakeInPlaceCommand(kCmdEndPointsAttached, this, 0));
}

void CKVPlaceObject::RemoveEndPoints(CKVCommandHistory* history, bool discard) {
  if (!m_endPoints) return;
  CKVCommandHistory* dependants = discard ? nullptr : history;
  UnregisterCell(&m_endPoints->beginX, dependants);
  UnregisterCell(&m_endPoints->beginY, dependants);
  UnregisterCell(&m_endPoints->endX, dependants);
  UnregisterCell(&m_endPoints->endY, dependants);
  // Unlike RemoveGlueInfo, discard does not decide the fate of the record here: with a history it
  // still goes into the command, and it is destroyed only when there is none.
  if (history == nullptr) {
    m_endPoints.reset();
    return;
  }
  history->AddCommand(MakeRecordCommand(kCmdEndPointsRemoved, this, KVEndPointsHolder{std::move(m_endPoints)}));
}

// The last argument of the command is the new state of the flag: 1 here and 0 in
// ClearOneDimensional.
void CKVPlaceObject::SetOneDimensional(CKVCommandHistory* history) {
  m_flags |= 1;
  if (history != nullptr) history->AddCommand(MakeInPlaceCommand(kCmdOneDimensional, this, 1));
}

void CKVPlaceObject::ClearOneDimensional(CKVCommandHistory* history) {
  m_flags &= static_cast<uint8_t>(~1);
  if (history != nullptr) history->AddCommand(MakeInPlaceCommand(kCmdOneDimensional, this, 0));
}

// ---- moving an end ----

bool CKVPlaceObject::SetBeginPoint(double x, double y, CKVCommandHistory* history) {
  return SetOneEndPoint(true, x, y, history);
}

bool CKVPlaceObject::SetEndPoint(double x, double y, CKVCommandHistory* history) {
  return SetOneEndPoint(false, x, y, history);
}

bool CKVPlaceObject::SetOneEndPoint(bool begin, double x, double y, CKVCommandHistory* history) {
  // The end is released from its glue before it moves. If ungluing returns 0 the move is refused
  // and no coordinate changes.
  if (!m_endPoints || UnglueOneEnd(begin, history, true) == 0) return false;
  KV_DPOINT p{x, y};
  // Callers pass world coordinates, but the cells hold coordinates of the parent, the reverse of
  // the conversion in GetWorldBegin.
  if (CKVPaintOwner* parent = GetParentOwner()) parent->WorldToLocal(p);
  CKVDoubleProp& cx = begin ? m_endPoints->beginX : m_endPoints->endX;
  CKVDoubleProp& cy = begin ? m_endPoints->beginY : m_endPoints->endY;
  // X and Y are locked separately, so an end with a locked X still moves in Y. The method returns
  // true even if both were locked.
  for (auto [cell, value] : {std::pair{&cx, p.x}, std::pair{&cy, p.y}}) {
    if (cell->IsValueLocked()) continue;
    cell->SetDouble(value);
    cell->MarkEvaluated();
    NoteCellChanging(cell);
  }
  if (m_glueInfo) {
    (begin ? m_glueInfo->connectObjBegin : m_glueInfo->connectObjEnd).MarkEvaluated();
    (begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd).MarkEvaluated();
    // With automatic glue the side used by the other end can depend on where this end lies, so
    // both coordinates of the other end are queued for recalculation.
    if ((begin ? m_glueInfo->connectTypeEnd : m_glueInfo->connectTypeBegin).GetByte() == kConnectAutomatic) {
      QueueRecalc(begin ? &m_endPoints->endX : &m_endPoints->beginX);
      QueueRecalc(begin ? &m_endPoints->endY : &m_endPoints->beginY);
    }
  }
  // Glue is applied after the new coordinates are in the cells, so it works from the moved end.
  begin ? ApplyGlueBegin(nullptr) : ApplyGlueEnd(nullptr);
  return true;
}

// ---- formula setters for guide glue ----

void CKVPlaceObject::SetGPinXFormula(CKVCommandHistory* history, const std::u16string& text) {
  SetFormula(history, &m_pinX, kPropGPinX, &text, true);
  // Ties the local pin to the width as a ratio, so that the pin keeps its relative place in the
  // object when the width changes later. SetGPinYFormula does the same with the height.
  ResetCellFormula(&m_locPinX, kPropLocPinX, false, history);
  QueueRecalc(&m_pinX);
}

void CKVPlaceObject::SetGPinYFormula(CKVCommandHistory* history, const std::u16string& text) {
  SetFormula(history, &m_pinY, kPropGPinY, &text, true);
  ResetCellFormula(&m_locPinY, kPropLocPinY, false, history);
  QueueRecalc(&m_pinY);
}

void CKVPlaceObject::SetBeginXFormula(CKVCommandHistory* history, const std::u16string& text) {
  // An object without an end-point record has no cell to hold the formula, so the call does
  // nothing. The other three end setters follow the same rule.
  if (!m_endPoints) return;
  SetFormula(history, &m_endPoints->beginX, kPropBeginX, &text, true);
  QueueRecalc(&m_endPoints->beginX);
}

void CKVPlaceObject::SetBeginYFormula(CKVCommandHistory* history, const std::u16string& text) {
  if (!m_endPoints) return;
  SetFormula(history, &m_endPoints->beginY, kPropBeginY, &text, true);
  QueueRecalc(&m_endPoints->beginY);
}

void CKVPlaceObject::SetEndXFormula(CKVCommandHistory* history, const std::u16string& text) {
  if (!m_endPoints) return;
  SetFormula(history, &m_endPoints->endX, kPropEndX, &text, true);
  QueueRecalc(&m_endPoints->endX);
}

void CKVPlaceObject::SetEndYFormula(CKVCommandHistory* history, const std::u16string& text) {
  if (!m_endPoints) return;
  SetFormula(history, &m_endPoints->endY, kPropEndY, &text, true);
  QueueRecalc(&m_endPoints->endY);
}

// ---- links ----

void CKVPlaceObject::SetConnectTypeBegin(int32_t link, uint8_t type, CKVCommandHistory* history) {
  SetConnectType(true, link, type, history);
}

void CKVPlaceObject::SetConnectTypeEnd(int32_t link, uint8_t type, CKVCommandHistory* history) {
  SetConnectType(false, link, type, history);
}

void CKVPlaceObject::SetConnectType(bool begin, int32_t link, uint8_t type, CKVCommandHistory* history) {
  if (!m_glueInfo) return;
  CKVIntProp& linkCell = begin ? m_glueInfo->connectObjBegin : m_glueInfo->connectObjEnd;
  CKVByteProp& typeCell = begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd;
  // The link and the type are locked separately. One lock still lets the other value change, and
  // only both together end the call here.
  if (linkCell.IsValueLocked() && typeCell.IsValueLocked()) return;
  CKVDocumentServices* document = DocumentOfParent();
  // Both old values are read before either cell is written, because the undo command stores them
  // as a pair.
  const int32_t oldLink = linkCell.GetInt();
  const uint8_t oldType = typeCell.GetByte();
  const int32_t id = GetId();
  // One command restores both the link and the type; a call records it at most once.
  bool recorded = false;
  auto record = [&] {
    if (history == nullptr || recorded) return;
    history->AddCommand(MakeRecordCommand(begin ? kCmdConnectBegin : kCmdConnectEnd, this,
                                          KVLinkValues{oldLink, oldType}));
    recorded = true;
  };
  // A link is kept twice, in the link cell and in the document's glue index under this object's
  // id. This helper writes the index side, and kNoLink clears the entry.
  auto setIndexLink = [&](int32_t target) {
    CKVGlueIndex& index = GlueIndexOf(*document);
    begin ? index.SetBeginLink(id, target) : index.SetEndLink(id, target);
  };
  if (link != oldLink && !linkCell.IsValueLocked()) {
    RemoveFormulaRecorded(history, &linkCell, begin ? kPropConnectObjBegin : kPropConnectObjEnd);
    NoteCellChanging(&linkCell);
    // The old entry is cleared before the new target is set, and the undo command is added ahead
    // of the first index change. Without a document the link lives in the cell alone.
    if (oldLink != kNoLink && document != nullptr && AsPaint() != nullptr) {
      record();
      setIndexLink(kNoLink);
    }
    if (link != kNoLink && document != nullptr) {
      record();
      setIndexLink(link);
    }
    linkCell.SetInt(link);
  } else if (document != nullptr && link != kNoLink) {
    // The cell can already hold the link while the index lacks it. The entry is then added, and a
    // command is recorded only if the index really changes.
    CKVGlueIndex& index = GlueIndexOf(*document);
    if (!(begin ? index.HasBeginLink(id, link) : index.HasEndLink(id, link))) {
      record();
      setIndexLink(link);
    }
  }
  if (type == oldType || typeCell.IsValueLocked()) return;
  // A side chosen for a linked end is recorded, so that undo of the side commands restores it;
  // an unlinked end keeps no undo step for its type.
  if (oldLink != kNoLink && link != kNoLink) record();
  // The formula is removed before the plain value is written, since a formula left on the cell
  // could replace the chosen type at its next evaluation.
  RemoveFormulaRecorded(history, &typeCell, begin ? kPropConnectTypeBegin : kPropConnectTypeEnd);
  NoteCellChanging(&typeCell);
  typeCell.SetByte(type);
}

// Clears the cells only: nothing is recorded for undo, and the entry in the glue index stays as it
// is. Locked cells keep their values. ResetEndLink does the same for the other end.
void CKVPlaceObject::ResetBeginLink() {
  if (!m_glueInfo) return;
  if (!m_glueInfo->connectObjBegin.IsValueLocked()) {
    RemoveFormulaRecorded(nullptr, &m_glueInfo->connectObjBegin, kPropConnectObjBegin);
    m_glueInfo->connectObjBegin.SetInt(kNoLink);
  }
  if (!m_glueInfo->connectTypeBegin.IsValueLocked()) {
    RemoveFormulaRecorded(nullptr, &m_glueInfo->connectTypeBegin, kPropConnectTypeBegin);
    m_glueInfo->connectTypeBegin.SetByte(kNoConnectType);
  }
}

void CKVPlaceObject::ResetEndLink() {
  if (!m_glueInfo) return;
  if (!m_glueInfo->connectObjEnd.IsValueLocked()) {
    RemoveFormulaRecorded(nullptr, &m_glueInfo->connectObjEnd, kPropConnectObjEnd);
    m_glueInfo->connectObjEnd.SetInt(kNoLink);
  }
  if (!m_glueInfo->connectTypeEnd.IsValueLocked()) {
    RemoveFormulaRecorded(nullptr, &m_glueInfo->connectTypeEnd, kPropConnectTypeEnd);
    m_glueInfo->connectTypeEnd.SetByte(kNoConnectType);
  }
}

void CKVPlaceObject::AnnounceGlueLinks(bool entering) {
  // Only glued ends have links; the document is found by climbing the parents, which costs the
  // nesting depth for every member of a group that enters or leaves.
  if (!IsOneDimensional() || !m_glueInfo || AsPaint() == nullptr) return;
  CKVDocumentServices* document = DocumentOfParent();
  if (document == nullptr) return;
  CKVGlueIndex& index = GlueIndexOf(*document);
  const int32_t begin = m_glueInfo->connectObjBegin.GetInt();
  const int32_t end = m_glueInfo->connectObjEnd.GetInt();
  // On leaving, the index entry is cleared but the link cell keeps its value, so entering again
  // can restore the entry from the cell.
  if (begin != kNoLink) index.SetBeginLink(GetId(), entering ? begin : kNoLink);
  if (end != kNoLink) index.SetEndLink(GetId(), entering ? end : kNoLink);
}

// ---- dynamic glue ----

int32_t CKVPlaceObject::QueryGlueBegin() {
  // Returns the side code chosen by the index, or -1 when there is no document or the object is
  // not a paint. EvalConnect translates the codes into points.
  CKVDocumentServices* document = DocumentOfParent();
  return document != nullptr && AsPaint() != nullptr ? GlueIndexOf(*document).QueryBegin(GetId()) : -1;
}

int32_t CKVPlaceObject::QueryGlueEnd() {
  CKVDocumentServices* document = DocumentOfParent();
  return document != nullptr && AsPaint() != nullptr ? GlueIndexOf(*document).QueryEnd(GetId()) : -1;
}

double CKVPlaceObject::EvalConnect(bool begin, bool wantX, CKVPlaceObject* target, int32_t type) {
  if (!m_endPoints) return 0.0;
  CKVDoubleProp* own = begin ? (wantX ? &m_endPoints->beginX : &m_endPoints->beginY)
                             : (wantX ? &m_endPoints->endX : &m_endPoints->endY);
  // The side picked for an automatic link can depend on the other end, so the remaining end cells
  // are brought up to date first. The cell being computed is skipped, as are cells already
  // recalculating, which stops two ends that depend on each other from recursing without end.
  for (CKVDoubleProp* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                              &m_endPoints->endY}) {
    if (cell != own && !cell->IsEvaluated() && !cell->IsRecalculating()) cell->Recalculate();
  }
  // Without a target the end keeps its present coordinate.
  if (target == nullptr) return own->GetDouble();
  const double w = target->GetWidthCell().GetDouble();
  const double h = target->GetHeightCell().GetDouble();
  KV_DPOINT point{0.0, 0.0};
  // Points are in the target's local space, with Y growing from top to bottom. For a target 4 wide
  // and 2 high, left is (0,1) and bottom is (2,2).
  switch (type) {
    case kConnectLeft: point = {0.0, h / 2}; break;
    case kConnectTop: point = {w / 2, 0.0}; break;
    case kConnectRight: point = {w, h / 2}; break;
    case kConnectBottom: point = {w / 2, h}; break;
    default:
      // Types without a fixed side, such as the automatic one, take the side from the glue index:
      // 0 is bottom, 1 top, 2 left and 3 right. A code of -1 leaves the point at the target's
      // local origin.
      switch (begin ? QueryGlueBegin() : QueryGlueEnd()) {
        case 0: point = {w / 2, h}; break;
        case 1: point = {w / 2, 0.0}; break;
        case 2: point = {0.0, h / 2}; break;
        case 3: point = {w, h / 2}; break;
        default: break;
      }
  }
  // Goes through world space because the target may have a different parent. The result is in this
  // object's parent space, which is what the end cells hold.
  target->LocalToWorld(point);
  if (CKVPaintOwner* parent = GetParentOwner()) parent->WorldToLocal(point);
  return wantX ? point.x : point.y;
}

// The four wrappers take both targets and use the one for their own end, ignoring the other.
double CKVPlaceObject::EvalConnectBeginX(CKVPlaceObject* beginTarget, CKVPlaceObject*, int32_t type) {
  return EvalConnect(true, true, beginTarget, type);
}

double CKVPlaceObject::EvalConnectBeginY(CKVPlaceObject* beginTarget, CKVPlaceObject*, int32_t type) {
  return EvalConnect(true, false, beginTarget, type);
}

double CKVPlaceObject::EvalConnectEndX(CKVPlaceObject*, CKVPlaceObject* endTarget, int32_t type) {
  return EvalConnect(false, true, endTarget, type);
}

double CKVPlaceObject::EvalConnectEndY(CKVPlaceObject*, CKVPlaceObject* endTarget, int32_t type) {
  return EvalConnect(false, false, endTarget, type);
}

// ---- glue to guides ----

int32_t CKVPlaceObject::GetGuideSide(bool x, bool wantId) {
  CKVDoubleProp& cell = x ? m_pinX : m_pinY;
  // A result of -1 stands for no guide glue: the formula is missing, is a mere link, or does not
  // have the exact five-token shape that ends in the glue function.
  if (!HasLiveFormula(cell)) return -1;
  const KVTokenList& tokens = cell.GetFormula()->Tokens();
  // The id and the side constants, the object constant, then the function.
  if (tokens.size() != 5 || tokens.back().GetOpcode() != kOpGlueToService) return -1;
  const KVFormulaValue* value = tokens[wantId ? 1 : 2].GetValue();
  return value != nullptr ? value->GetIntValue() : -1;
}

int32_t CKVPlaceObject::GetGuideGlueX() { return GetGuideSide(true, false); }
int32_t CKVPlaceObject::GetGuideGlueY() { return GetGuideSide(false, false); }
int32_t CKVPlaceObject::GetGuideIdX() { return GetGuideSide(true, true); }
int32_t CKVPlaceObject::GetGuideIdY() { return GetGuideSide(false, true); }

bool CKVPlaceObject::IsSideGlued(int32_t side) {
  if (side < 0 || side > 7) return false;
  if (IsOneDimensional()) {
    // For a one-dimensional object side 0 is the beginning and side 1 the end, not box handles.
    // Glue on either coordinate is enough for the end to count as glued.
    if (!m_endPoints || side > 1) return false;
    auto glued = [](CKVDoubleProp& cell) {
      return HasLiveFormula(cell) && cell.FormulaUsesOpcode(kOpServicePrefix);
    };
    return side == 0 ? glued(m_endPoints->beginX) || glued(m_endPoints->beginY)
                     : glued(m_endPoints->endX) || glued(m_endPoints->endY);
  }
  const double angle = m_angle.GetDouble();
  // X and Y glue are checked independently, so a handle held through either axis counts. A
  // negative result means that axis has no guide.
  int32_t g = GetGuideGlueX();
  if (g >= 0 && IsSideHeldByGuide(true, angle, g, side)) return true;
  g = GetGuideGlueY();
  return g >= 0 && IsSideHeldByGuide(false, angle, g, side);
}

double CKVPlaceObject::GetSideCoordinate(CKVServiceObj* guide, int32_t side) {
  const double pinX = m_pinX.GetDouble();
  const double pinY = m_pinY.GetDouble();
  if (guide != nullptr) {
    // An unknown side is treated as handle 0.
    if (side < 0 || side > 7) side = 0;
    const double sx = m_flipX.GetBool() ? -1.0 : 1.0;
    const double sy = m_flipY.GetBool() ? -1.0 : 1.0;
    KV_DPOINT handle = GetHandlePoint(side);
    // Finds where the pin must be for the handle to lie on the guide: the offset from handle to
    // local pin is flipped, rotated and added to the guide's position. With a local pin at (2,1),
    // a handle at (0,1), no rotation and a vertical guide at X = 10, the pin goes to X = 12, or to
    // 8 when flipped in X.
    const double dx = m_locPinX.GetDouble() - handle.x;
    const double dy = m_locPinY.GetDouble() - handle.y;
    const double a = m_angle.GetDouble();
    if (guide->GetAngleCell().GetDouble() == kVerticalGuideAngle) {
      return guide->GetPinXCell().GetDouble() + EasyCos(a) * sx * dx - EasySin(a) * sy * dy;
    }
    return guide->GetPinYCell().GetDouble() + EasySin(a) * sx * dx + EasyCos(a) * sy * dy;
  }
  // Used when the side does not settle the axis: X if the X pin is the one glued to a guide,
  // otherwise Y.
  const double fallback = m_pinX.FormulaUsesOpcode(kOpGlueToService) ? pinX : pinY;
  // Without a guide the present pin coordinate is returned, and the side merely picks the axis.
  // Handles 1 and 5 take Y, and 3 and 7 take X, unless the opposite handle is already glued, which
  // switches the axis. Corners follow whichever edge middles are glued, looking at 3 and 7 first.
  switch (side) {
    case 1: return IsSideGlued(5) ? pinX : pinY;
    case 3: return IsSideGlued(7) ? pinY : pinX;
    case 5: return IsSideGlued(1) ? pinX : pinY;
    case 7: return IsSideGlued(3) ? pinY : pinX;
    case 0: case 2: case 4: case 6:
      if (IsSideGlued(7) || IsSideGlued(3)) return pinX;
      if (IsSideGlued(1) || IsSideGlued(5)) return pinY;
      return fallback;
    default: return fallback;
  }
}

void CKVPlaceObject::RecordGuideGlueFormulas(CKVCommandHistory* history) {
  if (history == nullptr) return;
  auto snapshot = [&](CKVProperty* cell, KVPropertyId id, int32_t opcode) {
    // Takes a snapshot only of formulas that contain the glue opcode, so ordinary formulas add no
    // undo step. It must run before the glue formulas are replaced, because it records what the
    // cells hold now.
    if (cell->FormulaUsesOpcode(opcode)) {
      if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
    }
  };
  if (IsOneDimensional() && m_endPoints) {
    snapshot(&m_endPoints->beginX, kPropBeginX, kOpServicePrefix);
    snapshot(&m_endPoints->beginY, kPropBeginY, kOpServicePrefix);
    snapshot(&m_endPoints->endX, kPropEndX, kOpServicePrefix);
    snapshot(&m_endPoints->endY, kPropEndY, kOpServicePrefix);
    return;
  }
  snapshot(&m_pinX, kPropGPinX, kOpGlueToService);
  snapshot(&m_pinY, kPropGPinY, kOpGlueToService);
}

// ---- default formulas ----

void CKVPlaceObject::LinkFormula(CKVDoubleProp& pin, KVPropertyId pinId, CKVDoubleProp& size,
                                 KVPropertyId sizeId, bool keep, CKVCommandHistory* history) {
  // Ties a local pin to a size by a constant factor. A pin at 1 in a size of 4 gets 0.25 and moves
  // to 2 when the size grows to 8. A size of zero has no ratio: with keep the formula is removed,
  // otherwise 0.5 is used.
  const double w = size.GetDouble();
  double factor = 0.5;
  if (w != 0.0) {
    factor = pin.GetDouble() / w;
  } else if (keep) {
    RemoveFormulaRecorded(history, &pin, pinId);
    return;
  }
  if (history != nullptr) {
    if (auto command = MakeFormulaCommand(&pin, pinId)) history->AddCommand(std::move(command));
  }
  // The old formula must be unregistered while the cell still owns it, because SetFormula below
  // replaces it.
  if (pin.HasFormula()) UnregisterCellFormula(&pin, true);
  // Not registered with the size: a size change queues the linked pin itself (MarkChanged).
  pin.SetFormula(std::make_unique<KVFormula>()).SetLinkValue(&size, factor, sizeId);
  pin.GetFormula()->SetFlag(kFormulaGenerated);
  // The value is written directly on the next line, so the new formula is marked as already
  // evaluated.
  pin.GetFormula()->SetFlag(kFormulaEvaluated);
  pin.SetDouble(w * factor);
}

void CKVPlaceObject::ResetCellFormula(CKVProperty* cell, KVPropertyId id, bool keep,
                                      CKVCommandHistory* history) {
  // Restores a cell's default formula according to its id and the kind of object. With keep true
  // the pin formulas are built to hold the present position, with keep false they go to the
  // middle. A null cell ends the call, even for ids whose branch works on members.
  if (cell == nullptr) return;
  // Both the flag and the record are required, because the one-dimensional defaults refer to end
  // cells.
  const bool oneD = IsOneDimensional() && m_endPoints != nullptr;
  auto set = [&](const std::u16string& text) { SetFormula(history, cell, id, &text, true); };
  switch (id) {
    case kPropWidth:
      if (oneD) {
        set(kWidthFormula);
      } else {
        ReleaseCell(cell, id, keep ? 1 : 0, history);
      }
      return;
    case kPropHeight: ReleaseCell(cell, id, keep ? 1 : 0, history); return;
    case kPropGPinX:
    case kPropGPinY: {
      if (!oneD) {
        ReleaseCell(cell, id, keep ? 1 : 0, history);
        return;
      }
      const bool x = id == kPropGPinX;
      if (!keep) {
        set(x ? u"(BeginX+EndX)*0.5" : u"(BeginY+EndY)*0.5");
        return;
      }
      if (IsTwoPointLine()) {
        double sum = x ? m_endPoints->beginX.GetDouble() + m_endPoints->endX.GetDouble()
                       : m_endPoints->beginY.GetDouble() + m_endPoints->endY.GetDouble();
        double pin = (x ? m_pinX : m_pinY).GetDouble();
        // Picks the factor that reproduces the present pin: begin 2, end 6 and pin 2 give 0.25,
        // since (2+6)*0.25 is 2. A pin near zero or a zero sum falls back to 0.5.
        double t = std::fabs(pin) <= 1e-6 || sum == 0.0 ? 0.5 : pin / sum;
        set((x ? u"(BeginX+EndX)*" : u"(BeginY+EndY)*") + FormatFixedText(t));
        return;
      }
      set(PinFractionText(x, m_locPinX.GetDouble(), m_width.GetDouble()));
      return;
    }
    case kPropLocPinX: LinkFormula(m_locPinX, kPropLocPinX, m_width, kPropWidth, keep, history); return;
    case kPropLocPinY: LinkFormula(m_locPinY, kPropLocPinY, m_height, kPropHeight, keep, history); return;
    case kPropBeginX:
    case kPropBeginY:
    case kPropEndX:
    case kPropEndY: {
      // The end loses its formula and then its link. The current type is passed back to
      // SetConnectType unchanged, so the chosen side outlives the link.
      ReleaseCell(cell, id, keep ? 1 : 0, history);
      const bool begin = id == kPropBeginX || id == kPropBeginY;
      if (m_glueInfo) {
        SetConnectType(begin, kNoLink,
                       (begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd).GetByte(), history);
      }
      return;
    }
    case kPropConnectObjBegin:
    case kPropConnectObjEnd:
      if (m_glueInfo) {
        const bool begin = id == kPropConnectObjBegin;
        SetConnectType(begin, kNoLink,
                       (begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd).GetByte(), history);
      }
      return;
    default: RemoveFormulaRecorded(history, cell, id); return;
  }
}

// ---- storage ----

namespace {

// These numbers are part of the stored format. The same code runs for storing and loading, so
// changing one would break the match with archives already written.
constexpr uint8_t kPlacementSection = 18;
constexpr uint8_t kPlacementCellsSection = 112;
constexpr uint8_t kPlacementEventsSection = 105;
constexpr uint8_t kGlueInfoSection = 106;

// A presence byte, then the record's cells; on load the record is made when the byte says so.
void SerializeEndPointRecord(CKVBinArch& archive, CKVPlaceObject& object, CKVSIOwner* owner) {
  if (!SerializePresenceByte(archive, object.GetEndPoints() != nullptr)) return;
  // When storing, the record already exists. When loading, it is made here so that there are cells
  // to read into.
  CKVEndPoints& ends = object.EnsureEndPoints();
  for (CKVDoubleProp* cell : {&ends.beginX, &ends.beginY, &ends.endX, &ends.endY}) {
    SerializeOwnedCell(archive, *cell, owner);
  }
}

void SerializeGlueRecord(CKVBinArch& archive, CKVPlaceObject& object, CKVSIOwner* owner) {
  if (!SerializePresenceByte(archive, object.GetGlueInfo() != nullptr)) return;
  if (object.GetGlueInfo() == nullptr) object.AttachGlueInfo(std::make_unique<CKVGlueInfo>());
  CKVGlueInfo& glue = *object.GetGlueInfo();
  // The section follows the presence byte, so an object without glue stores that byte and no
  // section.
  RequireSection(archive, kGlueInfoSection);
  SerializeOwnedCell(archive, glue.connectObjBegin, owner);
  SerializeOwnedCell(archive, glue.connectObjEnd, owner);
  SerializeOwnedCell(archive, glue.connectTypeBegin, owner);
  SerializeOwnedCell(archive, glue.connectTypeEnd, owner);
  archive.EndSection();
}

}  // namespace

// The order of the steps is the format: the cells and end record in one inner section, the events
// in another, then the frame, the flags and the glue. A reordering would change storing and
// loading alike and leave existing archives unreadable.
void CKVPlaceObject::SerializePlacement(CKVBinArch& archive, CKVSIOwner* owner) {
  RequireSection(archive, kPlacementSection);
  RequireSection(archive, kPlacementCellsSection);
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
           &m_width, &m_height, &m_angle, &m_pinX, &m_pinY, &m_flipX, &m_flipY, &m_locPinX,
           &m_locPinY}) {
    SerializeOwnedCell(archive, *cell, owner);
  }
  // The end record is read before the flags, so while loading, its presence byte, and not the
  // one-dimensional bit, tells whether the ends follow.
  SerializeEndPointRecord(archive, *this, owner);
  archive.EndSection();
  RequireSection(archive, kPlacementEventsSection);
  for (CKVEventProp* cell : {&m_eventMove, &m_eventResize, &m_eventDblClick}) {
    SerializeOwnedCell(archive, *cell, owner);
  }
  archive.EndSection();
  KVRectSerialize(archive, m_frame);
  SerializeFlagsAndGlue(archive, owner);
  archive.EndSection();
}

void CKVPlaceObject::BindPlacementFormulas() {
  for (CKVProperty* cell : PlacementCells()) BindFormula(cell->GetFormula());
  for (CKVEventProp* cell : {&m_eventMove, &m_eventResize, &m_eventDblClick}) {
    BindFormula(cell->GetFormula());
  }
  // The end and glue cells live in optional records, so they are bound only when those records
  // exist. A cell added to either record must be added here as well as to its serializer.
  if (m_endPoints) {
    for (CKVDoubleProp* cell : {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                                &m_endPoints->endY}) {
      BindFormula(cell->GetFormula());
    }
  }
  if (m_glueInfo) {
    for (CKVProperty* cell : std::initializer_list<CKVProperty*>{
             &m_glueInfo->connectObjBegin, &m_glueInfo->connectObjEnd,
             &m_glueInfo->connectTypeBegin, &m_glueInfo->connectTypeEnd}) {
      BindFormula(cell->GetFormula());
    }
  }
}

void CKVPlaceObject::SerializeFlagsAndGlue(CKVBinArch& archive, CKVSIOwner* owner) {
  // Stored and restored whole: bits this build does not use go back as they came.
  if (archive.IsStoring()) {
    archive.WriteUInt8(m_flags);
  } else {
    // Checks that the byte is there before reading it into the flags.
    archive.CheckAvailable(1);
    archive.ReadUInt8(m_flags);
  }
  SerializeGlueRecord(archive, *this, owner);
}
