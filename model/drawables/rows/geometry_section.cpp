/*
 * Keeps an outline as an ordered list of owned rows and stores, loads, edits, joins and reverses
 * it. Rows point back to their predecessor with a raw pointer, so a change of order has to be
 * followed by a repair of these links, either on the spot or through Relink. InsertRow and
 * DeleteRow also pass new row numbers, counted from 1, through RenumberFrom. With a shape given,
 * edits notify it or have it rewrite default formulas; with a null shape only the rows themselves
 * change. AppendPoints collects what the rows last flattened, so FlattenAll has to run first.
 */
#include "model/drawables/rows/geometry_section.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/line_rows.h"
#include "model/cells/paint_cell_storage.h"
#include "model/placed/place_object.h"
#include "model/cells/objects/si_owner.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kGeometrySection = 109;
constexpr uint8_t kGeometryRowSection = 110;
// A stored row is at least its section header and kind byte.
constexpr int64_t kMinStoredRow = 6;

bool IsSplineStart(const CKVSegment* row) { return row != nullptr && row->GetKind() == kRowSplineStart; }

KV_DPOINT Difference(const KV_DPOINT& a, const KV_DPOINT& b) { return {a.x - b.x, a.y - b.y}; }

// Both tests are needed because CKVLineSegment also serves plain lines, which are neither of the
// two arc kinds.
bool IsArcRow(CKVSegment* row) {
  CKVLineSegment* line = row != nullptr ? row->AsLineSegment() : nullptr;
  return line != nullptr && line->HasArcCells() &&
         (line->GetKind() == kRowArcTo || line->GetKind() == kRowEllipseTo);
}

// Undo command 259: the cell's value as it is now.
void RecordDoubleValue(CKVCommandHistory* history, CKVObject* target, CKVDoubleProp* cell) {
  // Must run before the cell is changed, since the value is read here. The record refers to the
  // cell by pointer.
  if (history == nullptr || cell == nullptr) return;
  history->AddCommand(
      MakeRecordCommand(kCmdCellDouble, target, KVCellValueRecord<double>{cell, cell->GetDouble()}));
}

}  // namespace

CKVGeometry::CKVGeometry() { m_visible.SetByte(1); }

CKVGeometry::~CKVGeometry() = default;

void CKVGeometry::Serialize(CKVBinArch& archive) { SerializeSection(archive, nullptr); }

// Storing and loading share this order: the two section cells, the row count, then one section per
// row with its kind byte ahead of its cells. Answers false, with nothing read or written, when the
// section cannot be begun.
bool CKVGeometry::SerializeSection(CKVBinArch& archive, CKVSIOwner* owner) {
  if (!archive.BeginSection(kGeometrySection)) return false;
  SerializeOwnedCell(archive, m_visible, owner);
  SerializeOwnedCell(archive, m_filled, owner);
  if (archive.IsStoring()) {
    archive.WriteInt32(RowCount());
    for (const auto& row : m_rows) {
      archive.BeginSection(kGeometryRowSection);
      archive.WriteUInt8(row->GetKind());
      row->SerializeCells(archive, owner);
      archive.EndSection();
    }
  } else {
    int32_t count = 0;
    archive.ReadInt32(count);
    // Every row is a section of its own: a count the data cannot hold is damage.
    if (count < 0) archive.RaiseReadError();
    // kMinStoredRow is 64 bits wide, so the product cannot overflow; a count of 1000 asks for
    // 6000. The test comes before the existing rows are dropped and before any row is created.
    archive.CheckAvailable(count * kMinStoredRow);
    ClearRows();
    for (int32_t i = 0; i < count; ++i) {
      if (!archive.BeginSection(kGeometryRowSection)) archive.RaiseReadError();
      uint8_t kind = 0;
      archive.ReadUInt8(kind);
      // A kind that CreateRowOfKind does not know is left out, and its section is still ended so
      // that the next row is read from the right place. The loaded section can therefore have
      // fewer rows than the count says.
      if (std::unique_ptr<CKVSegment> row = CreateRowOfKind(kind)) {
        row->SerializeCells(archive, owner);
        AppendRow(std::move(row));
      }
      archive.EndSection();
    }
  }
  archive.EndSection();
  return true;
}

void CKVGeometry::ClearRows() { m_rows.clear(); }

std::unique_ptr<CKVGeometry> CKVGeometry::Clone() const {
  auto copy = std::make_unique<CKVGeometry>();
  copy->Assign(*this);
  return copy;
}

void CKVGeometry::Assign(const CKVGeometry& other) {
  if (&other == this) return;
  ClearRows();
  for (const auto& row : other.m_rows) {
    // AppendRow links the copy to its neighbour in this section, whatever link the clone arrives
    // with.
    if (std::unique_ptr<CKVSegment> copy = row->Clone()) AppendRow(std::move(copy));
  }
  m_visible.Assign(other.m_visible);
  m_filled.Assign(other.m_filled);
}

// The value must be a bare kind. With a mark bit set, as in 0x41, it matches no case and gives
// null.
std::unique_ptr<CKVSegment> CKVGeometry::CreateRowOfKind(int32_t kind) {
  switch (kind) {
    case kRowStart: return std::make_unique<CKVStartSegment>(kRowStart, nullptr);
    case kRowLineTo: return std::make_unique<CKVLineSegment>(kRowLineTo, nullptr);
    case kRowArcTo:
    case kRowEllipseTo:
      return std::make_unique<CKVLineSegment>(static_cast<uint8_t>(kind), nullptr, KV_DPOINT{});
    case kRowSplineKnot: return std::make_unique<CKVSplineSegment>(nullptr);
    case kRowSplineStart: return std::make_unique<CKVSplineStart>(nullptr);
    default: return nullptr;
  }
}

void CKVGeometry::AppendRow(std::unique_ptr<CKVSegment> row) {
  if (!row) return;
  // The link is taken before the push; afterwards back() would be the row itself.
  row->SetPrevious(m_rows.empty() ? nullptr : m_rows.back().get());
  m_rows.push_back(std::move(row));
}

CKVSegment* CKVGeometry::ReplaceRow(int32_t index, std::unique_ptr<CKVSegment> row) {
  if (!row || index < 0 || index >= RowCount()) return nullptr;
  size_t at = static_cast<size_t>(index);
  row->SetPrevious(at == 0 ? nullptr : m_rows[at - 1].get());
  // The assignment destroys the old row, so pointers to it become invalid. The following row still
  // names it at that moment and is relinked right after.
  m_rows[at] = std::move(row);
  if (at + 1 < m_rows.size()) m_rows[at + 1]->SetPrevious(m_rows[at].get());
  return m_rows[at].get();
}

int32_t CKVGeometry::IndexOf(const CKVSegment* row) const {
  for (int32_t i = 0; i < RowCount(); ++i) {
    if (m_rows[static_cast<size_t>(i)].get() == row) return i;
  }
  return -1;
}

bool CKVGeometry::InsertRow(CKVPlaceObject* shape, std::unique_ptr<CKVSegment> row, int32_t after,
                            bool refit) {
  // The row is passed by value, so one that is refused is destroyed when the call returns.
  if (!row) return false;
  if (after != kAppend && (after < 0 || after >= RowCount())) return false;
  CKVSegment* added = row.get();
  if (after == kAppend || after == RowCount() - 1) {
    AppendRow(std::move(row));
    if (shape != nullptr) {
      shape->NoteCellChanging(added->GetXCell());
      shape->NoteCellChanging(added->GetYCell());
    }
    // A spline start has to lie where the outline has arrived. With the previous end at (3, 4) and
    // the new row at (1, 1), it is shifted by (2, 3).
    if (IsSplineStart(added) && added->GetPrevious() != nullptr) {
      added->Translate(Difference(added->GetPrevious()->GetEndPoint(), added->GetEndPoint()), shape,
                       nullptr, true);
    }
    return true;
  }
  CKVSegment* before = m_rows[static_cast<size_t>(after)].get();
  added->SetPrevious(before);
  m_rows[static_cast<size_t>(after) + 1]->SetPrevious(added);
  // Inserting moves only the owning pointers, not the rows, so `before` and `added` remain valid.
  m_rows.insert(m_rows.begin() + after + 1, std::move(row));
  if (refit && before->GetKind() == kRowStart) {
    if (IsSplineStart(added)) {
      added->Translate(Difference(before->GetEndPoint(), added->GetEndPoint()), shape, nullptr, true);
    } else {
      // A row inserted right after the start becomes the new beginning by exchanging end points
      // with it. Start (0, 0) and new row (5, 5) become start (5, 5) and a row ending at (0, 0),
      // so the rest of the outline stays in place. The former point is saved first because the
      // first Translate changes it.
      KV_DPOINT former = before->GetEndPoint();
      before->Translate(Difference(added->GetEndPoint(), former), shape, nullptr, true);
      added->Translate(Difference(former, added->GetEndPoint()), shape, nullptr, true);
    }
  } else if (refit && IsSplineStart(before) && before->GetPrevious() != nullptr) {
    // Same exchange when a spline start stands between the start and the new row: the spline start
    // and the row before it both move to the new point, and the new row takes over the old one.
    CKVSegment* anchor = before->GetPrevious();
    KV_DPOINT former = anchor->GetEndPoint();
    KV_DPOINT delta = Difference(added->GetEndPoint(), former);
    before->Translate(delta, shape, nullptr, true);
    anchor->Translate(delta, shape, nullptr, true);
    added->Translate(Difference(former, added->GetEndPoint()), shape, nullptr, true);
  }
  if (shape != nullptr) {
    shape->NoteCellChanging(added->GetXCell());
    shape->NoteCellChanging(added->GetYCell());
  }
  // Rows from the new one onwards have moved up by one and need their new numbers.
  RenumberFrom(after + 1);
  return true;
}

std::unique_ptr<CKVSegment> CKVGeometry::DeleteRow(CKVPlaceObject* shape, int32_t index,
                                                   CKVCommandHistory* history, bool rejoin) {
  if (index == kAppend) index = RowCount() - 1;
  if (index < 0 || index >= RowCount()) return nullptr;
  bool requestedStart = m_rows[static_cast<size_t>(index)]->GetKind() == kRowStart;
  // A start row is not removed itself. The first other row after it goes instead, and with rejoin
  // the start moves to that row's end: deleting row 0 of (0, 0), (10, 0), (10, 10) leaves (10, 0),
  // (10, 10). If nothing but start rows follows, the answer is null.
  if (requestedStart) {
    while (index < RowCount() && m_rows[static_cast<size_t>(index)]->GetKind() == kRowStart) ++index;
    if (index >= RowCount()) return nullptr;
  }
  CKVSegment* removed = m_rows[static_cast<size_t>(index)].get();
  CKVSegment* previous = removed->GetPrevious();
  bool previousAnchors = previous != nullptr &&
                         (previous->GetKind() == kRowStart || IsSplineStart(previous));
  if (rejoin && previousAnchors && requestedStart) {
    KV_DPOINT end = removed->GetEndPoint();
    // Start and spline start rows standing directly before the removed row share one position, so
    // the walk moves them together. Old values are recorded before SetEndPoint overwrites them.
    for (CKVSegment* s = previous; s != nullptr && (s->GetKind() == kRowStart || IsSplineStart(s));
         s = s->GetPrevious()) {
      RecordDoubleValue(history, shape, s->GetXCell());
      RecordDoubleValue(history, shape, s->GetYCell());
      if (IsSplineStart(s)) {
        RecordDoubleValue(history, shape, s->GetACell());
        RecordDoubleValue(history, shape, s->GetBCell());
      }
      s->SetEndPoint(end.x, end.y);
      if (shape != nullptr) {
        shape->MakeRelativeFormula(s->GetXCell(), kPropGeometryX, true, nullptr);
        shape->MakeRelativeFormula(s->GetYCell(), kPropGeometryY, true, nullptr);
      }
      // The control point becomes the removed row's control point mirrored through its end: with
      // end.x = 10 and A = 7 the new A is 13. Rows without an A cell give nothing to mirror.
      if (IsSplineStart(s) && removed->GetACell() != nullptr) {
        s->GetACell()->SetDouble(2 * end.x - removed->GetACell()->GetDouble());
        s->GetBCell()->SetDouble(2 * end.y - removed->GetBCell()->GetDouble());
        if (shape != nullptr) {
          shape->MakeRelativeFormula(s->GetACell(), kPropGeometryA, true, nullptr);
          shape->MakeRelativeFormula(s->GetBCell(), kPropGeometryB, true, nullptr);
        }
      }
    }
  } else if (shape != nullptr && previous != nullptr) {
    shape->NoteCellChanging(previous->GetXCell());
    shape->NoteCellChanging(previous->GetYCell());
  }
  // The following row is handled while the removed one is still in the list, hence index + 1. A
  // spline start there is moved onto the previous row's end, which the loop above may already have
  // changed.
  CKVSegment* following = GetRow(index + 1);
  if (rejoin && IsSplineStart(following) && previous != nullptr) {
    following->Translate(Difference(previous->GetEndPoint(), following->GetEndPoint()), shape,
                         history, true);
  }
  // Ownership passes to the caller, so the cells stay alive while they are unregistered and after
  // the return.
  std::unique_ptr<CKVSegment> taken = std::move(m_rows[static_cast<size_t>(index)]);
  m_rows.erase(m_rows.begin() + index);
  taken->UnregisterCells(shape, history);
  // The row that slid into this position still names the removed one and must be given the link to
  // its new predecessor.
  if (CKVSegment* now = GetRow(index)) {
    now->SetPrevious(previous);
    RenumberFrom(index);
  }
  return taken;
}

bool CKVGeometry::DeleteRowAt(CKVPlaceObject* shape, int32_t index) {
  if (index < 0 || index >= RowCount()) return false;
  m_rows[static_cast<size_t>(index)]->UnregisterCells(shape, nullptr);
  m_rows.erase(m_rows.begin() + index);
  return true;
}

// The comparison is strict, so a tolerance of 0 answers false even for equal points. Fewer than
// three rows never count as meeting.
bool CKVGeometry::EndsMeet(double tolerance) const {
  if (RowCount() < 3) return false;
  KV_DPOINT first = m_rows.front()->GetEndPoint();
  KV_DPOINT last = m_rows.back()->GetEndPoint();
  return std::fabs(last.x - first.x) < tolerance && std::fabs(last.y - first.y) < tolerance;
}

bool CKVGeometry::StartsNear(double x, double y) const {
  if (m_rows.empty()) return false;
  KV_DPOINT p = m_rows.front()->GetEndPoint();
  // This is a square and not a circle: an offset of (10, 10) passes although it is about 14.1
  // away. The extra 0.0001 lets an offset of 10 through despite rounding.
  return std::fabs(p.x - x) < 10.0001 && std::fabs(p.y - y) < 10.0001;
}

bool CKVGeometry::EndsNear(double x, double y) const {
  if (m_rows.empty()) return false;
  KV_DPOINT p = m_rows.back()->GetEndPoint();
  return std::fabs(p.x - x) < 10.0001 && std::fabs(p.y - y) < 10.0001;
}

// At the end a closed outline wraps around and an open one stays put: of five rows, index 4 leads
// to 0 or remains 4.
int32_t CKVGeometry::NextRowIndex(int32_t index) const {
  if (index < RowCount() - 1) return index + 1;
  return IsClosed() ? 0 : index;
}

int32_t CKVGeometry::PreviousRowIndex(int32_t index) const {
  if (index > 0) return index - 1;
  return IsClosed() ? RowCount() - 1 : index;
}

bool CKVGeometry::HitTest(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t mode,
                          KVHandleHit& hit) {
  // The first row that reports a hit wins, so earlier rows hide later ones at the same spot.
  for (int32_t i = 0; i < RowCount(); ++i) {
    if (!m_rows[static_cast<size_t>(i)]->HitTestHandle(tolerance, point, mode, hit, GetRow(i + 1))) {
      continue;
    }
    hit.row = i;
    if ((hit.kind & KVHandleHit::kVertex) != 0) {
      KV_DPOINT first = m_rows.front()->GetEndPoint();
      KV_DPOINT last = m_rows.back()->GetEndPoint();
      // Ends are compared exactly, unlike in EndsMeet, so the slightest gap counts as open. A lone
      // row is compared with itself and is never open.
      bool open = first.x != last.x || first.y != last.y;
      if (open && i == 0) hit.kind |= KVHandleHit::kOpenStart;
      if (open && i == RowCount() - 1) hit.kind |= KVHandleHit::kOpenEnd;
    }
    return true;
  }
  return false;
}

bool CKVGeometry::SnapClose(const KV_DPOINT& captureHalfSize, CKVPlaceObject* shape,
                            int32_t sectionIndex, bool moveLast, CKVCommandHistory* history) {
  if (RowCount() < 3 || shape == nullptr) return false;
  KV_DPOINT first = m_rows.front()->GetEndPoint();
  KV_DPOINT last = m_rows.back()->GetEndPoint();
  // The capture area is a box around the first point, with a small slack for rounding at its edge.
  if (std::fabs(last.x - first.x) > captureHalfSize.x + 1e-8 ||
      std::fabs(last.y - first.y) > captureHalfSize.y + 1e-8) {
    return false;
  }
  KVHandleHit hit;
  hit.kind = KVHandleHit::kVertex;
  hit.section = sectionIndex;
  hit.handle = 0;
  if (moveLast) {
    hit.row = RowCount() - 1;
    if (IsArcRow(m_rows.back().get())) hit.rows.push_back(m_rows.back().get());
    m_rows.back()->MoveHandle(hit, first.x - last.x, first.y - last.y, shape);
  } else {
    hit.row = 0;
    // The piece that begins at the first vertex belongs to row 1, so an arc there has to follow
    // the move. The minimum of three rows guarantees that row 1 exists.
    if (IsArcRow(m_rows[1].get())) hit.rows.push_back(m_rows[1].get());
    m_rows.front()->MoveHandle(hit, last.x - first.x, last.y - first.y, shape);
  }
  // Whichever end was moved, the last row is the one that gets the formula referring to row 0, so
  // the outline stays closed when the first vertex moves later.
  m_rows.back()->BindToRow(shape, sectionIndex, 0, history);
  return true;
}

void CKVGeometry::Reverse() {
  int32_t n = RowCount();
  if (n < 2) return;
  // Saved now because the rows are about to change places; it becomes the new start point at the
  // very end.
  KV_DPOINT lastEnd = m_rows.back()->GetEndPoint();
  // Row 0 stays in front and the others are mirrored. With five rows, 1 changes with 4 and 2 with
  // 3; with four, 1 changes with 3 and 2 stays.
  for (int32_t i = 1; i < static_cast<int32_t>((n + 1) * 0.5); ++i) {
    std::swap(m_rows[static_cast<size_t>(i)], m_rows[static_cast<size_t>(n - i)]);
  }
  bool hasSplines = std::any_of(m_rows.begin() + 1, m_rows.end(),
                                [](const auto& row) { return row->IsKindOf(kKindSplineSegment); });
  for (int32_t i = 1; i < n; ++i) {
    CKVSegment* row = m_rows[static_cast<size_t>(i)].get();
    // The link still names the old predecessor here, so it must be used before SetPrevious
    // replaces it. Ends P0, P1, P2, P3 become P0, P2, P1, P0 in this loop, and the last statement
    // of the method puts P3 in front. Spline rows keep their points and are handled below.
    if (!hasSplines || !row->IsKindOf(kKindSplineSegment)) row->TakePreviousPoint();
    row->SetPrevious(m_rows[static_cast<size_t>(i) - 1].get());
  }
  if (hasSplines) {
    bool inRun = false;
    int32_t knot = 0;
    for (int32_t i = 0; i < n; ++i) {
      CKVSegment* plain = m_rows[static_cast<size_t>(i)].get();
      if (!plain->IsKindOf(kKindSplineSegment)) continue;
      auto* row = static_cast<CKVSplineSegment*>(plain);
      uint8_t kind = row->GetKind();
      // After the mirroring, a spline run opens with its former last knot and ends with its spline
      // start. The two exchange points, controls and places, so the run begins with a spline start
      // again.
      if (kind == kRowSplineKnot && !inRun) {
        inRun = true;
        knot = i;
      } else if (kind == kRowSplineStart && inRun) {
        auto* far = static_cast<CKVSplineSegment*>(m_rows[static_cast<size_t>(knot)].get());
        KV_DPOINT end = row->GetEndPoint(), control = row->GetControl();
        row->SetEndPoint(far->GetEndPoint().x, far->GetEndPoint().y);
        row->SetControl(far->GetControl());
        far->SetEndPoint(end.x, end.y);
        far->SetControl(control);
        std::swap(m_rows[static_cast<size_t>(i)], m_rows[static_cast<size_t>(knot)]);
        inRun = false;
      } else if (kind == kRowSplineKnot) {
        // An inner knot is now passed in the opposite direction, so its control point is turned by
        // half a circle about the knot.
        KV_DPOINT control = row->GetControl();
        RotatePointAround(control, row->GetEndPoint(), -KV_PI);
        row->SetControl(control);
      }
    }
    // The exchanges above moved rows after their links had been set.
    Relink();
  }
  m_rows.front()->SetEndPoint(lastEnd.x, lastEnd.y);
}

void CKVGeometry::FlattenAll() {
  for (auto& row : m_rows) row->Flatten();
}

// A hidden section adds nothing. The answer counts only the points added by this call, not those
// already in `out`.
int32_t CKVGeometry::AppendPoints(std::vector<KV_DPOINT>& out, CKVPlaceObject* shape) const {
  if (!IsVisible()) return 0;
  int32_t count = 0;
  for (const auto& row : m_rows) count += row->AppendTransformedPoints(out, shape);
  return count;
}

void CKVGeometry::Scale(double factor) {
  if (factor == 1.0) return;
  for (auto& row : m_rows) row->Scale(factor);
}

void CKVGeometry::TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape) {
  if (oldShape != nullptr) {
    oldShape->RemoveFormula(&m_visible, kPropNone, 0, nullptr);
    oldShape->RemoveFormula(&m_filled, kPropNone, 0, nullptr);
  }
  // Rows convert their own coordinates; the two section cells hold none and merely lose their
  // formulas in the old shape.
  for (auto& row : m_rows) row->TransferToShape(newShape, oldShape);
}

void CKVGeometry::RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context) {
  // Rows are called even with a null owner, which the base row handles itself. Only the section's
  // own two cells need the check below.
  for (auto& row : m_rows) row->RecompileFormulas(owner, context);
  if (owner == nullptr) return;
  owner->RecompileCellFormula(context, &m_visible, kPropGeometryVisible, nullptr);
  owner->RecompileCellFormula(context, &m_filled, kPropGeometryFilled, nullptr);
}

// Rows come first here, whereas SerializeSection puts the two section cells first, so this order
// cannot stand in for the stored one.
void CKVGeometry::VisitCells(const CKVSegment::CellVisitor& visitor) {
  for (auto& row : m_rows) row->VisitCells(visitor);
  visitor(m_visible, kPropGeometryVisible);
  visitor(m_filled, kPropGeometryFilled);
}

void CKVGeometry::UnregisterCells(CKVSIOwner* owner, CKVCommandHistory* history) {
  for (auto& row : m_rows) row->UnregisterCells(owner, history);
  if (owner == nullptr) return;
  owner->UnregisterCell(&m_visible, history);
  owner->UnregisterCell(&m_filled, history);
}

void CKVGeometry::AppendRowsTo(CKVGeometry& target) {
  if (&target == this) return;
  // A leading start row is dropped, because the first row moved continues from the target's last
  // end point. Start, line, line appended to a target of two rows gives four rows.
  size_t first = !m_rows.empty() && m_rows.front()->GetKind() == kRowStart ? 1 : 0;
  for (size_t i = first; i < m_rows.size(); ++i) {
    target.InsertRow(nullptr, std::move(m_rows[i]), kAppend, true);
  }
  m_rows.clear();
}

void CKVGeometry::PrependRowsTo(CKVGeometry& target) {
  if (&target == this) return;
  // The target's rows are first appended here, which drops their start row and empties the target.
  // Then the joined list moves back: start A, line A before start B, line B gives start A, line A,
  // line B.
  target.AppendRowsTo(*this);
  for (auto& row : m_rows) target.InsertRow(nullptr, std::move(row), kAppend, true);
  m_rows.clear();
}

// Derives the links from the order alone, so it may be called after any rearrangement of m_rows.
void CKVGeometry::Relink() {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i]->SetPrevious(i == 0 ? nullptr : m_rows[i - 1].get());
  }
}

void CKVGeometry::RenumberFrom(int32_t index) {
  // A negative index is treated as 0. Numbers are one above the index, so the row at index 2 is
  // told 3.
  for (int32_t i = std::max(index, 0); i < RowCount(); ++i) {
    m_rows[static_cast<size_t>(i)]->SetFormulaRowNumber(i + 1);
  }
}
