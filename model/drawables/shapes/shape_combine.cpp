// Moving geometry sections between shapes: Combine puts another shape's sections into this one,
// Join also links open paths whose ends meet, Separate makes one section a shape of its own.
// Every section keeps its place on the page: rows go through world coordinates.
#include <cmath>
#include <limits>
#include <memory>

#include "model/cells/objects/document_services.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Join's closing test: the ends meet within this distance.
constexpr double kJoinCloseTolerance = 0.0001;

// The line, fill, shadow and line-end cells copied from another shape name the cells they did
// there; their formulas are resolved again against that shape.
void RecompileAppearanceCells(CKVShape& target, CKVShape& source) {
  for (KVPropertyId id :
       {kPropLinePattern, kPropLineWeight, kPropLineColor, kPropLineAlpha, kPropFillPatColor,
        kPropFillColor, kPropFillPattern, kPropFillPatAlpha, kPropFillAlpha, kPropShadowPatColor,
        kPropShadowColor, kPropShadowPattern, kPropShadowPatAlpha, kPropShadowAlpha, kPropLineBegin,
        kPropLineEnd, kPropLineEndsSize, kPropCornersRounding}) {
    if (CKVProperty* cell = target.GetPropertyCell(id, 0, 0, nullptr)) {
      target.RecompileCellFormula(&source, cell, id, nullptr);
    }
  }
}

// A shape that receives sections first takes the appearance of the shape they come from.
void TakeAppearance(CKVShape& target, CKVShape& source) {
  target.CopyLineEndCells(source);
  RecompileAppearanceCells(target, source);
  if (CKVText* text = target.FindTextBlock()) text->UpdateLocalFrame();
}

KV_DPOINT SourcePointInTarget(CKVShape& source, CKVShape& target, KV_DPOINT point) {
  source.LocalToWorld(point);
  target.WorldToLocal(point);
  return point;
}

bool IsFinitePoint(const KV_DPOINT& point) {
  return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

void CKVShape::AppendTransferredSection(std::unique_ptr<CKVGeometry> section, CKVShape& source,
                                        bool closed) {
  // In the list first: the rows write formulas that name their own section and row.
  m_geometry.push_back(std::move(section));
  CKVGeometry& added = *m_geometry.back();
  added.TransferToShape(this, &source);
  if (closed && added.RowCount() >= 2) {
    added.GetRow(added.RowCount() - 1)->BindToRow(this, GetGeometryCount() - 1, 0, nullptr);
  }
}

void CKVShape::TransferDetachedSection(CKVGeometry& section, CKVShape& source) {
  // Held in the list for the transfer only, so that the rows find their place.
  m_geometry.push_back(std::unique_ptr<CKVGeometry>(&section));
  section.TransferToShape(this, &source);
  (void)m_geometry.back().release();
  m_geometry.pop_back();
}

void CKVShape::CombineFrom(CKVShape& source) {
  if (&source == this) return;
  if (m_geometry.empty()) TakeAppearance(*this, source);
  for (const auto& section : source.m_geometry) {
    std::unique_ptr<CKVGeometry> clone = section->Clone();
    if (!clone) continue;
    AppendTransferredSection(std::move(clone), source, section->IsClosed());
  }
  RecomputeGeometry();
  UpdateLocalFrame();
}

void CKVShape::JoinFrom(CKVShape& source) {
  if (&source == this) return;
  if (m_geometry.empty()) TakeAppearance(*this, source);
  for (const auto& original : source.m_geometry) {
    std::unique_ptr<CKVGeometry> clone = original->Clone();
    if (!clone) continue;
    const bool closed = clone->EndsMeet(kJoinCloseTolerance);
    if (m_geometry.empty() || closed || clone->RowCount() == 0) {
      if (closed) clone->SetFilledValue(1);
      AppendTransferredSection(std::move(clone), source, closed);
      continue;
    }
    const KV_DPOINT p = SourcePointInTarget(source, *this, clone->GetRow(0)->GetEndPoint());
    const KV_DPOINT q =
        SourcePointInTarget(source, *this, clone->GetRow(clone->RowCount() - 1)->GetEndPoint());
    // A point that cannot be placed (a degenerate frame) joins nothing.
    CKVGeometry* joined = nullptr;
    int32_t joinedIndex = -1;
    for (int32_t s = 0;
         s < GetGeometryCount() && joined == nullptr && IsFinitePoint(p) && IsFinitePoint(q); ++s) {
      CKVGeometry& target = *m_geometry[static_cast<size_t>(s)];
      if (target.EndsMeet(kJoinCloseTolerance)) continue;
      // The first rule that fits: the path goes after S or before it, turned round when its
      // other end is the one that meets.
      bool append = false;
      bool reverse = false;
      if (target.EndsNear(p.x, p.y)) {
        append = true;
      } else if (target.StartsNear(q.x, q.y)) {
      } else if (target.EndsNear(q.x, q.y)) {
        append = reverse = true;
      } else if (target.StartsNear(p.x, p.y)) {
        reverse = true;
      } else {
        continue;
      }
      if (reverse) clone->Reverse();
      TransferDetachedSection(*clone, source);
      if (append) {
        clone->AppendRowsTo(target);
      } else {
        clone->PrependRowsTo(target);
      }
      joined = &target;
      joinedIndex = s;
    }
    if (joined == nullptr) {
      AppendTransferredSection(std::move(clone), source, false);
      continue;
    }
    // Rows moved between sections keep formulas naming their old place; those of the joined
    // section are written for it again.
    for (int32_t r = 0; r < joined->RowCount(); ++r) {
      joined->GetRow(r)->SetFormulaGeometryNumber(joinedIndex + 1);
      joined->GetRow(r)->SetFormulaRowNumber(r + 1);
    }
    if (joined->RowCount() >= 2 && joined->EndsMeet(kJoinCloseTolerance)) {
      joined->GetRow(joined->RowCount() - 1)->BindToRow(this, joinedIndex, 0, nullptr);
      joined->SetFilledValue(1);
    }
  }
  RecomputeGeometry();
  UpdateLocalFrame();
}

std::unique_ptr<CKVShape> CKVShape::SeparateGeometry(CKVPaintOwner* container, int32_t index) {
  CKVGeometry* section = GetGeometry(index);
  if (section == nullptr || container == nullptr) return nullptr;
  CKVDocumentServices* document = container->GetDocument();
  if (document == nullptr) return nullptr;
  const double largest = std::numeric_limits<double>::max();
  KV_DPOINT min{largest, largest};
  KV_DPOINT max{-largest, -largest};
  for (int32_t r = 0; r < section->RowCount(); ++r) section->GetRow(r)->AddToBounds(min, max);
  // A section without rows has no place to go.
  if (min.x > max.x || min.y > max.y) return nullptr;
  KV_DPOINT centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  LocalToParent(centre);
  std::unique_ptr<CKVShape> shape = CreateShapeWithGeometry(container, document->NewObjectId(),
                                                            centre, max.x - min.x, max.y - min.y);
  if (!shape) return nullptr;
  shape->SetAngle(nullptr, GetAngleCell().GetDouble());
  TakeAppearance(*shape, *this);
  shape->ClearGeometries();
  std::unique_ptr<CKVGeometry> clone = section->Clone();
  if (clone) shape->AppendTransferredSection(std::move(clone), *this, section->IsClosed());
  shape->RecomputeGeometry();
  shape->UpdateLocalFrame();
  return shape;
}
