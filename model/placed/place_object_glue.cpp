// Glue of one-dimensional objects: the end formulas that follow a target's connection point or
// side, the release of an end, and the tests that read an end's glue back from its formulas.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/base/geometry/quad.h"
#include "model/placed/glue_index.h"
#include "model/base/number_text.h"
#include "model/placed/place_object.h"
#include "model/placed/placement_records.h"

// Target 7 gives 7;ShapeID7.EventMove, the bare id followed by a reference to the target's
// EventMove. GlueOneEnd puts this text on the link cell of a dynamically glued end.
std::u16string GlueLinkFormulaText(int32_t targetId) {
  const std::u16string id = FormatDecimalText(targetId);
  return id + u";ShapeID" + id + u".EventMove";
}

namespace {

// The bounds are inclusive, so IsDynamicGlueForm accepts the four opcodes 119 to 122.
constexpr int32_t kOpConnectFirst = 119;
constexpr int32_t kOpConnectLast = 122;

std::u16string N(int32_t value) { return FormatDecimalText(value); }

// The target's connection point r taken to the world and back into this object's parent, then
// the dependencies on the target's EventMove and the end's connect type.
std::u16string PointGlueText(bool x, bool begin, int32_t s, int32_t r) {
  // For x, begin, target 7 and point 1 the text is
  // Parent.LocalX(ShapeID7.WorldX(ShapeID7.Connect.X1;ShapeID7.Connect.Y1);ShapeID7.WorldY(ShapeID7.Connect.X1;ShapeID7.Connect.Y1));ShapeID7.EventMove;ConnectTypeBegin.
  // Both coordinates go into each conversion, because under rotation one world coordinate depends
  // on both local ones. IsPointGlueForm matches the compiled shape of this text, so the two must
  // change together.
  const std::u16string id = u"ShapeID" + N(s);
  const std::u16string cx = id + u".Connect.X" + N(r);
  const std::u16string cy = id + u".Connect.Y" + N(r);
  return std::u16string(x ? u"Parent.LocalX(" : u"Parent.LocalY(") + id + u".WorldX(" + cx + u";" + cy +
         u");" + id + u".WorldY(" + cx + u";" + cy + u"));" + id + u".EventMove;" +
         (begin ? u"ConnectTypeBegin" : u"ConnectTypeEnd");
}

// No target id appears here. The functions read the link cells of both ends and the type cell of
// their own end, so the object to follow comes from the link that GlueOneEnd writes.
std::u16string DynamicGlueText(bool x, bool begin) {
  if (begin) {
    return x ? u"ConnectBeginX(ConnectObjBegin,ConnectObjEnd,ConnectTypeBegin)"
             : u"ConnectBeginY(ConnectObjBegin,ConnectObjEnd,ConnectTypeBegin)";
  }
  return x ? u"ConnectEndX(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)"
           : u"ConnectEndY(ConnectObjBegin;ConnectObjEnd;ConnectTypeEnd)";
}

bool IsDynamicGlueForm(const CKVProperty& cell) {
  const KVFormula* formula = cell.GetFormula();
  // Six tokens with one opcode of the range anywhere among them are enough. Neither the position
  // nor the particular function is compared, so the answer does not tell x from y or begin from
  // end.
  if (formula == nullptr || formula->Tokens().size() != 6) return false;
  for (const KVToken& token : formula->Tokens()) {
    if (token.GetOpcode() >= kOpConnectFirst && token.GetOpcode() <= kOpConnectLast) return true;
  }
  return false;
}

// The compiled point-glue text: the connection point taken to the world by the target and into
// the parent, then the two dependency expressions.
bool IsPointGlueForm(const CKVProperty& cell) {
  const KVFormula* formula = cell.GetFormula();
  if (formula == nullptr) return false;
  // Positive entries must match the opcode exactly. Entries -1 and -2 accept 79 or 80, and -3
  // accepts 81 or 82, which lets one table serve several variants of the formula. Operands are not
  // compared; ConnectionRowOf reads those.
  static constexpr int32_t kPattern[23] = {11, 13, 8, 13, 8, 1, 8, 1,  1, -1, 8, 13,
                                           8,  1,  8, 1, 1, -2, 1, -3, 8, 10, 10};
  const KVTokenList& tokens = formula->Tokens();
  // The length test comes first, so the loop index stays inside kPattern.
  if (tokens.size() != 23) return false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    int32_t op = tokens[i].GetOpcode();
    switch (kPattern[i]) {
      case -1:
      case -2:
        if (op != 79 && op != 80) return false;
        break;
      case -3:
        if (op != 81 && op != 82) return false;
        break;
      default:
        if (op != kPattern[i]) return false;
    }
  }
  return true;
}

// The connection-point row a point-glue formula reads, 1-based among the target's rows; one
// past the last row when none matches; -1 without a target.
int32_t ConnectionRowOf(const CKVProperty& cell) {
  CKVPlaceObject* target = nullptr;
  const CKVProperty* row = nullptr;
  // The formula is used without a null test. Callers must first have got 2 from GetGlueKindOf,
  // which implies that a formula exists.
  for (const KVToken& token : cell.GetFormula()->Tokens()) {
    const KVFormulaValue* value = token.GetValue();
    if (value == nullptr) continue;
    // The first object with a paint becomes the target and the first cell reference becomes the
    // row, in whichever order they occur. Later references, such as the point's other coordinate,
    // are ignored.
    if (target == nullptr && value->GetTag() == kTagObject && value->GetObject() != nullptr &&
        value->GetObject()->AsPaint() != nullptr) {
      target = value->GetObject()->AsPlaceObject();
    } else if (row == nullptr && KVFormulaValue::IsCellRefTag(value->GetTag())) {
      row = value->GetCell();
    }
  }
  if (target == nullptr) return -1;
  return target->ConnectionRowNumberOf(row);
}

}  // namespace

// With updateIndex false the end's cells are still written, but GlueOneEnd leaves the document's
// glue index as it was.
void CKVPlaceObject::GlueBegin(CKVPlaceObject* target, const KVGlueRequest& request, bool updateIndex) {
  GlueOneEnd(true, target, request, updateIndex);
}

void CKVPlaceObject::GlueEnd(CKVPlaceObject* target, const KVGlueRequest& request, bool updateIndex) {
  GlueOneEnd(false, target, request, updateIndex);
}

// One of three things happens to the end: it follows a connection point, it follows a side or the
// whole shape, or, for a request of the latter kinds without a target, its coordinates are
// released. Coordinates are handled first, then link, index and type. Locked cells are passed over
// one by one, so an end can be glued in one coordinate only.
void CKVPlaceObject::GlueOneEnd(bool begin, CKVPlaceObject* target, const KVGlueRequest& request,
                                bool updateIndex) {
  if (!m_endPoints) return;
  // The references below point into this record, so it has to exist before them. It stays
  // allocated even when a later test refuses the glue.
  if (!m_glueInfo) m_glueInfo = std::make_unique<CKVGlueInfo>();
  CKVIntProp& linkCell = begin ? m_glueInfo->connectObjBegin : m_glueInfo->connectObjEnd;
  CKVByteProp& typeCell = begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd;
  // A type cell locked at 0 refuses every request, including a release.
  if (typeCell.IsValueLocked() && typeCell.GetByte() == 0) return;
  // Without a target a point request is dropped and the end keeps its formulas, while the other
  // kinds go on to release it.
  if (target == nullptr && request.kind == kGlueConnectionPoint) return;
  // A group never glues to what it holds.
  if (target != nullptr && HoldsMemberDeep(target)) return;
  const bool pointGlue = request.kind == kGlueConnectionPoint && target != nullptr;
  const bool dynamicGlue = (request.kind == kGlueSide || request.kind == kGlueWholeShape) && target != nullptr;
  CKVIdObj* targetIds = target != nullptr ? target->AsIdObject() : nullptr;
  const int32_t s = targetIds != nullptr ? targetIds->GetId() : 0;
  // The index has two meanings: a zero-based connection point for point glue, and the connect type
  // itself for dynamic glue.
  const int32_t k = request.index;
  // Only dynamic glue against a locked type cell can disagree. A held value from kConnectLeft to
  // kConnectAutomatic must equal the requested one; outside that range anything but kNoConnectType
  // will do. The cell is read anew at each call, so a change made while the formulas are set is
  // noticed before the next step.
  auto typeAgrees = [&] {
    if (!dynamicGlue || !typeCell.IsValueLocked()) return true;
    const uint8_t held = typeCell.GetByte();
    if (held >= kConnectLeft && held <= kConnectAutomatic) return k == held;
    return held != kNoConnectType;
  };
  const KVPropertyId xId = begin ? kPropBeginX : kPropEndX;
  const KVPropertyId yId = begin ? kPropBeginY : kPropEndY;
  CKVDoubleProp& xCell = begin ? m_endPoints->beginX : m_endPoints->endX;
  CKVDoubleProp& yCell = begin ? m_endPoints->beginY : m_endPoints->endY;
  for (auto [cell, id, x] : {std::tuple{&xCell, xId, true}, std::tuple{&yCell, yId, false}}) {
    if (!typeAgrees()) return;
    if (cell->IsValueLocked()) continue;
    if (pointGlue || dynamicGlue) {
      // Formula rows count from 1, so index 0 becomes Connect.X1 and Connect.Y1.
      const std::u16string text = pointGlue ? PointGlueText(x, begin, s, k + 1) : DynamicGlueText(x, begin);
      SetFormula(nullptr, cell, id, &text, true);
      QueueRecalc(cell);
    } else {
      ReleaseCell(cell, id, 1, nullptr);
    }
  }
  // A release ends here, with link, index and type not written by this method.
  if (!pointGlue && !dynamicGlue) return;
  if (!typeAgrees()) return;
  if (!linkCell.IsValueLocked()) linkCell.SetInt(s);
  CKVDocumentServices* document = DocumentOfParent();
  if (updateIndex && AsPaint() != nullptr && document != nullptr) {
    begin ? GlueIndexOf(*document).SetBeginLink(GetId(), s) : GlueIndexOf(*document).SetEndLink(GetId(), s);
  }
  if (dynamicGlue) {
    if (!typeCell.IsValueLocked()) typeCell.SetByte(static_cast<uint8_t>(k));
    if (!linkCell.IsValueLocked()) {
      // Point formulas already name the target's EventMove, but dynamic ones do not. The link cell
      // therefore carries that dependency for them.
      const std::u16string dependency = GlueLinkFormulaText(s);
      SetFormula(nullptr, &linkCell, begin ? kPropConnectObjBegin : kPropConnectObjEnd, &dependency, true);
    }
  }
}

// The result is 0 only when the object has no end points. A locked link or locked coordinates
// still give 1, so 1 does not prove that anything changed.
int32_t CKVPlaceObject::ApplyGlueBegin(const KVGlueRequest* request) {
  if (!m_endPoints) return 0;
  if (request != nullptr && request->target != nullptr) {
    if (!m_glueInfo || !m_glueInfo->connectObjBegin.IsValueLocked()) GlueBegin(request->target, *request, true);
    return 1;
  }
  if (!m_endPoints->beginX.IsValueLocked()) ReleaseBeginX();
  if (!m_endPoints->beginY.IsValueLocked()) ReleaseBeginY();
  return 1;
}

int32_t CKVPlaceObject::ApplyGlueEnd(const KVGlueRequest* request) {
  if (!m_endPoints) return 0;
  if (request != nullptr && request->target != nullptr) {
    if (!m_glueInfo || !m_glueInfo->connectObjEnd.IsValueLocked()) GlueEnd(request->target, *request, true);
    return 1;
  }
  // Each coordinate is tested alone: with endX locked, endY is still released.
  if (!m_endPoints->endX.IsValueLocked()) ReleaseEndX();
  if (!m_endPoints->endY.IsValueLocked()) ReleaseEndY();
  return 1;
}

int32_t CKVPlaceObject::UnglueBegin(CKVCommandHistory* history, bool apply) {
  return UnglueOneEnd(true, history, apply);
}

int32_t CKVPlaceObject::UnglueEnd(CKVCommandHistory* history, bool apply) {
  return UnglueOneEnd(false, history, apply);
}

// Refusal gives 0 and leaves everything untouched. With apply false and no history the call is a
// plain test of whether the end may be freed.
int32_t CKVPlaceObject::UnglueOneEnd(bool begin, CKVCommandHistory* history, bool apply) {
  if (!m_endPoints) return 0;
  CKVDoubleProp& xCell = begin ? m_endPoints->beginX : m_endPoints->endX;
  CKVDoubleProp& yCell = begin ? m_endPoints->beginY : m_endPoints->endY;
  if (IsLocked(begin ? kLockBegin : kLockEnd)) return 0;
  // Both coordinates must be locked to refuse; with one locked, the other is still released below.
  if (xCell.IsValueLocked() && yCell.IsValueLocked()) return 0;
  if (m_glueInfo && (begin ? m_glueInfo->connectObjBegin : m_glueInfo->connectObjEnd).IsValueLocked()) return 0;
  if (apply) {
    const KVPropertyId xId = begin ? kPropBeginX : kPropEndX;
    const KVPropertyId yId = begin ? kPropBeginY : kPropEndY;
    for (auto [cell, id] : {std::pair{&xCell, xId}, std::pair{&yCell, yId}}) {
      if (cell->IsValueLocked()) continue;
      ReleaseCell(cell, id, 1, history);
      begin ? NoteCellChanging(cell) : QueueRecalc(cell);
    }
    SetConnectType(begin, kNoLink, kNoConnectType, history);
  }
  // The end point command is added last, after whatever the release recorded, and also when apply
  // is false.
  if (history != nullptr) history->AddCommand(begin ? MakeBeginPointCommand() : MakeEndPointCommand());
  return 1;
}

// Stricter than UnglueOneEnd: one locked coordinate among the four refuses the whole call. The
// cell and link work is done only with a history.
int32_t CKVPlaceObject::DisconnectAll(CKVCommandHistory* history, const KV_DPOINT* centre) {
  if (!m_endPoints || IsLocked(kLockRotate) || m_angle.IsValueLocked()) return 0;
  CKVDoubleProp* ends[] = {&m_endPoints->beginX, &m_endPoints->beginY, &m_endPoints->endX,
                           &m_endPoints->endY};
  for (CKVDoubleProp* cell : ends) {
    if (cell->IsValueLocked()) return 0;
  }
  if (history != nullptr) {
    // The id is stepped along with the array, so the order of ends must match consecutive property
    // ids from kPropBeginX on.
    KVPropertyId id = kPropBeginX;
    for (CKVDoubleProp* cell : ends) {
      if (auto command = MakeFormulaCommand(cell, id++)) history->AddCommand(std::move(command));
    }
    SetConnectType(true, kNoLink, kNoConnectType, history);
    SetConnectType(false, kNoLink, kNoConnectType, history);
  }
  // The query cache is cleared with or without a history.
  if (AsPaint() != nullptr) {
    if (CKVDocumentServices* document = DocumentOfParent()) document->ClearGlueQueryCache();
  }
  if (history != nullptr) history->AddCommand(centre != nullptr ? MakeRotateCommand(*centre) : MakeAngleCommand());
  return 1;
}

// Gives 1 for dynamic glue, 2 for point glue and 0 otherwise. Both coordinates must have the same
// form, so a dynamic x beside a point y counts as 0.
int32_t CKVPlaceObject::GetGlueKindOf(bool begin) {
  if (!m_endPoints) return 0;
  const CKVDoubleProp& x = begin ? m_endPoints->beginX : m_endPoints->endX;
  const CKVDoubleProp& y = begin ? m_endPoints->beginY : m_endPoints->endY;
  if (IsDynamicGlueForm(x) && IsDynamicGlueForm(y)) return 1;
  if (IsPointGlueForm(x) && IsPointGlueForm(y)) return 2;
  return 0;
}

int32_t CKVPlaceObject::GetBeginGlueKind() { return GetGlueKindOf(true); }
int32_t CKVPlaceObject::GetEndGlueKind() { return GetGlueKindOf(false); }

// Only the x formula is read for the row. Kind 2 guarantees that the end points and the formula
// exist; other kinds give -1.
int32_t CKVPlaceObject::GetBeginConnectionPoint() {
  return GetGlueKindOf(true) == 2 ? ConnectionRowOf(m_endPoints->beginX) : -1;
}

int32_t CKVPlaceObject::GetEndConnectionPoint() {
  return GetGlueKindOf(false) == 2 ? ConnectionRowOf(m_endPoints->endX) : -1;
}

// These four tests see point glue in a single coordinate; a dynamically glued cell answers false.
bool CKVPlaceObject::IsBeginXGlued() { return m_endPoints && IsPointGlueForm(m_endPoints->beginX); }
bool CKVPlaceObject::IsBeginYGlued() { return m_endPoints && IsPointGlueForm(m_endPoints->beginY); }
bool CKVPlaceObject::IsEndXGlued() { return m_endPoints && IsPointGlueForm(m_endPoints->endX); }
bool CKVPlaceObject::IsEndYGlued() { return m_endPoints && IsPointGlueForm(m_endPoints->endY); }

// The release methods do not test the value lock themselves, so ApplyGlueBegin and ApplyGlueEnd
// ask first. They pass no history, unlike UnglueOneEnd.
void CKVPlaceObject::ReleaseBeginX() {
  if (m_endPoints) ReleaseCell(&m_endPoints->beginX, kPropBeginX, 1, nullptr);
}
void CKVPlaceObject::ReleaseBeginY() {
  if (m_endPoints) ReleaseCell(&m_endPoints->beginY, kPropBeginY, 1, nullptr);
}
void CKVPlaceObject::ReleaseEndX() {
  if (m_endPoints) ReleaseCell(&m_endPoints->endX, kPropEndX, 1, nullptr);
}
void CKVPlaceObject::ReleaseEndY() {
  if (m_endPoints) ReleaseCell(&m_endPoints->endY, kPropEndY, 1, nullptr);
}
