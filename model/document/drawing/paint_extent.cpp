// The drawn extent of objects, which the picture exports cut out.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/cells/objects/document_services.h"
#include "model/base/draw/arrow.h"
#include "model/base/draw/meta_dc.h"
#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/document/drawing/preview_layout.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"

namespace {

// Starting a box with this on the near sides and its negative on the far sides leaves it inside
// out, so the first point added sets all four sides, and left > right keeps meaning that nothing
// was added.
constexpr double kNoExtent = std::numeric_limits<double>::max();

void GrowExtent(KV_DRECT& extent, KV_DPOINT point) {
  extent.left = std::min(extent.left, point.x);
  extent.right = std::max(extent.right, point.x);
  extent.top = std::min(extent.top, point.y);
  extent.bottom = std::max(extent.bottom, point.y);
}

// Only ever widens the bounds, so the caller must pass them initialised: inside out to start
// afresh, or holding a box that is to be kept.
void UniteExtent(KV_DRECT& bounds, const KV_DRECT& extent) {
  if (extent.left > extent.right || extent.top > extent.bottom) return;  // nothing was added
  bounds.left = std::min(bounds.left, extent.left);
  bounds.top = std::min(bounds.top, extent.top);
  bounds.right = std::max(bounds.right, extent.right);
  bounds.bottom = std::max(bounds.bottom, extent.bottom);
}

// Empty text and text whose show cell is off leave the extent as it was.
void AddTextExtent(CKVPaint& object, KV_DRECT& extent) {
  CKVText* text = object.FindTextBlock();
  if (text == nullptr || text->GetTextLength() == 0 || !object.GetShowTextCell().GetValue()) {
    return;
  }
  // Measured first in the text block's own coordinates, and kept apart from the object's extent
  // because the two are in different axes.
  KV_DRECT local{kNoExtent, kNoExtent, -kNoExtent, -kNoExtent};
  GetTextBounds(text->GetLines(), local);
  if (local.left > local.right || local.top > local.bottom) return;
  KV_DQUAD quad;
  text->RectToWorldQuad(local, quad);
  // All four corners count: once the block is turned, any of them may be the outermost on some
  // side.
  for (const KV_DPOINT& corner : {quad.p0, quad.p1, quad.p2, quad.p3}) GrowExtent(extent, corner);
}

// Adds the heads at both ends of one geometry's rows. The low and high corners are seeded from the
// extent and fed back into it, so the geometry's own points must be in the extent beforehand.
void AddArrowExtent(CKVShape& shape, const CKVGeometry& geometry, const KVShapeLineLook& look,
                    const std::vector<CKVArrow>* ownHeads, KV_DRECT& extent) {
  KVOutlineRows rows;
  for (int32_t i = 0; i < geometry.RowCount(); ++i) rows.push_back(geometry.GetRow(i)->GetPoints());
  const int32_t codes[2] = {look.beginEnd, look.endEnd};
  for (int end = 0; end < 2; ++end) {
    const CKVArrow* head = LineEndHead(codes[end], ownHeads);
    if (head == nullptr) continue;
    KV_DPOINT low{extent.left, extent.top};
    KV_DPOINT high{extent.right, extent.bottom};
    // The rows are in the shape's local coordinates, so the head needs this callback to turn its
    // points into the parent's.
    head->AddToBounds(low, high, rows, end == 0, look.endSize, 0.0, [&shape](KV_DPOINT& p) {
      static_cast<CKVTransformer&>(shape).LocalToParent(p);
    });
    GrowExtent(extent, low);
    GrowExtent(extent, high);
  }
}

// Gathers points and heads first, then widens the result by the line width and last by the shadow.
// The order matters, as width and shadow shift the sides of a finished box.
void AddShapeExtent(CKVShape& shape, CKVTool& tool, bool exact, const KVPreviewDrawer& drawer,
                    KV_DRECT& extent) {
  const KVShapeLineLook look = drawer.GetLineLook(shape);
  const std::vector<CKVArrow>* ownHeads =
      tool.m_port != nullptr ? tool.m_port->GetTables().lineEnds : nullptr;
  std::vector<KV_DPOINT> points;
  for (int32_t g = 0; g < shape.GetGeometryCount(); ++g) {
    const CKVGeometry* geometry = shape.GetGeometry(g);
    if (geometry == nullptr || !geometry->IsVisible()) continue;
    for (int32_t i = 0; i < geometry->RowCount(); ++i) {
      points.clear();
      geometry->GetRow(i)->AppendTransformedPoints(points, &shape);
      for (KV_DPOINT point : points) {
        // Without `exact` each point goes to the nearest whole device pixel and back, so a point
        // at device 10.4 is measured at 10.
        if (!exact) {
          point = tool.ModelToDeviceDPoint(point, true);
          point = tool.DeviceToModelDPoint(KV_DPOINT{std::round(point.x), std::round(point.y)},
                                           true);
        }
        GrowExtent(extent, point);
      }
    }
    // Line heads count only on geometry that is both open and unfilled.
    if (!geometry->IsClosed() && !geometry->IsFilled()) {
      AddArrowExtent(shape, *geometry, look, ownHeads, extent);
    }
  }
  // No visible point was found; widening an inside-out box would give it meaningless sides.
  if (extent.left > extent.right || extent.top > extent.bottom) return;

  const double fixedX = tool.m_fixedScaleX;
  const double fixedY = tool.m_fixedScaleY;
  // Both scales are divisors below. The negated test also turns away NaN, and leaving here skips
  // the shadow as well.
  if (!(fixedX > 0) || !(fixedY > 0)) return;
  // A shape without a drawn line still gets a width of one pixel.
  double width = 1.0;
  double whole = 1.0;
  if (look.lineDrawn) {
    width = look.weight * fixedX;
    whole = std::round(width);
  }
  // Half the width goes on each side. With weight 4 and both scales 0.5 the width is 2 pixels, and
  // 2 / 0.5 * 0.5 adds 2 units, half the weight.
  if (exact) {
    extent.left -= width / fixedX * 0.5;
    extent.right += width / fixedX * 0.5;
    extent.top -= width / fixedY * 0.5;
    extent.bottom += width / fixedY * 0.5;
  } else {
    // An even width is drawn one pixel wider, the extra pixel right and below.
    whole = std::max(whole, 1.0);
    if (std::fmod(whole, 2.0) == 0.0) whole += 1.0;
    // The odd pixel falls right and below: a width of 4 has become 5 and splits into 2 before and
    // 3 after, while a width of 1 splits into 0 and 1.
    const double before = std::trunc(whole * 0.5);
    extent.left -= before / fixedX;
    extent.top -= before / fixedY;
    extent.right += (whole - before) / fixedX;
    extent.bottom += (whole - before) / fixedY;
  }

  if (look.hasShadow) {
    CKVDocumentServices* document = shape.GetDocument();
    if (document == nullptr) return;
    const double scale = document->GetDrawingScale();
    const KV_DPOINT offset = document->GetShadowOffset();
    // The shape's local zero is moved by the scaled offset in world coordinates and converted
    // back, so the result is itself the shift, expressed in the shape's own axes.
    KV_DPOINT origin = shape.LocalToWorldPoint(KV_DPOINT{0, 0});
    origin.x += offset.x * scale;
    origin.y += offset.y * scale;
    const KV_DPOINT shift = shape.WorldToLocalPoint(origin);
    // Only the side the shadow falls towards moves: a shift of 3 pushes the right side out by 3, a
    // shift of -3 the left side.
    if (shift.x > 0) {
      extent.right += shift.x;
    } else {
      extent.left += shift.x;
    }
    if (shift.y > 0) {
      extent.bottom += shift.y;
    } else {
      extent.top += shift.y;
    }
  }
}

}  // namespace

// Adds the object's drawn extent to the bounds, which accumulate over calls. An object the drawer
// does not draw adds nothing, and neither do the members of such a group.
void ComputePaintExtent(CKVPaint* object, CKVTool* tool, KV_DRECT* bounds, bool exact,
                        const KVPreviewDrawer& drawer) {
  if (object == nullptr || tool == nullptr || bounds == nullptr) return;
  KV_DRECT extent{kNoExtent, kNoExtent, -kNoExtent, -kNoExtent};
  if (!drawer.IsToBeDrawn(*object)) return;
  AddTextExtent(*object, extent);
  if (CKVGroup* group = object->AsGroup()) {
    // Members unite straight into the bounds; the group's local extent holds only its own text,
    // and its frame is not counted.
    for (const auto& member : group->Children()) {
      ComputePaintExtent(member.get(), tool, bounds, exact, drawer);
    }
  } else if (CKVShape* shape = object->AsShape()) {
    AddShapeExtent(*shape, *tool, exact, drawer, extent);
  } else {
    drawer.AddToBounds(*object, extent);
    // The inset is one device pixel in model units, taken off the far sides only.
    if (exact && drawer.InsetsExactExtent(*object) && tool->m_fixedScaleX > 0 &&
        tool->m_fixedScaleY > 0) {
      extent.right -= 1.0 / tool->m_fixedScaleX;
      extent.bottom -= 1.0 / tool->m_fixedScaleY;
    }
  }
  UniteExtent(*bounds, extent);
}
