// The shape's frame refitted to its rows: the geometry starts at the local origin, the frame is
// its bounding box and nothing moves on the page. Cells with user formulas keep them.
#include <cmath>
#include <limits>

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_commands.h"

namespace {

// Free for the fitting: no formula, or one the program generated.
bool IsFrameCellFree(const CKVProperty& cell) {
  // A link formula counts as generated by the program, so a cell that carries one may be
  // overwritten just like a cell with a plain value.
  return !cell.HasFormula() || cell.HasLinkFormula();
}

// A missing cell counts as not bound, so a null from GetPropertyCell lets the fitting go on.
bool IsBoundByUserFormula(CKVProperty* cell) {
  return cell != nullptr && !IsFrameCellFree(*cell);
}

// LocalToParent converts in place. The point is taken by value, so the caller's own point keeps
// its local coordinates.
KV_DPOINT LocalPointInParent(CKVPlaceObject& shape, KV_DPOINT point) {
  shape.LocalToParent(point);
  return point;
}

}  // namespace

// Captures the frame as it stands now: the local origin as a parent point, the size and the pin.
// It has to be made before any of these cells is written, or undo would get the new frame. The
// result may be null, which ApplyFrame checks.
std::unique_ptr<CKVCommand> CKVShape::MakeFrameCommand() {
  KVShapeFrameRecord record;
  record.origin = LocalPointInParent(*this, {0.0, 0.0});
  record.width = GetWidthCell().GetDouble();
  record.height = GetHeightCell().GetDouble();
  record.pinX = GetPinXCell().GetDouble();
  record.pinY = GetPinYCell().GetDouble();
  return MakeRecordCommand(kCmdShapeFrame, this, record);
}

void CKVShape::FitFrameToGeometry(CKVCommandHistory* history, bool notify) {
  // One free end cell is enough for a one-dimensional shape to be fitted; it is left alone only
  // when all four ends follow user formulas. A two-dimensional shape is left alone only when both
  // sizes are bound, so a single free size is still fitted.
  if (IsOneDimensional()) {
    bool allBound = true;
    for (KVPropertyId id : {kPropBeginX, kPropBeginY, kPropEndX, kPropEndY}) {
      allBound = allBound && IsBoundByUserFormula(GetPropertyCell(id, 0, 0, nullptr));
    }
    if (allBound) return;
  } else if (IsBoundByUserFormula(&GetWidthCell()) && IsBoundByUserFormula(&GetHeightCell())) {
    return;
  }
  // The box starts inside out, so the first point sets both corners. If it is still inside out
  // after AddRowBounds, no row gave a point.
  const double largest = std::numeric_limits<double>::max();
  KV_DPOINT min{largest, largest};
  KV_DPOINT max{-largest, -largest};
  AddRowBounds(min, max);
  // No rows give no extent; fitting to the empty box would throw the frame to infinity.
  if (min.x > max.x || min.y > max.y) return;
  // Rows spanning x 1 to 7 and y 0 to 3 give offset (-1, 0), width 6 and height 3. A
  // one-dimensional shape keeps the width it has.
  const KV_DPOINT offset{-min.x, -min.y};
  const double width = IsOneDimensional() ? GetWidthCell().GetDouble() : max.x - min.x;
  ApplyFrame(offset, width, max.y - min.y, history, notify);
}

// Asks the LocPin formulas what they give for the present width and height, then puts the old
// values back. Callers need both: the new pin as a local point, and the old cells still in force
// while they convert that point to the parent.
KV_DPOINT CKVShape::LocPinByItsFormulas() {
  CKVDoubleProp& locPinX = GetLocPinXCell();
  CKVDoubleProp& locPinY = GetLocPinYCell();
  const double keptX = locPinX.GetDouble();
  const double keptY = locPinY.GetDouble();
  // Stale first: a formula already evaluated in this pass would keep its old value.
  locPinX.MarkStale();
  locPinY.MarkStale();
  locPinX.Recalculate();
  locPinY.Recalculate();
  const KV_DPOINT pin{locPinX.GetDouble(), locPinY.GetDouble()};
  locPinX.SetDouble(keptX);
  locPinY.SetDouble(keptY);
  return pin;
}

void CKVShape::ApplyFrame(const KV_DPOINT& offset, double width, double height,
                          CKVCommandHistory* history, bool notify) {
  // Recorded ahead of every cell write below, because the record reads the live cells.
  if (history != nullptr) {
    if (auto command = MakeFrameCommand()) history->AddCommand(std::move(command));
  }
  // Under this lock no frame cell changes, and the rows are passed on with a zero offset.
  if (GetLockValue(kPropLockCalcWH)) {
    TranslateRows({0.0, 0.0}, history, true);
    return;
  }
  const int32_t valueCommand = history != nullptr ? kCmdCellDouble : 0;
  const double oldWidth = GetWidthCell().GetDouble();
  const double oldHeight = GetHeightCell().GetDouble();
  KV_DPOINT rowOffset = offset;
  if (IsOneDimensional()) {
    CKVDoubleProp& heightCell = GetHeightCell();
    if (IsFrameCellFree(heightCell) && std::fabs(oldHeight - height) > 1e-6) {
      SetDoubleValue(&heightCell, kPropHeight, height, history, valueCommand);
      if (notify) MarkChanged(&heightCell);
      CKVDoubleProp& locPinY = GetLocPinYCell();
      if (IsFrameCellFree(locPinY)) {
        // Rows reaching down to y = -1 give offset 1. They move up by one and LocPinY goes from 0
        // to 1 with them, so their place on the page holds.
        SetDoubleValue(&locPinY, kPropLocPinY, locPinY.GetDouble() + offset.y, history,
                       valueCommand);
        MakeRelativeFormula(&locPinY, kPropLocPinY, true, history);
        if (notify) MarkChanged(&locPinY);
      }
    }
    // The width was not refitted, so the rows keep their x positions and shift only in y.
    rowOffset = {0.0, offset.y};
  } else {
    for (auto [cell, id, value] : {std::tuple{&GetWidthCell(), kPropWidth, width},
                                   std::tuple{&GetHeightCell(), kPropHeight, height}}) {
      if (!IsFrameCellFree(*cell) || cell->GetDouble() == value) continue;
      SetDoubleValue(cell, id, value, history, valueCommand);
      if (notify) MarkChanged(cell);
    }
    // The size cells are already written, so the LocPin formulas see the new size, but no pin cell
    // may change until p0, p1 and p2 are all taken. They are the parent positions of the old
    // origin, the new origin and the new local pin.
    const KV_DPOINT p0 = LocalPointInParent(*this, {0.0, 0.0});
    const KV_DPOINT p1 = LocalPointInParent(*this, {-offset.x, -offset.y});
    CKVDoubleProp& locPinX = GetLocPinXCell();
    CKVDoubleProp& locPinY = GetLocPinYCell();
    const KV_DPOINT newPin = LocPinByItsFormulas();
    const KV_DPOINT p2 = LocalPointInParent(*this, newPin);
    for (auto [cell, id, value] : {std::tuple{&locPinX, kPropLocPinX, newPin.x},
                                   std::tuple{&locPinY, kPropLocPinY, newPin.y}}) {
      if (!IsFrameCellFree(*cell) || cell->GetDouble() == value) continue;
      // A generated formula already gives the new value: only the value is written.
      if (cell->HasFormula()) {
        // The change is noted and the formula command made while the cell still holds its old
        // state; only then is the value replaced.
        NoteCellChanging(cell);
        if (history != nullptr) {
          if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
        }
        cell->SetDouble(value);
      } else {
        SetDoubleValue(cell, id, value, history, valueCommand);
      }
      if (notify) MarkChanged(cell);
    }
    // With Pin x 10, LocPin x 2 and no rotation, p0.x is 8. Rows from 1 to 7 put p1.x at 9, and a
    // LocPin formula of half the width gives 3, so p2.x is 11. The new pin is 9 + 11 - 8 = 12, and
    // 12 - 3 leaves the new origin at 9, where the rows began.
    for (auto [cell, id, value] : {std::tuple{&GetPinXCell(), kPropGPinX, p1.x + p2.x - p0.x},
                                   std::tuple{&GetPinYCell(), kPropGPinY, p1.y + p2.y - p0.y}}) {
      if (!IsFrameCellFree(*cell) || cell->GetDouble() == value) continue;
      SetDoubleValue(cell, id, value, history, valueCommand);
      if (notify) MarkChanged(cell);
    }
  }
  TranslateRows(rowOffset, history, notify);
  // Read back from the cells instead of taken from the arguments, since a cell bound by a user
  // formula kept its old size.
  const double newWidth = GetWidthCell().GetDouble();
  const double newHeight = GetHeightCell().GetDouble();
  if (newWidth != oldWidth || newHeight != oldHeight) {
    RescaleRows(oldWidth, oldHeight, newWidth, newHeight, rowOffset, history);
  }
}

void CKVShape::FitFrameWithOffset(const KV_DPOINT& point, double width, double height,
                                  CKVCommandHistory* history) {
  // The offset is a direction, not a position. Converting both the vector and the zero point and
  // subtracting them cancels the translation, which leaves the shift in local axes.
  KV_DPOINT vector{LocalPointInParent(*this, {0.0, 0.0}).x - point.x,
                   LocalPointInParent(*this, {0.0, 0.0}).y - point.y};
  KV_DPOINT zero{0.0, 0.0};
  ParentToLocal(vector);
  ParentToLocal(zero);
  ApplyFrame({vector.x - zero.x, vector.y - zero.y}, width, height, history, true);
  // The points are flattened again first, then the local box is taken from the moved rows.
  RecomputeGeometry();
  UpdateLocalFrame();
}
