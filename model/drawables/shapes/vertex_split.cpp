// The vertex tool's Ctrl-click: a section cut open at a point of its outline. A closed section
// becomes one open section from the cut round to the cut; an open one becomes two.
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Appends a copy made for the new section, notified and told its new row number.
CKVSegment* AppendSplitClone(CKVShape& shape, CKVGeometry& section, std::unique_ptr<CKVSegment> row) {
  // The raw pointer is taken before the move, which leaves row empty; the section owns the row
  // afterwards.
  CKVSegment* added = row.get();
  section.AppendRow(std::move(row));
  added->NotifyCellsChanged(&shape);
  // The row is already appended, so the count is its one-based number: a row landing at index 2 is
  // told 3.
  added->SetFormulaRowNumber(section.RowCount());
  return added;
}

bool IsArcOrEllipseKind(const CKVSegment* row) {
  return row->GetKind() == kRowArcTo || row->GetKind() == kRowEllipseTo;
}

}  // namespace

// Builds the new sections behind section s, then deletes s. With rows 0 to 4 and r = 2, a closed
// section becomes clones of rows 2, 3, 4, 1 and then row 2 ending at the cut. An open one gives 2,
// 3, 4 in the first section and 1, shortened 2 in the second.
bool CKVShape::SplitGeometryAtPoint(int32_t s, int32_t r, const KV_DPOINT& worldPoint,
                                    CKVCommandHistory* history) {
  CKVGeometry* cut = GetGeometry(s);
  // Row 0 only gives the start point, so there is no segment to cut there.
  if (cut == nullptr || r < 1 || r >= cut->RowCount()) return false;
  KV_DPOINT point = worldPoint;
  WorldToLocal(point);
  const bool closed = cut->IsClosed();
  CKVSegment* cutRow = cut->GetRow(r);

  std::unique_ptr<CKVGeometry> first = NewGeometry(point.x, point.y);
  CKVGeometry* a = first.get();
  InsertGeometry(std::move(first), history, s + 1);
  // A knot cut in the middle leaves the new section without a spline start, so one is put at the
  // cut point before the knots are cloned.
  if (cutRow->GetKind() == kRowSplineKnot) {
    auto splineStart = std::make_unique<CKVSplineStart>(nullptr, point);
    CKVSegment* added = AppendSplitClone(*this, *a, std::move(splineStart));
    added->RefitAfterSplit(this, cutRow, nullptr);
  }
  // Remembers the clone of the cut row, the half running from the cut to the row's old end.
  CKVSegment* h = nullptr;
  for (int32_t i = r; i < cut->RowCount(); ++i) {
    CKVSegment* added = AppendSplitClone(*this, *a, cut->GetRow(i)->Clone());
    if (i == r) h = added;
  }
  // In a closed section the rows before the cut follow on in the same section and lead back to the
  // cut. In an open one they need a section of their own, starting at the old start point.
  CKVGeometry* tail = a;
  if (!closed) {
    std::unique_ptr<CKVGeometry> second =
        NewGeometry(cut->GetRow(0)->GetEndPoint().x, cut->GetRow(0)->GetEndPoint().y);
    tail = second.get();
    InsertGeometry(std::move(second), history, s + 2);
  }
  for (int32_t i = 1; i < r; ++i) AppendSplitClone(*this, *tail, cut->GetRow(i)->Clone());
  std::unique_ptr<CKVSegment> piece = cutRow->Clone();
  piece->SetEndPoint(point.x, point.y);
  CKVSegment* m = AppendSplitClone(*this, *tail, std::move(piece));
  if (IsArcOrEllipseKind(m) && h != nullptr) {
    // Both halves keep the old curve: the half before the cut refits against the half after it.
    CKVSegment* previous = h->GetPrevious();
    // The link is borrowed for the refit only and then put back, since in an open section m sits
    // in a different section from h.
    h->SetPrevious(m);
    m->RefitAfterSplit(this, h, history);
    h->SetPrevious(previous);
  } else if (m->GetKind() == kRowSplineKnot || m->GetKind() == kRowSplineStart) {
    m->RefitAfterSplit(this, nullptr, history);
  }
  tail->FlattenAll();
  // The old section goes last, because its rows are cloned and read up to here.
  DeleteGeometry(history, s);
  // Inserting and deleting shifts the sections, so the rows of every section are told their
  // one-based section number again.
  for (int32_t i = 0; i < GetGeometryCount(); ++i) {
    CKVGeometry* section = GetGeometry(i);
    for (int32_t row = 0; row < section->RowCount(); ++row) {
      section->GetRow(row)->SetFormulaGeometryNumber(i + 1);
    }
  }
  RefreshGeometry(nullptr);
  return true;
}

// Appends a spline start at the current end of section 0 and a knot at the clicked point. A shape
// without sections first gets one starting at the local origin.
void CKVShape::BeginSplineGeometry(const KV_DPOINT& worldPoint) {
  KV_DPOINT point = worldPoint;
  WorldToLocal(point);
  if (GetGeometryCount() == 0) InsertGeometry(NewGeometry(0.0, 0.0), nullptr, -1);
  CKVGeometry* section = GetGeometry(0);
  const KV_DPOINT start = section->GetRow(section->RowCount() - 1)->GetEndPoint();
  auto splineStart = std::make_unique<CKVSplineStart>(nullptr, start);
  section->InsertRow(this, std::move(splineStart), CKVGeometry::kAppend, true);
  auto knot = std::make_unique<CKVSplineSegment>(nullptr, point);
  section->InsertRow(this, std::move(knot), CKVGeometry::kAppend, true);
  FitFrameToRows();
}

// A missing section or row gives 0, 0 as it stands, without the local to world step.
void CKVShape::GetRowPointWorld(KV_DPOINT& out, int32_t section, int32_t row, int32_t handle) {
  CKVGeometry* geometry = GetGeometry(section);
  CKVSegment* segment = geometry != nullptr ? geometry->GetRow(row) : nullptr;
  if (segment == nullptr) {
    out = {0.0, 0.0};
    return;
  }
  out = segment->GetPointOfKind(handle);
  LocalToWorld(out);
}
