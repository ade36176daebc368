/*
 * Edits an outline vertex held in the cells m_x and m_y, along with the formulas, undo records and
 * flattened points that belong to it. Where an owner and a history take part, undo is recorded
 * before the value changes, and the owner writes the default formula after it. Translate and
 * Rotate leave cells with a user formula alone. m_points is derived data: Translate and Rotate
 * carry it along, while SetEndPoint and Scale leave it as it was. m_previous supplies the start
 * point and must point to a live row. BindToRow writes a reference formula that IsBoundTo can
 * recognise.
 */
#include "model/drawables/rows/geometry_row.h"

#include <cmath>
#include <string>

#include "model/base/app_strings.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/base/draw/tool.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/paint_cell_storage.h"
#include "model/placed/place_object.h"
#include "model/cells/objects/si_owner.h"
#include "model/base/number_text.h"


// The box is closed, so its edges count as hits: a handle at x = 5 with tolerance 2 accepts 3 to
// 7. The slack keeps a point that lies exactly on an edge from being lost to rounding.
bool PointInHandleBox(const KV_DPOINT& handle, const KV_DPOINT& tolerance,
                      const KV_DPOINT& point) {
  return handle.x - tolerance.x - kHandleSlack <= point.x &&
         point.x <= handle.x + tolerance.x + kHandleSlack &&
         handle.y - tolerance.y - kHandleSlack <= point.y &&
         point.y <= handle.y + tolerance.y + kHandleSlack;
}

// The corners must be seeded before the first call, since zeros would pull the origin into the
// box. fmin and fmax return the other operand when one is NaN, so a NaN coordinate does not spoil
// the result.
void WidenCorners(KV_DPOINT& min, KV_DPOINT& max, const KV_DPOINT& point) {
  min.x = std::fmin(min.x, point.x);
  min.y = std::fmin(min.y, point.y);
  max.x = std::fmax(max.x, point.x);
  max.y = std::fmax(max.y, point.y);
}

void WidenRect(KV_DRECT& rect, const KV_DPOINT& point) {
  rect.left = std::fmin(rect.left, point.x);
  rect.top = std::fmin(rect.top, point.y);
  rect.right = std::fmax(rect.right, point.x);
  rect.bottom = std::fmax(rect.bottom, point.y);
}

CKVSegment::CKVSegment(uint8_t kind, CKVSegment* previous)
    : m_flags(kind), m_previous(previous) {
  MarkCell(m_x);
  MarkCell(m_y);
}

CKVSegment::CKVSegment(uint8_t kind, CKVSegment* previous, const KV_DPOINT& point)
    : CKVSegment(kind, previous) {
  m_x.SetDouble(point.x);
  m_y.SetDouble(point.y);
}

CKVSegment::~CKVSegment() = default;

void CKVSegment::Serialize(CKVBinArch& archive) {
  m_x.Serialize(archive);
  m_y.Serialize(archive);
}

void CKVSegment::SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) {
  SerializeOwnedCell(archive, m_x, owner);
  SerializeOwnedCell(archive, m_y, owner);
}

// The previous link is copied as it stands and still names the source's predecessor. A copy placed
// in another section has to be relinked, as CKVGeometry::AppendRow does.
void CKVSegment::Assign(const CKVSegment& other) {
  m_x.Assign(other.m_x);
  m_y.Assign(other.m_y);
  m_flags = other.m_flags;
  m_previous = other.m_previous;
  if (&other != this) m_points = other.m_points;
}

void CKVSegment::RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context) {
  if (owner == nullptr) return;
  owner->RecompileCellFormula(context, &m_x, kPropGeometryX, nullptr);
  owner->RecompileCellFormula(context, &m_y, kPropGeometryY, nullptr);
}

// UnregisterCells and UnregisterFormulas reach the cells through this virtual, so a kind that adds
// cells has them covered by extending the visit.
void CKVSegment::VisitCells(const CellVisitor& visitor) {
  visitor(m_x, kPropGeometryX);
  visitor(m_y, kPropGeometryY);
}

KV_DPOINT CKVSegment::GetPointOfKind(int32_t) const { return GetEndPoint(); }

double CKVSegment::GetSmoothnessScale(double) const { return 1.0; }

void CKVSegment::SetEndPoint(double x, double y) {
  m_x.SetDouble(x);
  m_y.SetDouble(y);
}

KV_DPOINT CKVSegment::ComputeEllipseShape(double, double, CKVPlaceObject*) { return {0.0, 0.0}; }

std::u16string CKVSegment::GetGridCaption(int32_t number) const {
  // The kind names are texts 56 to 61 in the order of the kind bits.
  static constexpr struct {
    uint8_t kind;
    int32_t text;
  } kNames[] = {{kRowStart, 56}, {kRowLineTo, 57}, {kRowArcTo, 58}, {kRowEllipseTo, 59},
                {kRowSplineStart, 60}, {kRowSplineKnot, 61}};
  // GetKind drops the mark bits before the comparison, so a row being dragged keeps its caption.
  // Number 3 on a line row gives "3." followed by text 57; a kind that matches no single entry
  // gives an empty string.
  for (const auto& name : kNames) {
    if (name.kind == GetKind()) return FormatDecimalText(number) + u"." + GetAppString(name.text);
  }
  return {};
}

KV_DPOINT CKVSegment::GetStartPoint() const {
  return m_previous != nullptr ? m_previous->GetEndPoint() : GetEndPoint();
}

// Copies values only. CKVGeometry::Reverse calls this while the link still names the old
// predecessor, so relinking must come afterwards.
void CKVSegment::TakePreviousPoint() {
  if (m_previous == nullptr) return;
  m_x.SetDouble(m_previous->m_x.GetDouble());
  m_y.SetDouble(m_previous->m_y.GetDouble());
}

void CKVSegment::TranslateCell(CKVDoubleProp& cell, KVPropertyId id, double delta,
                               CKVSIOwner* owner, CKVCommandHistory* history, bool notify) {
  if (HasUserFormula(cell)) return;
  // The command is made before the value moves so that undo gets the state from before the edit.
  // The owner may answer null, in which case nothing is recorded.
  if (owner != nullptr && history != nullptr) {
    if (auto command = owner->MakeFormulaCommand(&cell, id)) history->AddCommand(std::move(command));
  }
  cell.SetDouble(cell.GetDouble() + delta);
  if (owner == nullptr) return;
  owner->MakeRelativeFormula(&cell, id, true, nullptr);
  if (HasUserFormula(cell)) cell.SetDouble(0.0);
  if (notify) owner->NoteCellChanging(&cell);
}

// There is no check for a user formula here, so the caller has to make it first, as Rotate does.
void CKVSegment::SetCellRelative(CKVDoubleProp& cell, KVPropertyId id, double value,
                                 CKVSIOwner* owner, bool notify) {
  cell.SetDouble(value);
  if (owner == nullptr) return;
  owner->MakeRelativeFormula(&cell, id, true, nullptr);
  if (notify) owner->NoteCellChanging(&cell);
}

// Each axis is judged alone: a user formula on X still lets Y move. A shift keeps the form of the
// polyline, so its points are moved in place and not flattened again.
void CKVSegment::Translate(const KV_DPOINT& delta, CKVSIOwner* owner, CKVCommandHistory* history,
                           bool notify) {
  TranslateCell(m_x, kPropGeometryX, delta.x, owner, history, notify);
  TranslateCell(m_y, kPropGeometryY, delta.y, owner, history, notify);
  for (KV_DPOINT& point : m_points) {
    point.x += delta.x;
    point.y += delta.y;
  }
}

// Does not call NoteCellChanging; it only has the owner rewrite the two default formulas.
void CKVSegment::NotifyCellsChanged(CKVSIOwner* owner) {
  if (owner == nullptr) return;
  owner->MakeRelativeFormula(&m_x, kPropGeometryX, true, nullptr);
  owner->MakeRelativeFormula(&m_y, kPropGeometryY, true, nullptr);
}

void CKVSegment::Rotate(const KV_DPOINT& centre, double angle, CKVSIOwner* owner,
                        CKVCommandHistory* history) {
  // One user formula blocks the whole rotation, because both new coordinates depend on both old
  // ones: a quarter turn about the origin moves the 2 of (2, 0) from X into Y. For the same reason
  // the end point is read in full before either cell is written.
  if (HasUserFormula(m_x) || HasUserFormula(m_y)) return;
  if (owner != nullptr && history != nullptr) {
    if (auto c = owner->MakeFormulaCommand(&m_x, kPropGeometryX)) history->AddCommand(std::move(c));
    if (auto c = owner->MakeFormulaCommand(&m_y, kPropGeometryY)) history->AddCommand(std::move(c));
  }
  KV_DPOINT end = GetEndPoint();
  RotatePointAround(end, centre, angle);
  SetCellRelative(m_x, kPropGeometryX, end.x, owner, true);
  SetCellRelative(m_y, kPropGeometryY, end.y, owner, true);
  for (KV_DPOINT& point : m_points) RotatePointAround(point, centre, angle);
}

void CKVSegment::TransferPoint(CKVDoubleProp& xCell, KVPropertyId xId, CKVDoubleProp& yCell,
                               KVPropertyId yId, CKVPlaceObject* newShape,
                               CKVPlaceObject* oldShape) {
  // The old shape's formulas go first, then the point travels from old local to world to new local
  // coordinates. If the shapes differ only by origins at x = 10 and x = 4, local (1, 2) becomes
  // (11, 2) and then (7, 2). Without an old shape the values are taken as world coordinates;
  // without a new one they stay in world coordinates and get no formula.
  if (oldShape != nullptr) {
    oldShape->RemoveFormula(&xCell, kPropNone, 0, nullptr);
    oldShape->RemoveFormula(&yCell, kPropNone, 0, nullptr);
  }
  KV_DPOINT point{xCell.GetDouble(), yCell.GetDouble()};
  if (oldShape != nullptr) oldShape->LocalToWorld(point);
  if (newShape != nullptr) newShape->WorldToLocal(point);
  xCell.SetDouble(point.x);
  yCell.SetDouble(point.y);
  if (newShape != nullptr) {
    newShape->MakeRelativeFormula(&xCell, xId, true, nullptr);
    newShape->MakeRelativeFormula(&yCell, yId, true, nullptr);
  }
}

void CKVSegment::TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape) {
  TransferPoint(m_x, kPropGeometryX, m_y, kPropGeometryY, newShape, oldShape);
}

int32_t CKVSegment::AppendTransformedPoints(std::vector<KV_DPOINT>& out,
                                            CKVPlaceObject* shape) const {
  // The loop variable is a copy, so m_points stays in local coordinates.
  for (KV_DPOINT point : m_points) {
    if (shape != nullptr) shape->LocalToWorld(point);
    out.push_back(point);
  }
  return static_cast<int32_t>(m_points.size());
}

void CKVSegment::UnregisterCells(CKVSIOwner* owner, CKVCommandHistory* history) {
  if (owner == nullptr) return;
  VisitCells([&](CKVProperty& cell, KVPropertyId) { owner->UnregisterCell(&cell, history); });
}

void CKVSegment::UnregisterFormulas(CKVSIOwner* owner) {
  if (owner == nullptr) return;
  VisitCells([&](CKVProperty& cell, KVPropertyId) { owner->UnregisterCellFormula(&cell, true); });
}

// The flattened points keep their former size until they are built again, and no owner is told.
void CKVSegment::Scale(double factor) {
  m_x.SetDouble(m_x.GetDouble() * factor);
  m_y.SetDouble(m_y.GetDouble() * factor);
}

void CKVSegment::BindToRow(CKVSIOwner* owner, int32_t sectionIndex, int32_t rowIndex,
                           CKVCommandHistory* history) {
  KVFormulaEngine* compiler = FormulaEngine();
  if (owner == nullptr || compiler == nullptr || sectionIndex < 0 || rowIndex < 0) return;
  if (history != nullptr) {
    if (auto c = owner->MakeFormulaCommand(&m_x, kPropGeometryX)) history->AddCommand(std::move(c));
    if (auto c = owner->MakeFormulaCommand(&m_y, kPropGeometryY)) history->AddCommand(std::move(c));
  }
  const struct {
    CKVDoubleProp& cell;
    KVPropertyId id;
    const char16_t* name;
  } coordinates[] = {{m_x, kPropGeometryX, u".X"}, {m_y, kPropGeometryY, u".Y"}};
  for (const auto& coordinate : coordinates) {
    // LastTokenRefersTo refuses formulas that carry the generated flag, so it is cleared for the
    // binding to be recognised later.
    if (KVFormula* formula = coordinate.cell.GetFormula()) {
      formula->ClearFlag(kFormulaGenerated);
    } else {
      coordinate.cell.SetFormula(std::make_unique<KVFormula>());
    }
    // Formula text counts sections and rows from 1: section 0, row 4 gives "Geometry1.X5" and
    // "Geometry1.Y5". Widening to 64 bits keeps the + 1 from overflowing at the largest index.
    std::u16string text = u"Geometry" + FormatDecimalText(int64_t{sectionIndex} + 1) +
                          coordinate.name + FormatDecimalText(int64_t{rowIndex} + 1);
    compiler->Compile(&text, &coordinate.cell, owner, coordinate.id, true);
    owner->QueueRecalc(&coordinate.cell);
  }
}

namespace {

// The last token pushes a reference to `target`.
bool LastTokenRefersTo(const CKVProperty& cell, const CKVProperty* target) {
  const KVFormula* formula = cell.GetFormula();
  if (formula == nullptr || formula->HasFlag(kFormulaGenerated) || formula->Tokens().empty()) {
    return false;
  }
  // Only the last token is examined. The cell is compared by address, so another cell with an
  // equal value does not match, and the tag sum admits only references to double cells.
  const KVToken& last = formula->Tokens().back();
  if (last.GetOpcode() != kvformula::kOpPush || last.GetValue() == nullptr) return false;
  const KVFormulaValue& value = *last.GetValue();
  return value.GetTag() == kTagCellRef + kTagDouble && value.GetCell() == target;
}

}  // namespace

bool CKVSegment::IsBoundTo(const CKVProperty* xCell, const CKVProperty* yCell) const {
  return LastTokenRefersTo(m_x, xCell) && LastTokenRefersTo(m_y, yCell);
}
