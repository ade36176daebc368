/*
 * Drawing objects are turned into what a presentation shape record needs: an anchor rectangle, a
 * preset shape type and connector flags. GetPptAnchor takes the centre and size from
 * GetPptObjectBox, divides them by the scale and hands them on with the object's angle.
 * Independently, GetPptShapeType compares the geometry rows with a few known outlines and falls
 * back to a freeform whenever a test fails. Comparisons of coordinates mostly go through one
 * absolute tolerance, since computed cell values rarely match exactly.
 */
#include "formats/powerpoint/shapes/ppt_shape_anchor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/base/ellipse_geometry.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/place_object.h"
#include "model/text/text_block.h"

namespace {

constexpr double kPptAnchorTolerance = 1e-6;

// The tolerance is absolute, whatever the magnitude: 2 and 2.0000005 match, 2 and 2.00001 do not.
bool PptAnchorNear(double a, double b) { return std::fabs(a - b) <= kPptAnchorTolerance; }

KV_DPOINT PptAnchorRowPoint(CKVSegment& row) {
  return {row.GetXCell()->GetValue(), row.GetYCell()->GetValue()};
}

bool PptAnchorSamePoint(const KV_DPOINT& a, const KV_DPOINT& b) {
  return PptAnchorNear(a.x, b.x) && PptAnchorNear(a.y, b.y);
}

// The box from two local corners of the object mapped to the page.
void PptAnchorBoxFromCorners(CKVPlaceObject& object, KV_DPOINT low, KV_DPOINT high,
                             const KV_DPOINT& extent, KV_DPOINT& centre, KV_DPOINT& size) {
  object.LocalToWorld(low);
  object.LocalToWorld(high);
  // The size comes from the local extent and not from the mapped corners, because rotation changes
  // their differences but not their midpoint. A 4 by 2 object turned by 90 degrees may have
  // corners at (0, 0) and (-2, 4): the midpoint (-1, 2) is right, while the differences would give
  // 2 by 4.
  size = {extent.x * kPptMasterPerModel, extent.y * kPptMasterPerModel};
  centre = {(low.x + high.x) * kPptHalfMasterPerModel, (low.y + high.y) * kPptHalfMasterPerModel};
}

bool PptAnchorIsPictureKind(int32_t kind) {
  return kind == kKindRasterPicture || kind == kKindVectorPicture || kind == kKindVFPicture ||
         kind == kKindMFPicture || kind == kKindPictPicture;
}

}  // namespace

bool GetPptObjectBox(CKVPlaceObject& object, KV_DPOINT* centreOut, KV_DPOINT* sizeOut) {
  // Either pointer may be null, but not both. On a false answer neither target is written.
  if (!centreOut && !sizeOut) return false;
  const int32_t kind = object.GetKindCode();
  KV_DPOINT centre;
  KV_DPOINT size;
  if (kind == kKindGroup || kind == kKindOlePaint || PptAnchorIsPictureKind(kind) ||
      kind == kKindText) {
    if (kind != kKindText && !object.AsPaint()) return false;
    const KV_DPOINT extent{object.GetWidthCell().GetValue(), object.GetHeightCell().GetValue()};
    PptAnchorBoxFromCorners(object, {0, 0}, extent, extent, centre, size);
  } else if (kind == kKindShape) {
    CKVShape* shape =
        object.AsPaint() ? static_cast<CKVPaint*>(object.AsPaint())->AsShape() : nullptr;
    if (!shape) return false;
    const double largest = std::numeric_limits<double>::max();
    // The bounds start inverted so that the first row replaces both. Rows at (1, 1), (3, 1) and
    // (3, 2) give low (1, 1), high (3, 2) and an extent of 2 by 1.
    KV_DPOINT low{largest, largest};
    KV_DPOINT high{-largest, -largest};
    for (int32_t g = 0; g < shape->GetGeometryCount(); ++g) {
      CKVGeometry* section = shape->GetGeometry(g);
      for (int32_t r = 0; section && r < section->RowCount(); ++r) {
        const KV_DPOINT p = PptAnchorRowPoint(*section->GetRow(r));
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
    }
    // The comparison is strict, so a flat outline with zero width or height still has a box.
    if (low.x > high.x || low.y > high.y) return false;  // no rows
    PptAnchorBoxFromCorners(object, low, high, {high.x - low.x, high.y - low.y}, centre, size);
  } else if (kind == kKindConnector) {
    const KV_DPOINT extent{object.GetWidthCell().GetValue(), object.GetHeightCell().GetValue()};
    KV_DPOINT origin{0, 0};
    object.LocalToWorld(origin);
    size = {extent.x * kPptMasterPerModel, extent.y * kPptMasterPerModel};
    // Only the origin is mapped; half the extent is then added along the page axes with its sign.
    // An origin at x = 5 and a width of -2 put the centre at 4 before conversion.
    centre = {(origin.x + extent.x / 2) * kPptMasterPerModel,
              (origin.y + extent.y / 2) * kPptMasterPerModel};
  } else if (kind == kKindSmartConnector) {
    // The route's box on the page, its ends included.
    const KV_DRECT box = GetRouteBounds(static_cast<CKVSmartConnector&>(*object.AsPaint()));
    size = {(box.right - box.left) * kPptMasterPerModel,
            (box.bottom - box.top) * kPptMasterPerModel};
    centre = {(box.right + box.left) * kPptHalfMasterPerModel,
              (box.bottom + box.top) * kPptHalfMasterPerModel};
  } else {
    return false;
  }
  if (centreOut) *centreOut = centre;
  if (sizeOut) *sizeOut = size;
  return true;
}

bool GetPptAnchor(CKVPlaceObject& object, double scale, PptAnchorRects& out) {
  KV_DPOINT centre;
  KV_DPOINT size;
  if (!GetPptObjectBox(object, &centre, &size)) return false;
  // A scale that is not a positive finite number counts as 1.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  centre = {centre.x / scale, centre.y / scale};
  size = {size.x / scale, size.y / scale};
  out = PptAnchorFromBox(centre, size, object.GetAngleCell().GetValue());
  return true;
}

double PptRowDistance(CKVSegment* a, CKVSegment* b) {
  // A missing row gives distance 0, the same as two coinciding points.
  if (!a || !b) return 0;
  return PointDistance(PptAnchorRowPoint(*a), PptAnchorRowPoint(*b));
}

bool IsPptTextBoxPlain(CKVPaint& shape) {
  CKVText* text = shape.FindTextBlock();
  // Without text there is nothing to misplace, so every kind of object passes.
  if (!text || text->GetTextLength() == 0) return true;
  if (shape.GetKindCode() != kKindShape || text->GetAngleCell().GetValue() != 0) return false;
  // The text block has to coincide with the shape: pinned at the shape's local pin, equally large
  // and not flipped.
  return PptAnchorNear(text->GetPinXCell().GetValue(), shape.GetLocPinXCell().GetValue()) &&
         PptAnchorNear(text->GetPinYCell().GetValue(), shape.GetLocPinYCell().GetValue()) &&
         PptAnchorNear(text->GetWidthCell().GetValue(), shape.GetWidthCell().GetValue()) &&
         PptAnchorNear(text->GetHeightCell().GetValue(), shape.GetHeightCell().GetValue()) &&
         !text->GetFlipXCell().GetValue() && !text->GetFlipYCell().GetValue();
}

int32_t GetPptShapeType(CKVPaint& paint) {
  if (paint.GetKindCode() == kKindRasterPicture) return kPptShapePictureFrame;
  CKVShape* shape = paint.GetKindCode() == kKindShape ? paint.AsShape() : nullptr;
  // A preset stands for one whole outline with sharp corners, so several sections or any rounding
  // lead to a freeform.
  if (!shape || shape->GetGeometryCount() != 1 || shape->GetCornersRounding() != 0)
    return kPptShapeFreeform;
  CKVGeometry* section = shape->GetGeometry(0);
  const int32_t rows = section ? section->RowCount() : 0;
  // The row count picks the candidate: 2 for a line, 3 for an ellipse, 5 for a four-sided figure.
  // Text placed apart from the shape rules out all of them.
  if ((rows != 2 && rows != 3 && rows != 5) || !IsPptTextBoxPlain(paint)) return kPptShapeFreeform;
  auto kind = [&](int32_t r) { return section->GetRow(r)->GetKind(); };
  auto point = [&](int32_t r) { return PptAnchorRowPoint(*section->GetRow(r)); };
  if (rows == 2) {
    // The height must be exactly 0, so a sloping line becomes a freeform.
    const bool line =
        kind(0) == kRowStart && kind(1) == kRowLineTo && shape->GetHeightCell().GetValue() == 0;
    return line ? kPptShapeLine : kPptShapeFreeform;
  }
  if (rows == 3) {
    if (kind(0) != kRowStart || kind(1) != kRowEllipseTo || kind(2) != kRowEllipseTo)
      return kPptShapeFreeform;
    // The path must run along a horizontal chord and back to its start, as in (0, 1), (2, 1), (0,
    // 1).
    if (!PptAnchorNear(point(2).x, point(0).x) || !PptAnchorNear(point(1).y, point(0).y) ||
        !PptAnchorNear(point(2).y, point(1).y))
      return kPptShapeFreeform;
    // The two halves must lie on one ellipse: the same centre and radii.
    CKVLineSegment* first = section->GetRow(1)->AsLineSegment();
    CKVLineSegment* second = section->GetRow(2)->AsLineSegment();
    KVEllipseArc a;
    KVEllipseArc b;
    if (!first || !second || !first->GetEllipseArc(a) || !second->GetEllipseArc(b))
      return kPptShapeFreeform;
    const bool same = PptAnchorSamePoint(a.centre, b.centre) &&
                      PptAnchorNear(a.radiusX, b.radiusX) && PptAnchorNear(a.radiusY, b.radiusY);
    return same ? kPptShapeEllipse : kPptShapeFreeform;
  }
  if (kind(0) != kRowStart) return kPptShapeFreeform;
  for (int32_t r = 1; r < 5; ++r)
    if (kind(r) != kRowLineTo) return kPptShapeFreeform;
  // The fourth line has to return to the start, which leaves four distinct corners to measure.
  if (!PptAnchorSamePoint(point(4), point(0))) return kPptShapeFreeform;
  auto d = [&](int32_t i, int32_t j) {
    return PptRowDistance(section->GetRow(i), section->GetRow(j));
  };
  // Opposite sides must be equal. Only lengths are compared from here on, so the figure may be
  // turned by any angle.
  if (!PptAnchorNear(d(2, 3), d(0, 1)) || !PptAnchorNear(d(3, 4), d(1, 2)))
    return kPptShapeFreeform;
  // Equal diagonals make the rectangle: a 4 by 2 one has about 4.47 for both. This test precedes
  // the diamond's, so a square, which would pass both, is a rectangle.
  if (PptAnchorNear(d(1, 3), d(0, 2))) return kPptShapeRectangle;
  // Corners (2, 0), (4, 1), (2, 2), (0, 1) have four sides of about 2.24 but diagonals of 2 and 4,
  // and so end up here.
  if (PptAnchorNear(d(1, 2), d(0, 1))) return kPptShapeDiamond;
  return kPptShapeFreeform;
}

void SetPptConnectorShape(CKVPaint& paint, int32_t& type, uint32_t& flags) {
  // For other kinds, smart connectors included, type and flags keep the caller's values.
  if (paint.GetKindCode() != kKindConnector) return;
  flags |= kPptShapeHaveSpt;
  type = kPptShapeStraightConnector;
  const KV_DPOINT begin = paint.GetWorldBegin();
  const KV_DPOINT end = paint.GetWorldEnd();
  // The flips record the direction from begin to end: from (5, 1) to (2, 4) only the horizontal
  // one is set. Equal coordinates set none, and flags already present are kept.
  if (begin.x > end.x) flags |= kPptShapeFlipH;
  if (begin.y > end.y) flags |= kPptShapeFlipV;
}
