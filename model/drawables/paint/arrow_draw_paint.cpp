// The arrow draw paint's line-end and rounding cells: their defaults, setters with undo records
// and copying.
#include <cstdint>
#include <memory>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/objects/document_defaults.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"

namespace {

constexpr int32_t kCmdLineBegin = 123;
constexpr int32_t kCmdLineEnd = 124;
constexpr int32_t kCmdLineEndsSize = 125;
// ReplayLineEndCommand does not know this type and answers false for it; the three types above are
// the ones it handles.
constexpr int32_t kCmdCornersRounding = 247;

void RecordLineEndValue(CKVObject* target, CKVCommandHistory* history, int32_t type,
                        CKVLongProp& cell) {
  // Must run before the cell is changed, as it reads the old value from the cell itself. A
  // negative code survives the unsigned storage because ReplayLineEndCommand casts it back to
  // int32_t.
  if (history == nullptr) return;
  // The type names the cell, so the old value travels in place.
  history->AddCommand(std::make_unique<CKVCommand>(
      type, target, KVInPlaceValue{static_cast<uint32_t>(cell.GetValue())}));
}

}  // namespace

CKVArrowDrawPaint::CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id)
    : CKVDrawPaint(container, id) {
  TakeDocumentLineEnds();
}

CKVArrowDrawPaint::CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin)
    : CKVDrawPaint(container, id, pin) {
  TakeDocumentLineEnds();
}

CKVArrowDrawPaint::CKVArrowDrawPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin,
                                     double width, double height)
    : CKVDrawPaint(container, id, pin, width, height) {
  TakeDocumentLineEnds();
}

void CKVArrowDrawPaint::TakeDocumentLineEnds() {
  CKVPaintOwner* owner = GetParentOwner();
  CKVDocumentServices* document = owner != nullptr ? owner->GetDocument() : nullptr;
  // Without an owner or a document the cells keep the values they were constructed with.
  if (document == nullptr) return;
  const CKVDocumentDefaults& defaults = document->GetDefaults();
  // Only the numbers are taken here, unlike the line, fill and shadow defaults, which are assigned
  // whole. The rounding has no document default and is left alone.
  m_lineEndsSize.SetLong(defaults.GetLineEndSize());
  m_lineBegin.SetLong(defaults.GetBeginArrow());
  m_lineEnd.SetLong(defaults.GetEndArrow());
}

CKVProperty* CKVArrowDrawPaint::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                                const std::u16string* styleName) {
  // These four cells exist once per paint, so row, section and style name matter only to the base
  // class.
  switch (id) {
    case kPropLineBegin: return &m_lineBegin;
    case kPropLineEnd: return &m_lineEnd;
    case kPropLineEndsSize: return &m_lineEndsSize;
    case kPropCornersRounding: return &m_cornersRounding;
    default: return CKVDrawPaint::GetPropertyCell(id, row, section, styleName);
  }
}

void CKVArrowDrawPaint::SetLineEndCell(CKVCommandHistory* history, CKVLongProp& cell,
                                       KVPropertyId id, int32_t commandType, int32_t code) {
  // A locked cell returns before anything is recorded, so a refused change leaves no undo step.
  if (cell.IsValueLocked()) return;
  // The formula goes first, with its own record, so that the plain value recorded next belongs to
  // a cell without a formula.
  if (cell.HasFormula()) RemoveFormulaRecorded(history, &cell, id);
  RecordLineEndValue(this, history, commandType, cell);
  // Comes after the record; the other way round the undo step would hold the new code.
  cell.SetLong(code);
  NoteCellChanging(&cell);
}

void CKVArrowDrawPaint::SetLineBegin(CKVCommandHistory* history, int32_t code) {
  SetLineEndCell(history, m_lineBegin, kPropLineBegin, kCmdLineBegin, code);
}

void CKVArrowDrawPaint::SetLineEnd(CKVCommandHistory* history, int32_t code) {
  SetLineEndCell(history, m_lineEnd, kPropLineEnd, kCmdLineEnd, code);
}

void CKVArrowDrawPaint::SetLineEndsSize(CKVCommandHistory* history, int32_t code) {
  SetLineEndCell(history, m_lineEndsSize, kPropLineEndsSize, kCmdLineEndsSize, code);
}

bool CKVArrowDrawPaint::ReplayLineEndCommand(CKVCommand& command, CKVCommandHistory* history) {
  // Replaying goes through the ordinary setters, so the value being replaced is recorded in the
  // given history and serves the opposite direction. With the cell at 4 and a command holding 1,
  // the setter records 4 and stores 1. A locked cell stays as it is, yet the answer is still true
  // because the command type was recognised.
  const auto code = static_cast<int32_t>(command.GetValue());
  switch (command.GetType()) {
    case kCmdLineBegin: SetLineBegin(history, code); return true;
    case kCmdLineEnd: SetLineEnd(history, code); return true;
    case kCmdLineEndsSize: SetLineEndsSize(history, code); return true;
    default: return false;
  }
}

void CKVArrowDrawPaint::SetLineEnds(CKVCommandHistory* history, int32_t code) {
  // Both locks are tested before either cell is touched. Calling SetLineBegin and SetLineEnd in
  // turn would test them one at a time and could change just one end.
  if (m_lineBegin.IsValueLocked() || m_lineEnd.IsValueLocked()) return;
  if (m_lineBegin.HasFormula()) RemoveFormulaRecorded(history, &m_lineBegin, kPropLineBegin);
  if (m_lineEnd.HasFormula()) RemoveFormulaRecorded(history, &m_lineEnd, kPropLineEnd);
  // Each end gets its own command, so undoing the whole call takes both.
  RecordLineEndValue(this, history, kCmdLineBegin, m_lineBegin);
  RecordLineEndValue(this, history, kCmdLineEnd, m_lineEnd);
  m_lineBegin.SetLong(code);
  m_lineEnd.SetLong(code);
  NoteCellChanging(&m_lineBegin);
  NoteCellChanging(&m_lineEnd);
}

void CKVArrowDrawPaint::SetCornersRounding(CKVCommandHistory* history, double radius) {
  // Clamped before the common setter, so the cell and the undo record never see a negative radius:
  // -3 is stored as 0.
  if (radius < 0.0) radius = 0.0;
  SetDoubleValue(&m_cornersRounding, kPropCornersRounding, radius, history, kCmdCornersRounding);
}

void CKVArrowDrawPaint::Assign(const CKVArrowDrawPaint& source) {
  // Copies directly between cells, with no history, no lock test and no change notice at this
  // level. It differs from AssignAppearance in the base copy: this route runs CKVPaint::Assign,
  // the other CKVPaint::AssignAppearance.
  AssignDrawAttributes(source);
  AssignLineEndCells(source);
}

void CKVArrowDrawPaint::AssignLineEndCells(const CKVArrowDrawPaint& source) {
  // Assign and AssignAppearance both end here, so a new cell of this class has to be added to this
  // list to be copied by either.
  m_lineBegin.Assign(source.m_lineBegin);
  m_lineEnd.Assign(source.m_lineEnd);
  m_lineEndsSize.Assign(source.m_lineEndsSize);
  m_cornersRounding.Assign(source.m_cornersRounding);
}

void CKVArrowDrawPaint::AssignAppearance(const CKVArrowDrawPaint& source) {
  CKVDrawPaint::AssignAppearance(source);
  AssignLineEndCells(source);
}

bool CKVArrowDrawPaint::MarkChanged(CKVProperty* cell) {
  // The base looks first, and its true ends the search; the marks below are for the cells this
  // class adds.
  if (CKVDrawPaint::MarkChanged(cell)) return true;
  if (IsLineEndCell(cell)) {
    m_changeMark |= kFrameStale;
    return true;
  }
  if (cell == &m_cornersRounding) {
    // The rounding marks the size and not the frame, unlike the line ends above. Marks are or-ed
    // in, so those set earlier remain.
    m_changeMark |= kSizeChanged;
    return true;
  }
  return false;
}
